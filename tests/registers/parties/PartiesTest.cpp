/*
 * Checks the party rules by calling the parties functions directly on the back-end and reading the
 * Clientes rows back. Covered are the codes given on include and when a client is made a holder,
 * refusals while a patent, design or index row names a role, and removal of one role of a two-role
 * row. Also covered are refusals after another station changed the loaded row, null and empty
 * texts on a round trip, unique codes and the stored queries. Table-driven tests empty the tables
 * at each case and name it with SCOPED_TRACE, so every case starts from its own rows.
 */
#include "PartiesFixture.h"

#include "registers/parties/Parties.h"

#include <functional>
#include <tuple>
#include <vector>

using namespace orv;
using namespace orv::parties;
using orv::test::PartiesTest;

namespace {

// Smallest PartyData a write accepts in these tests: type "C", the given name and a fixed
// registration date, with every other field at its default. The name goes in mixed case so the
// tests can see it stored upper-cased, e.g. "Nova" is found as 'NOVA'.
PartyData named(const QString& name)
{
    PartyData d;
    d.tipoCliente = QStringLiteral("C");
    d.nome = name;
    d.dataCadastramento = QDate(2024, 5, 2);
    return d;
}

// Loads rows the way a window does, so the RowImage it returns is the baseline that the later save
// or remove compares against the stored row.
class PartyRulesTest : public PartiesTest {
protected:
    // The row as a window loads it, by its client or holder code.
    db::RowImage client(int code) { return loaded(findClient(db(), code)); }
    db::RowImage holder(int code) { return loaded(findHolder(db(), code)); }

private:
    // A missing row is only a non-fatal failure, and an empty image is returned so the rest of the
    // test still runs and reports.
    static db::RowImage loaded(const std::optional<PartyRow>& row)
    {
        EXPECT_TRUE(row.has_value());
        return row ? row->image : db::RowImage{};
    }
};

// The schema's country table must hold at least 240 rows, map 'BR' to BRASIL and have no null or
// non-two-letter Sigla.
TEST_F(PartyRulesTest, SchemaShipsEveryCountryWithBrazil)
{
    EXPECT_GE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Paises")).toInt(), 240);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT País FROM Paises WHERE Sigla = 'BR'")).toString(),
              QStringLiteral("BRASIL"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Paises WHERE Sigla IS NULL OR length(Sigla) <> 2"))
                  .toInt(),
              0);
}

// Codes of the include steps, each from a prepared table.
struct IncludeCase {
    const char* what;
    std::vector<std::tuple<int, int, const char*>> before; // client, holder, IsTit
    // Chooses includeHolder, or includeClient with the holder flag off or on.
    enum { Client, ClientAsHolder, Holder } kind;
    int expectedClient;
    int expectedHolder;
};

// Worked rules from the table. A standalone holder gets 5001 when no holder code exists, else the
// highest holder code + 1 (holders 1 and 5001 give 5002). A client made holder takes its own
// client code unless a holder already uses it, then max + 1 (holders 2 and 7 give 8). A new client
// gets the highest client code + 1, so holder-only rows, whose client code is 0, are ignored:
// client 1 beside holder 3 gives client 2.
TEST_F(PartyRulesTest, IncludeGivesCodesByTheRules)
{
    const IncludeCase cases[] = {
        {"first client", {}, IncludeCase::Client, 1, 0},
        {"first client marked holder", {}, IncludeCase::ClientAsHolder, 1, 1},
        {"first holder of all", {{1, 0, "N"}}, IncludeCase::Holder, 0, 5001},
        {"holder after a client made holder", {{1, 1, "S"}}, IncludeCase::Holder, 0, 2},
        {"holder after holders below and above 5001", {{1, 1, "S"}, {0, 5001, "S"}}, IncludeCase::Holder, 0, 5002},
        {"new client takes its own code as holder code", {{1, 0, "N"}, {0, 5001, "S"}},
         IncludeCase::ClientAsHolder, 2, 2},
        {"new client whose code is a holder's gets max + 1", {{1, 0, "N"}, {0, 2, "S"}, {0, 7, "S"}},
         IncludeCase::ClientAsHolder, 2, 8},
        {"client after a deleted top client", {{1, 0, "N"}, {0, 3, "S"}}, IncludeCase::Client, 2, 0},
    };
    for (const IncludeCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Empties Clientes so the expected codes depend only on this case's rows.
        db().execute(QStringLiteral("DELETE FROM Clientes"));
        // The names only fill the name column and are distinct within each case.
        for (const auto& [client, holder, isTit] : c.before)
            addParty(client, holder, QStringLiteral("P%1").arg(client + holder), isTit);
        const Written w = c.kind == IncludeCase::Holder
                              ? includeHolder(db(), named(QStringLiteral("Nova")))
                              : includeClient(db(), named(QStringLiteral("Nova")), c.kind == IncludeCase::ClientAsHolder);
        ASSERT_EQ(w.outcome, Outcome::Done);
        EXPECT_EQ(w.códigoCliente, c.expectedClient);
        EXPECT_EQ(w.códigoTitular, c.expectedHolder);
        // Exactly one row must carry the new codes, and its name must read 'NOVA', upper-cased
        // from "Nova".
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Clientes WHERE Nome_Cliente = 'NOVA' AND "
                                             "Código_Cliente = ? AND Código_Titular = ?"),
                              {c.expectedClient, c.expectedHolder})
                      .toInt(),
                  1);
    }
}

