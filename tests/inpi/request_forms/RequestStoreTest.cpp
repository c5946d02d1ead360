// The saved-request store and the print data, on a real office back-end,
// with a second connection standing for another workstation.

#include "OfficeFixture.h"

#include "inpi/patent_deposit/PatentDepositRequests.h"
#include "inpi/request_forms/RequestPrint.h"
#include "inpi/request_forms/RequestStore.h"
#include "platform/db/Database.h"
#include "platform/text/FieldText.h"

#include <QDate>
#include <QDir>

#include <gtest/gtest.h>

using namespace orv;
using namespace orv::inpi;

namespace {

// Each test gets a started office, and `other` is a second connection to the same back-end file,
// playing another workstation.
class RequestStoreTest : public test::StartedOfficeTest {
protected:
    void SetUp() override
    {
        StartedOfficeTest::SetUp();
        // If the base setup failed fatally, the second connection is not opened and the test body
        // does not run.
        if (HasFatalFailure())
            return;
        other = db::Database::open(db().path(),
                                   QStringLiteral("otherStation"));
    }
    db::Database& db() { return *g->BackEndDatabase; }
    // Builds a deposit request from its two identity fields, Nome and Título, plus the print mark
    // Selecionaimp.
    static QVariantMap deposit(const QString& nome, const QString& título, bool marked = false)
    {
        return {{QStringLiteral("Nome"), nome},
                {QStringLiteral("Título"), título},
                {QStringLiteral("Selecionaimp"), marked}};
    }
    int rows(const QString& table)
    {
        // The table name is bracket-quoted because the names used here contain accented letters.
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(table)).toInt();
    }

    std::unique_ptr<db::Database> other;
};

TEST_F(RequestStoreTest, RunningNumbersAreNeverGivenTwiceAndIdentityFindsTheRequest)
{
    RequestStore store(db(), depositRequestTable());
    // Names with apostrophes are found like any other.
    const SaveResult first = store.save(deposit(QStringLiteral("D'Ávila Ltda"), QStringLiteral("Válvula")), nullptr);
    EXPECT_EQ(first.outcome, SaveOutcome::Added);
    EXPECT_EQ(first.key.toInt(), 1);
    const SaveResult second = store.save(deposit(QStringLiteral("Outro"), QStringLiteral("Bomba")), nullptr);
    EXPECT_EQ(second.key.toInt(), 2);

    // The same applicant and title change the request and keep its number.
    QVariantMap again = deposit(QStringLiteral("D'Ávila Ltda"), QStringLiteral("Válvula"));
    again.insert(QStringLiteral("Cidade"), QStringLiteral("Santos"));
    // A save whose Nome and Título match an existing request updates that row instead of adding
    // one. It reports Changed, keeps key 1, and the table still holds two rows.
    const SaveResult changed = store.save(again, nullptr);
    EXPECT_EQ(changed.outcome, SaveOutcome::Changed);
    EXPECT_EQ(changed.key.toInt(), 1);
    EXPECT_EQ(rows(QStringLiteral("PedidoDepósitoPatente")), 2);
    ASSERT_TRUE(store.find({QStringLiteral("D'Ávila Ltda"), QStringLiteral("Válvula")}));

    // The highest request deleted: its number is not given to the next one,
    // which another workstation's grid may still list under it.
    const auto highest = store.rowShown(2, {QStringLiteral("Outro"), QStringLiteral("Bomba")});
    ASSERT_TRUE(highest);
    ASSERT_TRUE(store.remove(*highest));
    // After the highest request, number 2, is deleted, the next one gets 3, not 2 again. A number
    // once given is not reused.
    EXPECT_EQ(store.save(deposit(QStringLiteral("Novo"), QStringLiteral("Motor")), nullptr).key.toInt(), 3);
    EXPECT_FALSE(store.rowShown(2, {QStringLiteral("Outro"), QStringLiteral("Bomba")}));
}

