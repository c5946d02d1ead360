#include "letters/LetterWindow.h"

#include "platform/db/Database.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/Form.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Services.h"
#include "platform/word/WordStepUi.h"
#include "registers/parties/AuxiliaryWindows.h"
#include "startup/Globals.h"

#include <QApplication>
#include <QBoxLayout>
#include <QStyle>

namespace orv::letters {

QString letterWindowCaption()
{
    return QStringLiteral("Orvantis -Sistema de Controle de Patentes");
}

void showLetterMenu()
{
    if (ui::Form* menu = ui::FormRegistry::instance().existing(QStringLiteral("frmMenuCartas")))
        menu->showModeless();
}

ui::DataCombo* boundCombo(const QString& name, ui::DataControl* source, const QString& listField,
                          const QString& boundColumn, QWidget* parent)
{
    auto* combo = new ui::DataCombo(name, parent);
    combo->setRowSource(source);
    combo->setListField(listField);
    combo->setBoundColumn(boundColumn);
    return combo;
}

void openLists(const Globals& g, std::initializer_list<std::pair<ui::DataControl*, QString>> lists,
               const QString& title)
{
    try {
        for (const auto& [control, source] : lists) {
            control->setDatabase(g.BackEndDatabase.get());
            control->setRecordSource(source);
            control->refresh();
        }
    } catch (const db::DbError& e) {
        ui::msgBox(e.message(), ui::Buttons::Ok, ui::Icon::Critical, title);
    }
}

PrintButtons addPrintButtons(QBoxLayout* layout, QWidget* panel)
{
    auto* print = new ui::PictureButton(QStringLiteral("GerarArquivo"), QStringLiteral("Gerar Arquivo Impressão"),
                                        QStringLiteral("Gerar Arquivo Impressão"), panel);
    print->setPicture(QApplication::style()->standardIcon(QStyle::SP_FileIcon));
    ui::PictureButton* exit = exitButton(panel);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(print);
    row->addWidget(exit);
    layout->addLayout(row);
    return {print, exit};
}

void refuseInvalidDates(ui::DateBox* box)
{
    QObject::connect(box, &ui::DateBox::validate, box, [box](bool& cancel) {
        if (!box->dateIsValid()) {
            ui::msgBox(QStringLiteral("Data inválida !"), ui::Buttons::Ok, ui::Icon::Critical);
            cancel = true;
        }
    });
}

void tellGenerated(const QString& title)
{
    ui::msgBox(QStringLiteral("Arquivo gerado com sucesso ! "), ui::Buttons::Ok, ui::Icon::Exclamation, title);
}

QString printSingleDocument(const Globals& g, const SingleDocument& document, const QStringList& record)
{
    const QString path = word::mergeDataFilePath(g.programFolder(), document.dataFileName);
    {
        ui::BusyScope busy;
        if (!word::writeDataFileTelling(path, word::Separator::Comma, document.header, {record}, document.title))
            return path;
        word::MergeTemplateRequest request;
        request.dataFilePath = path;
        request.separator = word::Separator::Comma;
        request.modelFileName = document.modelFileName;
        request.dialogTitle = document.dialogTitle;
        if (!word::runWordStep(g.IniFilePath, request, document.title))
            return path;
    }
    tellGenerated(document.title);
    return path;
}

} // namespace orv::letters