// One existing client, its rows beforehand, and the holder code it must end with after a save that
// turns the holder role on.
struct MadeHolderCase {
    const char* what;
    std::vector<std::tuple<int, int, const char*>> before;
    int client;
    int expectedHolder;
};

// Unlike an include, a client made holder when no holder exists at all gets 1, not its own code 5.
// With its code 5 held by another holder, it gets the highest holder code + 1: 5001 gives 5002. A
// row that already has holder code 9 keeps it.
TEST_F(PartyRulesTest, ClientMadeHolderGetsItsHolderCode)
{
    const MadeHolderCase cases[] = {
        {"no holder at all gives 1", {{5, 0, "N"}}, 5, 1},
        {"own code when no holder has it", {{5, 0, "N"}, {0, 5001, "S"}}, 5, 5},
        {"max + 1 when its code is taken", {{5, 0, "N"}, {0, 5, "S"}, {0, 5001, "S"}}, 5, 5002},
        {"already a holder keeps its code", {{5, 9, "S"}, {0, 5001, "S"}}, 5, 9},
    };
    for (const MadeHolderCase& c : cases) {
        SCOPED_TRACE(c.what);
        db().execute(QStringLiteral("DELETE FROM Clientes"));
        for (const auto& [client, holder, isTit] : c.before)
            addParty(client, holder, QStringLiteral("P%1").arg(client + holder), isTit);
        // Saves the loaded client with the holder flag on.
        const Written w = saveClient(db(), client(c.client), named(QStringLiteral("Cliente")), true);
        ASSERT_EQ(w.outcome, Outcome::Done);
        EXPECT_EQ(w.códigoTitular, c.expectedHolder);
        EXPECT_EQ(partyField("Código_Cliente", c.client, "Código_Titular").toInt(), c.expectedHolder);
        EXPECT_EQ(partyField("Código_Cliente", c.client, "IsTit").toString(), QStringLiteral("S"));
    }
}

// The process names holder 3 under another client, 99, so only the holder code links it to ACME.
TEST_F(PartyRulesTest, HolderRoleCannotBeSwitchedOffWhileAProcessNamesIt)
{
    addParty(1, 3, QStringLiteral("ACME"), "S");
    for (bool onDesign : {false, true}) {
        SCOPED_TRACE(onDesign ? "design" : "patent");
        db().execute(QStringLiteral("DELETE FROM Patentes"));
        db().execute(QStringLiteral("DELETE FROM DesenhoIndustrial"));
        if (onDesign)
            addDesign(QStringLiteral("DI 6500001-1"), 99, 3);
        else
            addPatent(QStringLiteral("PI 0012345-5"), 99, 3);
        // Turning the holder role off is refused, and nothing is written: neither the holder code
        // nor the new name.
        EXPECT_EQ(saveClient(db(), client(1), named(QStringLiteral("Outro Nome")), false).outcome, Outcome::InUse);
        EXPECT_EQ(partyField("Código_Cliente", 1, "Código_Titular").toInt(), 3);
        EXPECT_EQ(partyField("Código_Cliente", 1, "Nome_Cliente").toString(), QStringLiteral("ACME"));
    }
    // The last loop pass left only the design, so after this delete no process names holder 3 and
    // the same save goes through, clearing the holder code and setting IsTit to 'N'.
    db().execute(QStringLiteral("DELETE FROM DesenhoIndustrial"));
    const Written w = saveClient(db(), client(1), named(QStringLiteral("Acme")), false);
    EXPECT_EQ(w.outcome, Outcome::Done);
    EXPECT_EQ(partyField("Código_Cliente", 1, "Código_Titular").toInt(), 0);
    EXPECT_EQ(partyField("Código_Cliente", 1, "IsTit").toString(), QStringLiteral("N"));
}

