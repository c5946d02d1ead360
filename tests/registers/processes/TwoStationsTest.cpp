// Two workstations on one back-end, each with its own scratch rows, saving
// and deleting one process that both loaded: the second writer never
// replaces or removes what the first one wrote.

#include "ProcessesFixture.h"

#include "registers/processes/ChildRows.h"
#include "registers/processes/DesignRecord.h"
#include "registers/processes/PatentRecord.h"

#include <functional>

namespace {

using namespace orv::processes;
using orv::db::Database;
using orv::test::dmy;

const QDate kToday = dmy(10, 3, 2024);

// One station's copy of the process, whichever register it is in.
class StationCopy {
public:
    StationCopy(Register reg, Database& station) : m_reg(reg), m_db(station) { load(); }

    void load()
    {
        if (m_reg == Register::Patents) {
            m_patent = CarregaPatente(m_db, QStringLiteral("PI"), QStringLiteral("00123455"));
            ASSERT_TRUE(m_patent);
        } else {
            m_design = CarregaDesenho(m_db, QStringLiteral("DI"), QStringLiteral("12345679"));
            ASSERT_TRUE(m_design);
        }
    }

    // Saves the loaded process, its "Terceiro" ticked when `tickThirdParty`;
    // true when saved, false when refused because another station wrote.
    bool save(bool tickThirdParty)
    {
        if (!loaded())
            return false;
        if (m_reg == Register::Patents) {
            PatentFields f = m_patent->fields;
            f.thirdParty = f.thirdParty || tickThirdParty;
            const PatentSaveResult result = savePatent(m_db, *m_patent, f, std::nullopt).result;
            EXPECT_TRUE(result == PatentSaveResult::Saved || result == PatentSaveResult::RowChanged);
            return result == PatentSaveResult::Saved;
        }
        DesignFields d = m_design->fields;
        d.thirdParty = d.thirdParty || tickThirdParty;
        const SaveResult result = saveDesign(m_db, *m_design, d, false, false, kToday).result;
        EXPECT_TRUE(result == SaveResult::Saved || result == SaveResult::RowChanged);
        return result == SaveResult::Saved;
    }

    bool remove()
    {
        if (!loaded())
            return false;
        return m_reg == Register::Patents ? deletePatent(m_db, *m_patent) : deleteDesign(m_db, *m_design);
    }

    bool unchanged()
    {
        if (!loaded())
            return false;
        return m_reg == Register::Patents ? patentUnchanged(m_db, *m_patent) : designUnchanged(m_db, *m_design);
    }

private:
    bool loaded() const
    {
        const bool has = m_reg == Register::Patents ? m_patent.has_value() : m_design.has_value();
        EXPECT_TRUE(has) << "the process is gone";
        return has;
    }

    Register m_reg;
    Database& m_db;
    std::optional<LoadedPatent> m_patent;
    std::optional<LoadedDesign> m_design;
};

// What a station edits before it saves: one kind of child row in its grids,
// or only the main row.
enum class Edit { Priority, Classification, Root, MainRow };

class TwoStationsTest : public orv::test::ProcessesTest {
protected:
    void SetUp() override
    {
        ProcessesTest::SetUp();
        other = openSecond();
    }

    void typeChildRows()
    {
        clearScratchTables(*db);
        db->execute(QStringLiteral("INSERT INTO PrioridadesTemp (Data_Prioridade, País_Prioridade, Num_Prioridade, "
                                   "sigla) VALUES (?, 'Brasil', 'P1', 'BR')"),
                    {dmy(1, 1, 2004)});
        db->execute(QStringLiteral("INSERT INTO ClassificTemp (classificação, Descrição) VALUES ('A01B', 'd')"));
        db->execute(QStringLiteral("INSERT INTO PchaveTemp (classificação) VALUES ('A01B')"));
    }

