// Every request window's data file read back as the word processor reads
// it: a text holding a double quote, a comma, a semicolon and a line break,
// in every text field, keeps every record at the header's width and every
// value as stored.

#include "OfficeFixture.h"

#include "inpi/copies_declarations/CopiesDeclarationsForms.h"
#include "inpi/design_deposit_petition/DesignDepositPetitionForms.h"
#include "inpi/design_transfer_copies/DesignTransferCopiesForms.h"
#include "inpi/patent_deposit/PatentDepositForms.h"
#include "inpi/patent_petitions/PatentPetitionForms.h"
#include "inpi/request_forms/RequestPrint.h"
#include "inpi/request_forms/RequestWindow.h"
#include "platform/word/MergeDataFile.h"
#include "support/MergeFileRecords.h"

#include <QDate>
#include <QDir>

#include <gtest/gtest.h>

using namespace orv;

namespace {

// Appends a double quote pair, a comma, a semicolon, a CR LF break and an already doubled quote to
// the field name, so each field gets its own value and each value holds every delimiter a merge
// file could split on. For example, "Nome" becomes Nome "aspas", vírgula; ponto e vírgula, a line
// break, then linha "" 2.
QString hostile(const QString& field)
{
    return field + QStringLiteral(" \"aspas\", vírgula; ponto e vírgula\r\nlinha \"\" 2");
}

class RequestDataFilesTest : public test::StartedOfficeTest {};

} // namespace

TEST_F(RequestDataFilesTest, EveryValueComesBackInItsOwnColumn)
{
    // The windows are looked up by name in the form registry below, so every family that owns one
    // of the listed windows is registered first.
    registerCopiesDeclarationsForms(*g);
    registerDesignDepositPetitionForms(*g);
    registerDesignTransferCopiesForms(*g);
    registerPatentDepositForms(*g);
    registerPatentPetitionForms(*g);
    ASSERT_TRUE(QDir(folder).mkpath(QStringLiteral("txt")));

    const char* const windows[] = {
        "frmPedPatenteFQ001",         "frmPedPCTFQ003",          "frmPedPCT2010",
        "frmPedidoDevoluçãoPrazo",    "frmPedidoPetiçãoTransferência", "frmPedidoPetiçãoPatenteFQ002",
        "frmPedResol207Autoriza",     "frmPedResol207Negativa",  "frmPedidoFotocópia2010",
        "frmPedidoDevPrazoDI2010",    "frmPedidoFotocópiaDI2010", "frmPetiçãoTransfDesenho2010",
        "frmPedidoDesenho2010",       "frmPedidoPetiçãoDesenho2010"};
    // Counts only windows that write a data file; the check at the end requires more than five, so
    // the test cannot pass by skipping every window.
    int files = 0;
    for (const char* name : windows) {
        SCOPED_TRACE(name);
        auto* window = ui::FormRegistry::instance().formAs<inpi::RequestWindow>(QString::fromUtf8(name));
        ASSERT_NE(window, nullptr);
        const inpi::RequestWindowSpec& spec = window->spec();
        if (spec.dataFileName.isEmpty())
            continue; // prints into the forms database only
        ++files;

        // A request with every field filled, texts hostile.
        QVariantMap values;
        // Holds the expected text for text-kind fields only, so the final per-column check touches
        // just the columns fed from those fields.
        QMap<QString, QString> texts;
        for (const inpi::RequestField& f : spec.table.fields) {
            switch (f.kind) {
            case inpi::FieldKind::Text:
            case inpi::FieldKind::NullableText:
                texts[f.name] = hostile(f.name);
                values[f.name] = texts[f.name];
                break;
            case inpi::FieldKind::UpperText:
                // An UpperText field is filled with the upper-cased hostile text, so the value
                // read back is compared with that form.
                texts[f.name] = hostile(f.name).toUpper();
                values[f.name] = texts[f.name];
                break;
            case inpi::FieldKind::Date:
                values[f.name] = QDate(2024, 2, 29);
                break;
            case inpi::FieldKind::Number:
            case inpi::FieldKind::NullableNumber:
                // Every YesNo field is set true, and that includes the print mark, which is why
                // exactly one printed line is expected below.
                values[f.name] = 3;
                break;
            case inpi::FieldKind::YesNo:
                values[f.name] = true;
                break;
            case inpi::FieldKind::Country:
                values[f.name] = QStringLiteral("BR");
                break;
            }
        }
        inpi::RequestStore store(*g->BackEndDatabase, spec.table);
        // Saving with no grid row adds the request as a new row.
        store.save(values, nullptr);

        const inpi::PrintData data = inpi::printData(store, spec.printColumns);
        ASSERT_EQ(data.lines.size(), 1);
        const QString path = word::mergeDataFilePath(folder, spec.dataFileName);
        word::writeMergeDataFile(path, word::Separator::Tab, data.headers,
                                 std::vector<QStringList>(data.lines.begin(), data.lines.end()));

        // Both the header and the one request must come back as two records, even though values
        // contain CR LF; a break inside a quoted value must not split the record.
        const std::vector<QStringList> records = test::mergeFileRecords(path, QLatin1Char('\t'));
        ASSERT_EQ(records.size(), 2u);
        EXPECT_EQ(records[0], data.headers);
        ASSERT_EQ(records[1].size(), data.headers.size());
        int checked = 0;
        for (int i = 0; i < data.headers.size(); ++i) {
            // Reading the column by the header index assumes the print columns line up one-to-one
            // with the headers.
            const inpi::PrintColumn& column = spec.printColumns.at(size_t(i));
            // What was written comes back, each doubled quote read as one.
            QString written = data.lines[0][i];
            // The print data already doubles quotes, and the reader turns each pair back into one.
            // The stored text linha "" 2 is written as linha """" 2, and the replace gives back
            // linha "" 2.
            EXPECT_EQ(records[1][i], written.replace(QStringLiteral("\"\""), QStringLiteral("\"")))
                << data.headers[i].toStdString();
            // A text field comes back as stored.
            if (column.kind == inpi::PrintColumn::Kind::Text && texts.contains(column.fields.value(0))) {
                // Compared with the raw stored text, only for Text columns whose first source
                // field was filled with a hostile text.
                EXPECT_EQ(records[1][i], texts[column.fields.value(0)]) << data.headers[i].toStdString();
                ++checked;
            }
        }
        EXPECT_GT(checked, 0);
        // Each window is unloaded after its check, before the next one is looked up.
        window->unload();
    }
    EXPECT_GT(files, 5);
}