TEST_F(PartyRulesTest, DeletingOneRoleOfATwoRolePartyKeepsTheRow)
{
    addParty(1, 4, QStringLiteral("AMBOS"), "S");
    addParty(2, 0, QStringLiteral("SO CLIENTE"));
    addParty(0, 5001, QStringLiteral("SO TITULAR"), "S", " ");

    // The row keeps its holder role, so removing the client role only zeroes Código_Cliente and
    // the row stays.
    EXPECT_EQ(removeClientRole(db(), client(1)), Outcome::Done);
    EXPECT_EQ(partyField("Código_Titular", 4, "Código_Cliente").toInt(), 0);
    EXPECT_EQ(partyField("Código_Titular", 4, "IsTit").toString(), QStringLiteral("S"));

    addParty(3, 6, QStringLiteral("OUTRO AMBOS"), "S");
    EXPECT_EQ(removeHolderRole(db(), holder(6)), Outcome::Done);
    EXPECT_EQ(partyField("Código_Cliente", 3, "Código_Titular").toInt(), 0);
    EXPECT_EQ(partyField("Código_Cliente", 3, "IsTit").toString(), QStringLiteral("N"));

    // Taken before the delete so it can be reused below as an image of a row that no longer
    // exists.
    const db::RowImage onlyClient = client(2);
    EXPECT_EQ(removeClientRole(db(), onlyClient), Outcome::Done);
    // A party with one role is deleted outright, so of the five rows only the two former two-role
    // rows remain.
    EXPECT_EQ(removeHolderRole(db(), holder(5001)), Outcome::Done);
    EXPECT_EQ(partyCount(), 2);
    // The row behind this image is gone, so the second removal reports RowChanged instead of
    // deleting anything.
    EXPECT_EQ(removeClientRole(db(), onlyClient), Outcome::RowChanged);
}

