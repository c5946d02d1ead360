/*
 * Shared helpers for the letter windows. They build controls (bound combos, picture buttons, the
 * model row), open the windows' lists on the back-end, and keep a flag check box from storing a
 * value the code itself set. Letter runs go through runTelling, which puts the run under a
 * progress box and turns its exceptions into message boxes. The word step runs with a TAB data
 * file for list letters and with a comma file for one-record documents. A run is asked for in
 * replaceDataFileAsked first, then runTelling, then openLetterModel, and tellGenerated comes last.
 */
#include "letters/LetterWindow.h"

#include "platform/db/Database.h"
#include "platform/db/RowImage.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/Form.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Services.h"
#include "platform/word/WordStepUi.h"
#include "registers/parties/AuxiliaryWindows.h"
#include "startup/Globals.h"

#include <QApplication>
#include <QFile>
#include <QBoxLayout>
#include <QLabel>
#include <QStyle>

#include <memory>

namespace orv::letters {

QString letterWindowCaption()
{
    return QStringLiteral("Orvantis -Sistema de Controle de Patentes");
}

void showLetterMenu()
{
    // Only a menu already known to the registry is shown again; when none exists, nothing is
    // created and nothing happens.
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
    // One try wraps the whole loop, so the first list that fails stops the lists after it from
    // getting their database and record source.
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
    // Only an invalid date sets cancel; a valid one leaves cancel as the emitter passed it. The
    // box is the connection's context, so the handler goes away with the box.
    QObject::connect(box, &ui::DateBox::validate, box, [box](bool& cancel) {
        if (!box->dateIsValid()) {
            ui::msgBox(QStringLiteral("Data inválida !"), ui::Buttons::Ok, ui::Icon::Critical);
            cancel = true;
        }
    });
}

ui::PictureButton* pictureButton(const char* name, const QString& toolTip, int standardPixmap, QWidget* parent)
{
    auto* b = new ui::PictureButton(QString::fromUtf8(name), {}, toolTip, parent);
    // The int is cast back to QStyle::StandardPixmap, so callers pass QStyle::SP_ values such as
    // SP_FileIcon.
    b->setPicture(QApplication::style()->standardIcon(static_cast<QStyle::StandardPixmap>(standardPixmap)));
    return b;
}

ui::TextBox* lockedBox(const char* name, QWidget* parent)
{
    auto* box = new ui::TextBox(QString::fromUtf8(name), parent);
    box->setReadOnly(true);
    return box;
}

ModelRow addModelRow(QBoxLayout* layout, QWidget* panel)
{
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Nome do Arquivo a ser gravado :"), panel));
    auto* name = new ui::TextBox(QStringLiteral("NomeArq"), panel);
    // Disabled and read-only: the user cannot type a model name here, and only code sets its text.
    name->setEnabled(false);
    name->setReadOnly(true);
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    row->addWidget(name, 1);
    ModelRow model{name,
                   pictureButton("SelecArq", QStringLiteral("Selecionar Arquivo"), QStyle::SP_DialogOpenButton, panel),
                   pictureButton("GravarArquivo", QStringLiteral("Gravar Arquivo"), QStyle::SP_FileIcon, panel)};
    row->addWidget(model.choose);
    row->addWidget(model.generate);
    layout->addLayout(row);
    return model;
}

void setQuietly(ui::CheckBox* box, int value, bool& quiet)
{
    // While quiet is true, a click handler that asks flagClickIgnored stores nothing. quiet is
    // reset as soon as the value is set.
    quiet = true;
    box->setValue(value);
    quiet = false;
}

bool flagClickIgnored(ui::CheckBox* box, const QString& processShown, bool& quiet)
{
    // A change made through setQuietly is never stored.
    if (quiet)
        return true;
    if (!processShown.isEmpty())
        return false;
    // With no process shown, a ticked box is cleared through setQuietly, so the clearing itself is
    // not taken for a user click. For example, the user ticks with no row shown, the value 1 goes
    // back to 0, and the result is true.
    if (box->value() != 0)
        setQuietly(box, 0, quiet);
    return true;
}

std::optional<RunResult> runTelling(const std::function<RunResult(const RunProgress&)>& run, const QString& title)
{
    ui::BusyScope busy;
    // The box lives until runTelling returns; each letter's callback passes text such as "Gravando
    // a carta 3 de 10" to advance, and its bool becomes the run's go-on or stop.
    const std::unique_ptr<ui::ProgressBox> box = ui::progressService().start(title, std::chrono::milliseconds(500));
    try {
        return run([&box](int letter, int letters) {
            return box->advance(QStringLiteral("Gravando a carta %1 de %2").arg(letter).arg(letters));
        });
    } catch (const RunCancelled&) {
    } catch (const word::WordError& e) {
        ui::msgBox(e.message(), ui::Buttons::Ok, ui::Icon::Critical, title);
    } catch (const db::DbError& e) {
        ui::msgBox(e.message(), ui::Buttons::Ok, ui::Icon::Critical, title);
    }
    return std::nullopt;
}

void storeFlagTelling(const std::function<MarkWrite()>& write, ui::DataControl& list, const QVariant& bookmark,
                      const QString& title)
{
    try {
        // A Changed row is told, but the list is read again in both cases. A DbError from the
        // write or the refresh skips the refresh.
        if (write() == MarkWrite::Changed)
            ui::msgBox(db::rowChangedMessage(), ui::Buttons::Ok, ui::Icon::Exclamation, title);
        list.refreshKeeping(bookmark);
    } catch (const db::DbError& e) {
        ui::msgBox(e.message(), ui::Buttons::Ok, ui::Icon::Critical, title);
    }
}

bool replaceDataFileAsked(const QString& path, const QString& title)
{
    if (!QFile::exists(path))
        return true;
    if (ui::msgBox(QStringLiteral("Arquivo já existente ! Pode apagar os dados atuais ?"), ui::Buttons::OkCancel,
                   ui::Icon::None, title) != ui::Answer::Ok)
        return false;
    // The helper tells a failed deletion itself; its result decides whether the run may go on.
    return word::deleteDataFileTelling(path, title);
}

bool openLetterModel(const Globals& g, const QString& dataFilePath, const QString& model, const QString& title)
{
    ui::BusyScope busy;
    word::MergeTemplateRequest request;
    request.dataFilePath = dataFilePath;
    // List letters use a TAB data file and the user's chosen model, where printSingleDocument uses
    // commas and a fixed model file name.
    request.separator = word::Separator::Tab;
    request.chosenModel = model;
    return word::runWordStep(g.IniFilePath, request, title);
}

void tellGenerated(const QString& title)
{
    ui::msgBox(QStringLiteral("Arquivo gerado com sucesso ! "), ui::Buttons::Ok, ui::Icon::Exclamation, title);
}

QString printSingleDocument(const Globals& g, const SingleDocument& document, const QStringList& record)
{
    // The path is returned even when a step fails, so the caller always learns which file was
    // meant.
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