    void registerProcess(Register reg)
    {
        typeChildRows();
        if (reg == Register::Patents) {
            PatentFields f;
            f.nature = QStringLiteral("PI");
            f.number = QStringLiteral("00123455");
            f.client = 7;
            f.dates[1] = dmy(10, 3, 2005);
            RegistrationEntry e;
            e.nature = f.nature;
            e.number = f.number;
            e.today = kToday;
            PatentAgenda a;
            a.nature = f.nature;
            a.number = f.number;
            a.today = kToday;
            ASSERT_EQ(includePatent(*db, f, e, a), NumberCheck::Free);
        } else {
            DesignFields d;
            d.nature = QStringLiteral("DI");
            d.number = QStringLiteral("12345679");
            d.client = 7;
            d.type = QStringLiteral("PED");
            d.filing = dmy(5, 3, 2004);
            ASSERT_EQ(includeDesign(*db, d, false, kToday), NumberClash::None);
        }
    }

    // The edit typed into a station's own grids; `mark` tells the stations'
    // values apart.
    static void typeEdit(Database& station, Edit edit, const QString& mark)
    {
        switch (edit) {
        case Edit::Priority:
            station.execute(QStringLiteral("UPDATE PrioridadesTemp SET País_Prioridade = ?"), {mark});
            break;
        case Edit::Classification:
            station.execute(QStringLiteral("INSERT INTO ClassificTemp (classificação, Descrição) VALUES (?, 'd')"),
                            {mark});
            break;
        case Edit::Root:
            station.execute(QStringLiteral("INSERT INTO PchaveTemp (classificação) VALUES (?)"), {mark});
            break;
        case Edit::MainRow:
            break;
        }
    }

    // Everything stored about the process that a save writes.
    QString stored(Register reg)
    {
        const bool patent = reg == Register::Patents;
        const QString nature = patent ? QStringLiteral("PI") : QStringLiteral("DI");
        const QString number = patent ? QStringLiteral("00123455") : QStringLiteral("12345679");
        const ChildImage image = readChildImage(*db, reg, nature, number);
        QStringList out;
        for (const auto* rows : {&image.priorities, &image.classifications, &image.roots})
            for (const QVariantList& row : *rows)
                for (const QVariant& v : row)
                    out << v.toString();
        out << db->scalar(patent ? QStringLiteral("SELECT patente_terceiro FROM Patentes")
                                 : QStringLiteral("SELECT desenho_terceiro FROM DesenhoIndustrial"))
                   .toString();
        return out.join(u'|');
    }

    std::unique_ptr<Database> other;
};

TEST_F(TwoStationsTest, TheSecondWriterOfAProcessBothLoadedIsRefusedAndSavesOnlyAfterReloading)
{
    struct Case {
        const char* name;
        Edit first;
        Edit second;
    };
    const Case cases[] = {
        {"priority against priority", Edit::Priority, Edit::Priority},
        {"classification against classification", Edit::Classification, Edit::Classification},
        {"root against root", Edit::Root, Edit::Root},
        {"priority against the main row", Edit::Priority, Edit::MainRow},
        {"classification against the main row", Edit::Classification, Edit::MainRow},
        {"root against the main row", Edit::Root, Edit::MainRow},
        {"the main row against a priority", Edit::MainRow, Edit::Priority},
        {"the main row against a root", Edit::MainRow, Edit::Root},
    };
    for (Register reg : {Register::Patents, Register::Designs}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(reg == Register::Patents ? "patent: " : "design: ") + c.name);
            // Both stations load; the first (on either connection) saves its
            // edit, then the second saves its own over what it loaded.
            for (const bool firstIsThisStation : {true, false}) {
                SCOPED_TRACE(firstIsThisStation ? "A first" : "B first");
                for (const char* table : {"Patentes", "DesenhoIndustrial", "PatentesDesenhos", "Histórico",
                                          "Prioridades", "ClassificPatentes", "PchavePatentes",
                                          "ClassificDesenhos", "PchaveDesenhos"})
                    db->execute(QStringLiteral("DELETE FROM ") + QString::fromUtf8(table));
                registerProcess(reg);
                Database& firstDb = firstIsThisStation ? *db : *other;
                Database& secondDb = firstIsThisStation ? *other : *db;
                StationCopy first(reg, firstDb);
                StationCopy second(reg, secondDb);
                typeEdit(firstDb, c.first, QStringLiteral("ALEMANHA"));
                typeEdit(secondDb, c.second, QStringLiteral("CHILE"));
                ASSERT_TRUE(first.save(c.first == Edit::MainRow));
                const QString afterFirst = stored(reg);

                EXPECT_FALSE(second.unchanged());
                EXPECT_FALSE(second.save(c.second == Edit::MainRow));
                EXPECT_EQ(stored(reg), afterFirst);
                EXPECT_FALSE(second.remove());
                EXPECT_EQ(stored(reg), afterFirst);

                // Reloaded, the second station's own edit saves over the first's.
                second.load();
                typeEdit(secondDb, c.second, QStringLiteral("CHILE"));
                EXPECT_TRUE(second.unchanged());
                EXPECT_TRUE(second.save(c.second == Edit::MainRow));
                if (c.second != Edit::MainRow) {
                    EXPECT_TRUE(stored(reg).contains(QStringLiteral("CHILE")));
                }
                if (c.first != Edit::MainRow && c.first != c.second) {
                    EXPECT_TRUE(stored(reg).contains(QStringLiteral("ALEMANHA")));
                }
            }
        }
    }
}