// Only the client cases use the process index; holder cases name client 9, so just the holder code
// links the process to the party.
TEST_F(PartyRulesTest, DeletingIsRefusedWhileAnyProcessNamesTheRole)
{
    addParty(1, 0, QStringLiteral("CLIENTE"));
    addParty(0, 5001, QStringLiteral("TITULAR"), "S", " ");
    struct Case {
        const char* what;
        std::function<void()> put;
        bool client;
    };
    const Case cases[] = {
        {"patent names the client", [this] { addPatent(QStringLiteral("PI 0012345-5"), 1); }, true},
        {"design names the client", [this] { addDesign(QStringLiteral("DI 6500001-1"), 1); }, true},
        {"process index names the client", [this] { addIndexRow(QStringLiteral("CT 123"), 1); }, true},
        {"patent names the holder", [this] { addPatent(QStringLiteral("PI 0012345-5"), 9, 5001); }, false},
        {"design names the holder", [this] { addDesign(QStringLiteral("DI 6500001-1"), 9, 5001); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All three process tables are emptied so each case has exactly one process naming the
        // role.
        for (const char* t : {"Patentes", "DesenhoIndustrial", "PatentesDesenhos"})
            db().execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
        c.put();
        if (c.client) {
            EXPECT_TRUE(processNamesClient(db(), 1));
            EXPECT_EQ(removeClientRole(db(), client(1)), Outcome::InUse);
        } else {
            EXPECT_TRUE(processNamesHolder(db(), 5001));
            EXPECT_EQ(removeHolderRole(db(), holder(5001)), Outcome::InUse);
        }
        // Every refusal leaves both rows in place.
        EXPECT_EQ(partyCount(), 2);
    }
}

// saveHolder keeps 'C' on a row that also has a client code, while a holder-only row gets a blank
// type even when it held 'C'. The client code of the two-role row is not touched.
TEST_F(PartyRulesTest, SavingAHolderKeepsTheClientTypeOfAClientRow)
{
    addParty(1, 1, QStringLiteral("CLIENTE E TITULAR"), "S", "C");
    addParty(0, 5001, QStringLiteral("SO TITULAR"), "S", "C");
    ASSERT_EQ(saveHolder(db(), holder(1), named(QStringLiteral("Cliente e Titular"))).outcome, Outcome::Done);
    ASSERT_EQ(saveHolder(db(), holder(5001), named(QStringLiteral("So Titular"))).outcome, Outcome::Done);
    EXPECT_EQ(partyField("Código_Titular", 1, "Tipo_Cliente").toString(), QStringLiteral("C"));
    EXPECT_EQ(partyField("Código_Titular", 5001, "Tipo_Cliente").toString(), QStringLiteral(" "));
    EXPECT_EQ(partyField("Código_Titular", 1, "Código_Cliente").toInt(), 1);
}

// A second workstation on the same back-end changes or deletes the party
// between this one's load and its save or delete: nothing is written over it.
TEST_F(PartyRulesTest, ARowChangedByAnotherStationIsNeverOverwritten)
{
    struct Case {
        const char* what;
        const char* otherStation; // SQL of the second workstation
        // Runs this station's save or remove with the image loaded before the other station wrote.
        std::function<Outcome(const db::RowImage&)> write;
        const char* client;       // the row that must be left by the other station ("-" when gone)
    };
    const Case cases[] = {
        {"save client after another changed a phone", "UPDATE Clientes SET Telefone1 = '11 2222'",
         [this](const db::RowImage& r) { return saveClient(db(), r, named(QStringLiteral("Minha")), true).outcome; },
         "ACME"},
        {"save holder after another changed the type", "UPDATE Clientes SET Tipo_Cliente = 'A'",
         [this](const db::RowImage& r) { return saveHolder(db(), r, named(QStringLiteral("Minha"))).outcome; },
         "ACME"},
        {"save client after another deleted it", "DELETE FROM Clientes",
         [this](const db::RowImage& r) { return saveClient(db(), r, named(QStringLiteral("Minha")), true).outcome; },
         "-"},
        {"delete client after another renamed it", "UPDATE Clientes SET Nome_Cliente = 'ACME S.A.'",
         [this](const db::RowImage& r) { return removeClientRole(db(), r); }, "ACME S.A."},
        {"delete holder after another changed the notes", "UPDATE Clientes SET Observações = 'nova'",
         [this](const db::RowImage& r) { return removeHolderRole(db(), r); }, "ACME"},
        {"delete holder after another deleted and re-added it",
         "DELETE FROM Clientes; INSERT INTO Clientes (Código_Cliente, Código_Titular, Nome_Cliente, IsTit) "
         "VALUES (1, 3, 'ACME', 'S')",
         [this](const db::RowImage& r) { return removeHolderRole(db(), r); }, "ACME"},
    };
    // Each case: a fresh ACME row (client 1, holder 3) is loaded, the other station writes, the
    // rows are snapshotted, and the write must return RowChanged and leave the snapshot unchanged.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db().execute(QStringLiteral("DELETE FROM Clientes"));
        addParty(1, 3, QStringLiteral("ACME"), "S");
        const db::RowImage read = client(1);
        otherStation(QString::fromUtf8(c.otherStation));
        const QString rowsBefore = partyRows();
        EXPECT_EQ(c.write(read), Outcome::RowChanged);
        EXPECT_EQ(partyRows(), rowsBefore);
        // "-" marks the case where the other station deleted the row, so none may be left.
        if (QString::fromUtf8(c.client) == QLatin1String("-"))
            EXPECT_EQ(partyCount(), 0);
        else
            EXPECT_EQ(partyField("Código_Cliente", 1, "Nome_Cliente").toString(), QString::fromUtf8(c.client));
    }
}

// The row holds only what addParty writes, with its date also nulled, so every text field of the
// loaded PartyData must read empty and the date must be invalid.
TEST_F(PartyRulesTest, RoundTripKeepsEmptyTextsAndReadsNullsAsEmpty)
{
    addParty(1, 0, QStringLiteral("NULOS"));
    db().execute(QStringLiteral("UPDATE Clientes SET Data_Cadastramento = NULL"));
    const std::optional<PartyRow> loaded = findClient(db(), 1);
    ASSERT_TRUE(loaded.has_value());
    for (const QString& f : partyTextFields()) {
        EXPECT_TRUE(loaded->data.text(f).isEmpty()) << f.toStdString();
    }
    EXPECT_FALSE(loaded->data.dataCadastramento.isValid());

    PartyData d = loaded->data;
    // Apostrophes, an ampersand, an accent and a newline check that the values reach the row as
    // written.
    d.nome = QStringLiteral("d'ávila & cia");
    d.dataCadastramento = QDate(2023, 12, 31);
    d.texts[QStringLiteral("Observações")] = QStringLiteral("linha 1\nlinha 'dois'");
    d.texts[QStringLiteral("pais_sede")] = QStringLiteral("PT");
    ASSERT_EQ(saveClient(db(), loaded->image, d, false).outcome, Outcome::Done);

    // Reads the stored row directly instead of through findClient, so the stored form is checked:
    // the name upper-cased including 'Á', and the date as ISO text.
    db::Recordset row(db(), QStringLiteral("Clientes"));
    ASSERT_TRUE(row.findFirst(QStringLiteral("Código_Cliente = ?"), {1}));
    EXPECT_EQ(row.field(QStringLiteral("Nome_Cliente")).toString(), QStringLiteral("D'ÁVILA & CIA"));
    EXPECT_EQ(row.field(QStringLiteral("Data_Cadastramento")).toString(), QStringLiteral("2023-12-31"));
    EXPECT_EQ(row.field(QStringLiteral("Observações")).toString(), QStringLiteral("linha 1\nlinha 'dois'"));
    // These fields were null and left empty, and after the save they must hold an empty string,
    // not null.
    for (const char* f : {"CGC", "fax5", "Ender_Corresp"}) {
        const QVariant v = row.field(QString::fromLatin1(f));
        EXPECT_FALSE(db::isNull(v)) << f;
        EXPECT_EQ(v.toString(), QString()) << f;
    }
    const std::optional<PartyRow> again = findClient(db(), 1);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->data.text(QStringLiteral("pais_sede")), QStringLiteral("PT"));
    EXPECT_EQ(again->data.nome, QStringLiteral("D'ÁVILA & CIA"));
}

