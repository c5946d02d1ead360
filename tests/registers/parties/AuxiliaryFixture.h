#pragma once

// The office of the party registers' tests (back-end open, the master
// logged in, a user without the edit right), with what the tests of the
// small registers (offices, natures, folders, groups, contracts) add.

#include "PartiesFixture.h"

namespace orv::test {

class AuxiliaryTest : public PartiesTest {
protected:
    QVariant value(const QString& sql, const QVariantList& params = {}) { return db().scalar(sql, params); }
    int count(const QString& sql, const QVariantList& params = {}) { return value(sql, params).toInt(); }

    // A patent or design with its index row, in `folder` (null: none).
    void addProcess(const QString& key, bool patent, const QVariant& folder = {})
    {
        if (patent) {
            db().execute(QStringLiteral("INSERT INTO Patentes (nat_patente, número_patente, nat_número_patente, "
                                        "CodPasta) VALUES ('PI', ?, ?, ?)"),
                         {key.mid(3), key, folder});
        } else {
            db().execute(QStringLiteral("INSERT INTO DesenhoIndustrial (nat_desenho, Número_desenho, "
                                        "nat_número_desenho, CodPasta) VALUES ('DI', ?, ?, ?)"),
                         {key.mid(3), key, folder});
        }
        db().execute(QStringLiteral("INSERT INTO PatentesDesenhos (num_patente_desenho, ispatente, isdesenho, "
                                    "CodPasta) VALUES (?, ?, ?, ?)"),
                     {key, patent, !patent, folder});
    }
    void addFolder(const QString& code, const QString& description = {})
    {
        db().execute(QStringLiteral("INSERT INTO Pastas (CodPasta, DescPasta) VALUES (?, ?)"), {code, description});
    }
    // The folder of `key` in the index and in its register row.
    QStringList folderOf(const QString& key)
    {
        auto text = [](const QVariant& v) { return orv::db::isNull(v) ? QStringLiteral("<null>") : v.toString(); };
        return {text(value(QStringLiteral("SELECT CodPasta FROM PatentesDesenhos WHERE num_patente_desenho = ?"),
                           {key})),
                text(value(QStringLiteral("SELECT CodPasta FROM Patentes WHERE nat_número_patente = ? UNION ALL "
                                          "SELECT CodPasta FROM DesenhoIndustrial WHERE nat_número_desenho = ?"),
                           {key, key}))};
    }
};

} // namespace orv::test
