// The name lists of the searches and browsers: each name once, in order,
// stepped by a seek from the name shown.

#include "GazetteFixture.h"

#include "gazette/GazetteLists.h"

#include <gtest/gtest.h>

using namespace orv::gazette;
using orv::test::GazetteTest;

namespace {

class GazetteListsTest : public GazetteTest {
protected:
    void addItem(int ordem, const QVariant& depositante)
    {
        db->execute(QStringLiteral("INSERT INTO Revista (NumRevista, OrdemProc, Depositante) VALUES ('P1', ?, ?)"),
                    {ordem, depositante});
    }
    // Every name from the first, stepping forward; and back from the last.
    QStringList walk(const NameList& list, orv::db::Step step)
    {
        QStringList names;
        std::optional<QString> name = firstName(*db, list);
        if (name && step == orv::db::Step::Previous) {
            while (const std::optional<QString> next = stepName(*db, list, *name, orv::db::Step::Next))
                name = next;
        }
        while (name) {
            names << *name;
            name = stepName(*db, list, *name, step);
        }
        return names;
    }
};

} // namespace

TEST_F(GazetteListsTest, NamesOnceInTheListsOrderWhateverTheyHold)
{
    const QString quotes = QStringLiteral("JOINT STOCK COMPANY ''ROSENERGOATOM'' \"PTO\"");
    int ordem = 0;
    for (const QVariant& name : {QVariant(QStringLiteral("beta")), QVariant(quotes), QVariant(QStringLiteral("ALFA")),
                                 QVariant(QStringLiteral("Beta")), QVariant(), QVariant(QString(""))})
        addItem(++ordem, name);

    const NameList list = partyNameList(Party::Depositante);
    const QStringList forward = walk(list, orv::db::Step::Next);
    ASSERT_EQ(forward.size(), 3);
    EXPECT_EQ(forward.at(0), QStringLiteral("ALFA"));
    EXPECT_EQ(forward.at(1).toUpper(), QStringLiteral("BETA")); // letter case aside, one name
    EXPECT_EQ(forward.at(2), quotes);
    QStringList backward = walk(list, orv::db::Step::Previous);
    std::reverse(backward.begin(), backward.end());
    // either spelling of "beta" stands for both
    EXPECT_EQ(backward.join(u'|').toUpper(), forward.join(u'|').toUpper());
    // the view the selector lists holds the same names in the same order
    EXPECT_EQ(rowCount(*db, list.source), 3);

    EXPECT_FALSE(stepName(*db, list, QStringLiteral("NINGUÉM"), orv::db::Step::Next));
    QVariantList params;
    const QString sql = partyItems(Party::Depositante, quotes, params);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM (") + sql.section(QStringLiteral(" ORDER BY"), 0, 0) +
                        QStringLiteral(")"),
                    params),
              1);
}

TEST_F(GazetteListsTest, GroupsByNameThenNumber)
{
    for (const auto& [num, name] : std::initializer_list<std::pair<int, const char*>>{{1, "SOL"}, {2, "AR"}, {3, "AR"},
                                                                                      {4, "SEM COLISÃO"}}) {
        db->execute(QStringLiteral("INSERT INTO Grupos (NumGrupo, NomeGrupo) VALUES (?, ?)"),
                    {num, QString::fromUtf8(name)});
        if (num != 4)
            db->execute(QStringLiteral("INSERT INTO ColidenciasGrupos (NumGrupo) VALUES (?), (?)"), {num, num});
    }
    db->execute(QStringLiteral("INSERT INTO ColidenciasGrupos (NumGrupo) VALUES (9)")); // group deleted since

    QList<int> order;
    std::optional<CollisionGroup> group = firstCollisionGroup(*db);
    while (group) {
        order << group->NumGrupo;
        group = stepCollisionGroup(*db, group->NumGrupo, orv::db::Step::Next);
    }
    EXPECT_EQ(order, (QList<int>{2, 3, 1}));
    EXPECT_EQ(stepCollisionGroup(*db, 1, orv::db::Step::Previous)->NumGrupo, 3);
    EXPECT_FALSE(stepCollisionGroup(*db, 4, orv::db::Step::Next)); // no collisions: not in the list
}
