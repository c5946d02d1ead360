#pragma once

// A petition window opened as the forms menu opens it (see
// RequestWindowFixture.h), and the forms database it prints into.

#include "RequestWindowFixture.h"

#include "inpi/patent_petitions/PatentPetitionForms.h"
#include "platform/word/MergeDataFile.h"
#include "platform/word/OfficeStandIn.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

#include <functional>
#include <string>

namespace orv::test {

template <class Window> class PetitionWindowTest : public RequestWindowTest<Window> {
protected:
    void openPetition(const QString& formName)
    {
        registerPatentPetitionForms(*this->g);
        this->open(formName);
    }
    std::unique_ptr<db::Database> forms()
    {
        return db::Database::open(this->g->FormsDatabasePath, QStringLiteral("formsCheck"));
    }
    // The rows of a forms-database table, each as its columns joined by "|":
    // of the office's forms database, or of the copy at `database`.
    std::string printedRows(const QString& table, const QStringList& columns, const QString& database = {})
    {
        static int copies = 0;
        auto printed = database.isEmpty()
                           ? forms()
                           : db::Database::open(database, QStringLiteral("formsCopyCheck%1").arg(++copies));
        QSqlQuery q = printed->query(
            QStringLiteral("SELECT %1 FROM [%2] ORDER BY rowid").arg(columns.join(QStringLiteral(", ")), table));
        QStringList lines;
        while (q.next()) {
            QStringList values;
            for (int i = 0; i < columns.size(); ++i)
                values << q.value(i).toString();
            lines << values.join(u'|');
        }
        return lines.join(u'\n').toStdString();
    }
    // Prints the one marked request the test saved, with the stand-in office
    // attaching: the template `model` is given the filled forms table
    // `table` (in the print's own copy of the forms database, under the
    // same name), and no data file `dataFile` is written beside it. The
    // copy's path.
    QString expectPrintAttachesTheFormsTable(const OfficeStandIn& office, const QString& model, const QString& table,
                                             const QString& dataFile, const QString& number)
    {
        this->services.clearMessages();
        this->click(this->w->GerarArquivo);
        EXPECT_EQ(this->services.lastMessage().text,
                  QStringLiteral("Arquivo para Impressão Gerado com sucesso ! \nTotal de registros gravados = 1"));
        const QStringList attached = office.attachedTable();
        EXPECT_EQ(attached.value(0), model);
        EXPECT_EQ(attached.value(2), table);
        EXPECT_NE(attached.value(1), this->g->FormsDatabasePath);
        EXPECT_EQ(QFileInfo(attached.value(1)).fileName(), QFileInfo(this->g->FormsDatabasePath).fileName());
        EXPECT_FALSE(QFile::exists(word::mergeDataFilePath(this->g->programFolder(), dataFile)));
        EXPECT_EQ(printedRows(table, {QStringLiteral("NumProcesso")}), number.toStdString());
        EXPECT_EQ(printedRows(table, {QStringLiteral("NumProcesso")}, attached.value(1)), number.toStdString());
        return attached.value(1);
    }
    // The forms table `table` after a print of the request under `number`,
    // saved by `save` marked, then unmarked: the second print leaves the
    // table empty, so the template cannot print the unmarked request.
    void expectUnmarkedRequestLeavesTheFormsTableEmpty(const QString& table, const QString& number,
                                                       const std::function<void()>& save)
    {
        this->w->SelecRegistro->setValue(1);
        save();
        this->click(this->w->GerarArquivo);
        EXPECT_EQ(printedRows(table, {QStringLiteral("NumProcesso")}), number.toStdString());
        this->w->SelecRegistro->setValue(0);
        save();
        this->services.clearMessages();
        this->click(this->w->GerarArquivo);
        EXPECT_EQ(this->services.lastMessage().text, QStringLiteral("Não existem registros para impressão ! "));
        EXPECT_EQ(this->services.lastMessage().icon, ui::Icon::Exclamation);
        EXPECT_EQ(forms()->scalar(QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(table)).toInt(), 0);
    }
    // A request of the design window under `number`, marked for printing.
    void addDesignRow(const QString& table, const QString& number)
    {
        this->db().execute(QStringLiteral("INSERT INTO [%1] (NumProcesso, Nome, Selecionaimp, PatenteDesenho) "
                                          "VALUES (?, 'Desenho', 1, 1)")
                               .arg(table),
                           {number});
    }
};

} // namespace orv::test