TEST_F(RequestStoreTest, AGridRowIsLoadedOrDeletedOnlyWhileItIsStillThatRow)
{
    RequestStore store(db(), depositRequestTable());
    store.save(deposit(QStringLiteral("Acme"), QStringLiteral("Roda")), nullptr);
    // Another workstation renames it after our grid read it.
    other->execute(QStringLiteral("UPDATE PedidoDepósitoPatente SET Nome = 'Beta' WHERE código_registro = 1"));
    EXPECT_FALSE(store.rowShown(1, {QStringLiteral("Acme"), QStringLiteral("Roda")}));
    const auto now = store.rowShown(1, {QStringLiteral("Beta"), QStringLiteral("Roda")});
    ASSERT_TRUE(now);

    // Read, then changed elsewhere: neither deleted nor saved over.
    other->execute(QStringLiteral("UPDATE PedidoDepósitoPatente SET Cidade = 'Rio' WHERE código_registro = 1"));
    // Row 1 changed after `now` was read. Deleting it is refused, and saving against it reports
    // ChangedElsewhere, so Cidade stays Rio.
    EXPECT_FALSE(store.remove(*now));
    QVariantMap mine = deposit(QStringLiteral("Beta"), QStringLiteral("Roda"));
    mine.insert(QStringLiteral("Cidade"), QStringLiteral("Recife"));
    EXPECT_EQ(store.save(mine, &*now).outcome, SaveOutcome::ChangedElsewhere);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Cidade FROM PedidoDepósitoPatente")).toString(), QStringLiteral("Rio"));

    // Deleted meanwhile: saving it is refused, not quietly added again.
    const auto before = store.rowShown(1, {QStringLiteral("Beta"), QStringLiteral("Roda")});
    ASSERT_TRUE(before);
    other->execute(QStringLiteral("DELETE FROM PedidoDepósitoPatente"));
    // The row was read and then deleted elsewhere. Saving against it is ChangedElsewhere, and the
    // table stays empty instead of gaining a new row.
    EXPECT_EQ(store.save(mine, &*before).outcome, SaveOutcome::ChangedElsewhere);
    EXPECT_EQ(rows(QStringLiteral("PedidoDepósitoPatente")), 0);
    // The row is put back as another workstation would leave it, so that a fresh read can succeed.
    other->execute(QStringLiteral("INSERT INTO PedidoDepósitoPatente (código_registro, Nome, Título, Cidade) "
                                  "VALUES (1, 'Beta', 'Roda', 'Rio')"));

    // Read afresh, the save goes through.
    const auto fresh = store.rowShown(1, {QStringLiteral("Beta"), QStringLiteral("Roda")});
    ASSERT_TRUE(fresh);
    // With a row image read after the last outside change, the save goes through and overwrites
    // Cidade.
    EXPECT_EQ(store.save(mine, &*fresh).outcome, SaveOutcome::Changed);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Cidade FROM PedidoDepósitoPatente")).toString(),
              QStringLiteral("Recife"));
}

TEST_F(RequestStoreTest, TypedKeysAreUniqueAndEachEditionKeepsTheOthersColumns)
{
    RequestStore fq003(db(), pctRequestTable());
    // Two editions of the PCT request share table PedidoPCT, keyed by the typed NumPCT instead of
    // a running number.
    RequestStore edition2010(db(), pct2010RequestTable());
    QVariantMap a{{QStringLiteral("NumPCT"), QStringLiteral("PCT/BR2013/000001")},
                  {QStringLiteral("Nome"), QStringLiteral("Acme")},
                  {QStringLiteral("i815"), true},
                  {QStringLiteral("RestabDireito"), true}};
    EXPECT_EQ(fq003.save(a, nullptr).outcome, SaveOutcome::Added);
    QVariantMap b{{QStringLiteral("NumPCT"), QStringLiteral("PCT/BR2013/000001")},
                  {QStringLiteral("Nome"), QStringLiteral("Acme S.A.")},
                  {QStringLiteral("artINPI"), 7}};
    // The 2010 edition saves the same NumPCT. The result is Changed, with the NumPCT string as
    // key, and the row keeps i815 and RestabDireito, which only the FQ003 save wrote.
    const SaveResult r = edition2010.save(b, nullptr);
    EXPECT_EQ(r.outcome, SaveOutcome::Changed);
    EXPECT_EQ(r.key.toString(), QStringLiteral("PCT/BR2013/000001"));
    EXPECT_EQ(rows(QStringLiteral("PedidoPCT")), 1);
    const auto row = db::findRowImage(db(), QStringLiteral("PedidoPCT"), QStringLiteral("NumPCT = ?"),
                                      {QStringLiteral("PCT/BR2013/000001")});
    ASSERT_TRUE(row);
    EXPECT_EQ(row->value(QStringLiteral("Nome")).toString(), QStringLiteral("Acme S.A."));
    // Yes/no values come back from the table as 1.
    EXPECT_EQ(row->value(QStringLiteral("i815")).toInt(), 1);
    EXPECT_EQ(row->value(QStringLiteral("RestabDireito")).toInt(), 1);
    EXPECT_EQ(row->value(QStringLiteral("artINPI")).toInt(), 7);

    // The unique index holds against a workstation that writes directly.
    EXPECT_THROW(other->execute(QStringLiteral("INSERT INTO PedidoPCT (NumPCT) VALUES ('PCT/BR2013/000001')")),
                 db::DbError);
}