TEST_F(TwoStationsTest, ASaveThatRewroteTheSameRowsLeavesTheOtherStationFreeToSave)
{
    for (Register reg : {Register::Patents, Register::Designs}) {
        SCOPED_TRACE(reg == Register::Patents ? "patent" : "design");
        registerProcess(reg);
        StationCopy a(reg, *db);
        StationCopy b(reg, *other);
        ASSERT_TRUE(a.save(false)); // nothing changed: the rows are written again as they were
        typeEdit(*other, Edit::Priority, QStringLiteral("ALEMANHA"));
        EXPECT_TRUE(b.save(true));
        EXPECT_TRUE(stored(reg).contains(QStringLiteral("ALEMANHA")));
        b.load();
        EXPECT_TRUE(b.remove());
    }
}

// A certificate of addition's validity follows its patent's: a station
// that loaded the certificate, or the patent, before the other saved a new
// validity of the patent is refused and writes nothing of its stale copy;
// reloaded, it saves, and the certificate keeps the patent's validity. A
// change the other station saved to the certificate itself is kept when
// the patent's validity then reaches it.
TEST_F(TwoStationsTest, AStaleCopyOfACertificateOrItsPatentNeverTakesBackItsValidity)
{
    const QString number = QStringLiteral("00000270");
    const auto registerBoth = [&] {
        for (const char* table : {"Patentes", "PatentesDesenhos", "Histórico"})
            db->execute(QStringLiteral("DELETE FROM ") + QString::fromUtf8(table));
        for (const char* nature : {"PI", "CA"}) {
            PatentFields f;
            f.nature = QString::fromLatin1(nature);
            f.number = number;
            f.client = 7;
            f.dates[1] = dmy(29, 2, 2020);
            f.dates[3] = dmy(29, 2, 2040);
            RegistrationEntry e;
            e.nature = f.nature;
            e.number = number;
            e.today = kToday;
            PatentAgenda a;
            a.nature = f.nature;
            a.number = number;
            a.base = f.dates[1];
            a.today = kToday;
            ASSERT_EQ(includePatent(*db, f, e, a), NumberCheck::Free);
        }
    };
    const auto saved = [&](Database& station, const QString& nature, const std::function<void(PatentFields&)>& edit,
                           const std::optional<LoadedPatent>& copy = std::nullopt) {
        const std::optional<LoadedPatent> loaded = copy ? copy : CarregaPatente(station, nature, number);
        EXPECT_TRUE(loaded);
        if (!loaded)
            return PatentSaveResult::RowChanged;
        PatentFields f = loaded->fields;
        edit(f);
        return savePatent(station, *loaded, f, std::nullopt).result;
    };
    const auto newFiling = [](PatentFields& f) {
        f.dates[1] = dmy(31, 1, 2020);
        f.dates[3] = dmy(31, 1, 2040);
    };
    const auto tickThirdParty = [](PatentFields& f) { f.thirdParty = true; };
    const auto stored = [&](const char* nature) {
        return db->scalar(QStringLiteral("SELECT data_vigência || '|' || patente_terceiro FROM Patentes "
                                         "WHERE nat_patente = ?"),
                          {QString::fromLatin1(nature)})
            .toString();
    };

    for (const char* staleCopy : {"CA", "PI"}) {
        SCOPED_TRACE(staleCopy);
        registerBoth();
        const std::optional<LoadedPatent> stale = CarregaPatente(*other, QString::fromLatin1(staleCopy), number);
        ASSERT_TRUE(stale);
        ASSERT_EQ(saved(*db, QStringLiteral("PI"), newFiling), PatentSaveResult::Saved);
        EXPECT_EQ(stored("CA"), QStringLiteral("2040-01-31|0"));
        EXPECT_EQ(saved(*other, stale->fields.nature, tickThirdParty, stale), PatentSaveResult::RowChanged);
        EXPECT_EQ(stored("PI"), QStringLiteral("2040-01-31|0"));
        EXPECT_EQ(stored("CA"), QStringLiteral("2040-01-31|0"));
        EXPECT_EQ(saved(*other, stale->fields.nature, tickThirdParty), PatentSaveResult::Saved);
        EXPECT_EQ(stored("CA"), QString::fromLatin1(staleCopy[0] == 'C' ? "2040-01-31|1" : "2040-01-31|0"));
        EXPECT_EQ(stored("PI").left(10), QStringLiteral("2040-01-31"));
    }

    registerBoth();
    ASSERT_EQ(saved(*other, QStringLiteral("CA"), tickThirdParty), PatentSaveResult::Saved);
    ASSERT_EQ(saved(*db, QStringLiteral("PI"), newFiling), PatentSaveResult::Saved);
    EXPECT_EQ(stored("CA"), QStringLiteral("2040-01-31|1"));

    // A certificate loaded before the other station moved its patent and
    // then deleted it: its stale copy, which no patent would correct any
    // more, is refused; reloaded, it holds, as validity and as computed one,
    // the last validity its patent gave it, and keeps it when saved.
    registerBoth();
    const std::optional<LoadedPatent> before = CarregaPatente(*other, QStringLiteral("CA"), number);
    ASSERT_TRUE(before);
    ASSERT_EQ(saved(*db, QStringLiteral("PI"), newFiling), PatentSaveResult::Saved);
    const std::optional<LoadedPatent> patent = CarregaPatente(*db, QStringLiteral("PI"), number);
    ASSERT_TRUE(patent);
    ASSERT_TRUE(deletePatent(*db, *patent));
    const auto validities = [&] {
        return db->scalar(QStringLiteral("SELECT data_vigência || '|' || Data_Vig_Calc || '|' || patente_terceiro "
                                         "FROM Patentes WHERE nat_patente = 'CA'"))
            .toString();
    };
    EXPECT_EQ(validities(), QStringLiteral("2040-01-31|2040-01-31|0"));
    EXPECT_EQ(saved(*other, QStringLiteral("CA"), tickThirdParty, before), PatentSaveResult::RowChanged);
    EXPECT_EQ(validities(), QStringLiteral("2040-01-31|2040-01-31|0"));
    EXPECT_EQ(saved(*other, QStringLiteral("CA"), tickThirdParty), PatentSaveResult::Saved);
    EXPECT_EQ(validities(), QStringLiteral("2040-01-31|2040-01-31|1"));
}