// The second insert reuses client code 1 and the third reuses holder code 5001, and both throw.
// Distinct codes beside a zero insert fine, so A, D and E remain.
TEST_F(PartyRulesTest, ACodeCannotBeStoredTwiceInItsSeries)
{
    addParty(1, 5001, QStringLiteral("A"), "S");
    EXPECT_THROW(addParty(1, 0, QStringLiteral("B")), db::DbError);
    EXPECT_THROW(addParty(2, 5001, QStringLiteral("C"), "S"), db::DbError);
    addParty(0, 5002, QStringLiteral("D"), "S", " ");
    addParty(3, 0, QStringLiteral("E")); // zeros are no code: many rows may carry them
    EXPECT_EQ(partyCount(), 3);
}

// QryClientes lists only rows with a client code, so GAMA is left out and the row with code 1 and
// name "alfa" comes first.
TEST_F(PartyRulesTest, StoredQueriesListRolesInTheirOrder)
{
    addParty(2, 0, QStringLiteral("BETA"));
    addParty(1, 7, QStringLiteral("alfa"), "S");
    addParty(0, 5001, QStringLiteral("GAMA"), "S", " ");
    addPatent(QStringLiteral("PI 0012345-5"), 2, 7);
    db::Recordset clients(db(), QStringLiteral("QryClientes"));
    ASSERT_EQ(clients.recordCount(), 2);
    EXPECT_EQ(clients.field(1).toString(), QStringLiteral("alfa"));
    // The holders query lists holders 7 and 5001, and the last row is 5001.
    db::Recordset holders(db(), QStringLiteral("QryTitularesPorCodigo"));
    holders.moveLast();
    EXPECT_EQ(holders.field(0).toInt(), 5001);
    // The patents query is filtered by holder 7 and must name its third column "Data_Depósito", in
    // its own capitalisation.
    db::Recordset patents(db(), QStringLiteral("SELECT * FROM QryPatentesPorNatNum WHERE Código_Titular = ?"), {7});
    ASSERT_EQ(patents.recordCount(), 1);
    EXPECT_EQ(patents.field(QStringLiteral("Nat_Número_Patente")).toString(), QStringLiteral("PI 0012345-5"));
    EXPECT_EQ(patents.fieldName(3), QStringLiteral("Data_Depósito"));
}

} // namespace