TEST_F(RequestStoreTest, PrintDataHasOneLinePerMarkedRequestWithTheMergeConversions)
{
    RequestStore store(db(), depositRequestTable());
    QVariantMap marked = deposit(QStringLiteral("Acme \"Quotes\""), QStringLiteral("Roda"), true);
    marked.insert(QStringLiteral("Endereço"), QStringLiteral("Rua A"));
    marked.insert(QStringLiteral("DataLocal"), QDate(2013, 3, 5));
    marked.insert(QStringLiteral("guia"), true);
    marked.insert(QStringLiteral("flsguia"), 2);
    marked.insert(QStringLiteral("procuração"), false);
    // The unmarked procuração leaves its sheet count stored, but its print columns stay blank.
    marked.insert(QStringLiteral("flsprocuração"), 4); // kept, but not printed while unmarked
    marked.insert(QStringLiteral("totalfls"), 0);
    store.save(marked, nullptr);
    store.save(deposit(QStringLiteral("Not"), QStringLiteral("Marked")), nullptr);

    // Only the marked request gives a line. The deposit print has 80 columns, and columns 60 to 64
    // are D7, Fl7, NumFig, D8 and Fl8, in that order.
    const PrintData data = printData(store, depositPrintColumns());
    ASSERT_EQ(data.headers.size(), 80);
    EXPECT_EQ(data.headers.mid(60, 5),
              (QStringList{QStringLiteral("D7"), QStringLiteral("Fl7"), QStringLiteral("NumFig"), QStringLiteral("D8"),
                           QStringLiteral("Fl8")}));
    ASSERT_EQ(data.lines.size(), 1);
    const QStringList& line = data.lines.first();
    ASSERT_EQ(line.size(), 80);
    // Looks up a value by header name, so the checks below do not depend on column positions.
    const auto column = [&](const char* header) { return line.at(data.headers.indexOf(QString::fromUtf8(header))); };
    // Quotes are escaped as the merge files escape them.
    EXPECT_EQ(column("NomeTit"), EscapeMergeText(QStringLiteral("Acme \"Quotes\"")));
    // The address is joined with separators, and the parts left empty keep their separators in
    // place.
    EXPECT_EQ(column("EnderTit"), QStringLiteral("Rua A -   -  - "));
    EXPECT_EQ(column("DataLocal"), QStringLiteral("05/03/2013"));
    // The marked guia prints X with its sheet count 2. The unmarked procuração prints a single
    // space in both columns, even though 4 was stored, and a zero total also prints a space.
    EXPECT_EQ(column("D1"), QStringLiteral("X"));
    EXPECT_EQ(column("Fl1"), QStringLiteral("2"));
    EXPECT_EQ(column("D2"), QStringLiteral(" "));
    EXPECT_EQ(column("Fl2"), QStringLiteral(" "));
    EXPECT_EQ(column("TotFl"), QStringLiteral(" "));
    // DataDep was never saved, so it prints as an empty string.
    EXPECT_EQ(column("DataDep"), QString());
}