// A certificate of addition's fee rows, once they follow its patent on one
// station, are not dated back by another station's stale copy: a
// certificate loaded before the other station included its patent,
// deleted it or renumbered it away, saved with its rows recalculated from
// the grid it showed then (or refused, its validity changed meanwhile, and
// saved once reloaded), is dated by the windows its register shows now. A
// mark the stale station gave one of its rows meanwhile is kept.
TEST_F(TwoStationsTest, AStaleCopyOfACertificateNeverDatesBackItsFeeRows)
{
    const QString number = QStringLiteral("ND000002");
    const QDate patentFiling = dmy(31, 1, 2024);
    const QDate certificateFiling = dmy(31, 12, 2024);
    const auto agendaOf = [&](const PatentFields& f, const QDate& base) {
        PatentAgenda a;
        a.nature = f.nature;
        a.number = f.number;
        a.base = base;
        a.today = kToday;
        return a;
    };
    const auto include = [&](const QString& nature, const QDate& filing) {
        PatentFields f;
        f.nature = nature;
        f.number = number;
        f.client = 7;
        f.dates[1] = filing;
        f.dates[3] = CalculaVigencia(nature, filing, {});
        RegistrationEntry e;
        e.nature = nature;
        e.number = number;
        e.today = kToday;
        ASSERT_EQ(includePatent(*db, f, e, agendaOf(f, filing)), NumberCheck::Free);
    };
    // The windows the certificate's register shows, on either station.
    const auto shownBase = [&](Database& station) {
        return certificateFeeBase(station, QStringLiteral("CA"), number).value_or(certificateFiling);
    };
    enum class Change { Included, Deleted, RenumberedAway };
    const std::pair<const char*, Change> changes[] = {
        {"included", Change::Included}, {"deleted", Change::Deleted}, {"renumbered away", Change::RenumberedAway}};
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        for (const char* table : {"Patentes", "PatentesDesenhos", "Histórico"})
            db->execute(QStringLiteral("DELETE FROM ") + QString::fromUtf8(table));
        if (change != Change::Included)
            include(QStringLiteral("PI"), patentFiling);
        include(QStringLiteral("CA"), certificateFiling);
        const std::optional<LoadedPatent> stale = CarregaPatente(*other, QStringLiteral("CA"), number);
        ASSERT_TRUE(stale);
        const QDate staleBase = shownBase(*other);
        other->execute(QStringLiteral("UPDATE Histórico SET Agenda = 'S' WHERE nat_patente = 'CA' "
                                      "AND tipo_histórico = 5"));

        if (change == Change::Included) {
            include(QStringLiteral("PI"), patentFiling);
        } else {
            const std::optional<LoadedPatent> patent = CarregaPatente(*db, QStringLiteral("PI"), number);
            ASSERT_TRUE(patent);
            if (change == Change::Deleted) {
                ASSERT_TRUE(deletePatent(*db, *patent));
            } else {
                PatentFields f = patent->fields;
                f.number = QStringLiteral("00000400");
                ASSERT_EQ(savePatent(*db, *patent, f, std::nullopt).result, PatentSaveResult::Saved);
            }
        }
        EXPECT_NE(shownBase(*db), staleBase);
        PatentSaveResult result =
            savePatent(*other, *stale, stale->fields, agendaOf(stale->fields, staleBase)).result;
        if (result == PatentSaveResult::RowChanged) {
            EXPECT_EQ(change, Change::Included);
            const std::optional<LoadedPatent> reloaded = CarregaPatente(*other, QStringLiteral("CA"), number);
            ASSERT_TRUE(reloaded);
            result = savePatent(*other, *reloaded, reloaded->fields, agendaOf(reloaded->fields, shownBase(*other)))
                         .result;
        }
        ASSERT_EQ(result, PatentSaveResult::Saved);
        const std::array<FeeWindow, 18> windows = CalculaAnuidades(QStringLiteral("CA"), shownBase(*db));
        for (int n = 3; n <= 20; ++n) {
            SCOPED_TRACE(n);
            EXPECT_EQ(db->scalar(QStringLiteral("SELECT Data_Providência || '|' || Agenda FROM Histórico "
                                                "WHERE nat_patente = 'CA' AND tipo_histórico = ?"),
                                 {n})
                          .toString()
                          .toStdString(),
                      (windows[std::size_t(n - 3)].deadline.toString(Qt::ISODate) + (n == 5 ? "|S" : "|N"))
                          .toStdString());
        }
    }
}

} // namespace