TEST_F(RequestStoreTest, AFormsTableIsRefilledWholeOrLeftAsItWas)
{
    auto forms = db::Database::open(QDir(folder).filePath(QStringLiteral("Forms.Mdb")), QStringLiteral("forms"), true);
    forms->execute(QStringLiteral("CREATE TABLE FormTeste (Nome TEXT, Fls TEXT)"));
    forms->execute(QStringLiteral("INSERT INTO FormTeste VALUES ('antigo', '1')"));
    PrintData data{{QStringLiteral("Nome"), QStringLiteral("Fls")},
                   {},
                   {{QStringLiteral("D'Ávila"), QStringLiteral("2")}, {QStringLiteral("Beta"), QStringLiteral(" ")}}};
    // The fill replaces the table's old row 'antigo' with the two print lines and returns the
    // number written, here 2.
    EXPECT_EQ(fillFormsTable(*forms, QStringLiteral("FormTeste"), data), 2);
    EXPECT_EQ(forms->scalar(QStringLiteral("SELECT group_concat(Nome, '|') FROM FormTeste")).toString(),
              QStringLiteral("D'Ávila|Beta"));

    // A column the table lacks: nothing of the print stays, the last print's rows do.
    data.headers[1] = QStringLiteral("Folhas");
    // The header Folhas has no column in FormTeste, so the fill throws. The two rows from the
    // previous fill remain, so a failed fill leaves the table as it was.
    EXPECT_THROW(fillFormsTable(*forms, QStringLiteral("FormTeste"), data), db::DbError);
    EXPECT_EQ(forms->scalar(QStringLiteral("SELECT COUNT(*) FROM FormTeste")).toInt(), 2);
}

TEST_F(RequestStoreTest, ATableThatPatentAndDesignWindowsShareIsAlwaysLimitedToTheWindowsKind)
{
    // PatenteDesenho is NOT NULL, so every row the stores add must carry its kind.
    db().execute(QStringLiteral("CREATE TABLE PedidoComum (código_registro INTEGER PRIMARY KEY AUTOINCREMENT, "
                                "Processo TEXT COLLATE JET, Nome TEXT COLLATE JET, Selecionaimp INTEGER NOT NULL "
                                "DEFAULT 0, PatenteDesenho INTEGER NOT NULL)"));
    // Builds the same table description for either kind, differing only in patenteDesenho; the
    // tests use 1 for patents and 0 for designs.
    const auto table = [](int kind) {
        RequestTable t;
        t.name = QStringLiteral("PedidoComum");
        t.keyField = QStringLiteral("código_registro");
        t.identityFields = {QStringLiteral("Processo")};
        t.patenteDesenho = kind;
        t.fields = {{QStringLiteral("Processo")}, {QStringLiteral("Nome")}, {QStringLiteral("Selecionaimp"), FieldKind::YesNo}};
        return t;
    };
    RequestStore patents(db(), table(1));
    RequestStore designs(db(), table(0));
    const QVariantMap request{{QStringLiteral("Processo"), QStringLiteral("PI 0101")},
                              {QStringLiteral("Nome"), QStringLiteral("Acme")},
                              {QStringLiteral("Selecionaimp"), true}};
    EXPECT_EQ(patents.save(request, nullptr).outcome, SaveOutcome::Added);
    // The same identity in the other kind is another request.
    EXPECT_EQ(designs.save(request, nullptr).outcome, SaveOutcome::Added);
    EXPECT_EQ(patents.save(request, nullptr).outcome, SaveOutcome::Changed);
    EXPECT_EQ(rows(QStringLiteral("PedidoComum")), 2);
    // Counts and marked rows are limited to the store's kind too: two rows in the table, but one
    // each.
    EXPECT_EQ(patents.requestCount(), 1);
    EXPECT_EQ(designs.markedRows().size(), 1);
    const auto design = designs.find({QStringLiteral("PI 0101")});
    ASSERT_TRUE(design);
    // The patent store does not see the design row even under its own key and identity.
    EXPECT_FALSE(patents.rowShown(design->value(QStringLiteral("código_registro")), {QStringLiteral("PI 0101")}));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT PatenteDesenho FROM PedidoComum WHERE código_registro = ?"),
                          {design->value(QStringLiteral("código_registro"))})
                  .toInt(),
              0);
}

} // namespace
