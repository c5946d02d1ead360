/*
 * Maintains the table of dispatch codes: a code picked in the combo loads into the boxes, where it
 * can be edited and saved or deleted, and a new code can be included. Each code carries two sets
 * of situation, providence, term and checkboxes, set 0 for the office's own processes and set 1
 * for third parties. m_loaded keeps the image of the row loaded; save and delete hand it to the
 * gazette functions, so a row changed by someone else meanwhile is refused and reloaded. m_unsaved
 * compares the boxes with a snapshot taken after each load or clear, and asks to save before the
 * selection moves or the window closes. saveShown saves when a row is loaded and includes when
 * none is.
 */
#include "gazette/frmDespachos.h"

#include "gazette/DispatchCodes.h"
#include "platform/db/Database.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/FormLook.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/MultiLineTextBox.h"
#include "startup/Globals.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

namespace orv {

namespace {

// These titles head the messages, and the first three are also the titles given to the edit-right
// check.
const QString InclusionTitle = QStringLiteral("Inclusão Despachos");
const QString SaveTitle = QStringLiteral("Salvar Alterações");
const QString DeleteTitle = QStringLiteral("Exclusão Despachos");
const QString ClearTitle = QStringLiteral("Limpar Campos");

// The maximum length limits what can be typed: 10 for the code, 70 for the title, 50, 65 and 4 for
// situation, providence and term.
ui::TextBox* newBox(const QString& name, int maxLength, QWidget* parent)
{
    auto* box = new ui::TextBox(name, parent);
    box->setMaxLength(maxLength);
    return box;
}

} // namespace

frmDespachos::frmDespachos(Globals& globals, QWidget* parent)
    : ui::Form(QStringLiteral("frmDespachos"), parent), G(globals)
{
    const ui::FormFrame frame =
        ui::applyDialogLook(this, QStringLiteral("Orvantis -Sistema de Controle de Patentes"),
                            QStringLiteral("Cadastro de Despachos"), QStringLiteral("Escritório"), globals.OfficeName);
    Label1 = frame.heading;
    Escritório = frame.office;
    QStyle* style = QApplication::style();

    auto* layout = new QVBoxLayout(frame.panel);
    auto* top = new QFormLayout;
    layout->addLayout(top);
    auto* selection = new QHBoxLayout;
    Selec_Despacho = new ui::DataCombo(QStringLiteral("Selec_Despacho"), frame.panel);
    Selec_Despacho->setRowSource(&Despachos);
    Selec_Despacho->setListField(QStringLiteral("Código_Despacho"));
    Selec_Despacho->setBoundColumn(QStringLiteral("Código_Despacho"));
    PrevDesp = new ui::RepeatButton(QStringLiteral("PrevDesp"), {}, QStringLiteral("Anterior"), 200, frame.panel);
    PrevDesp->setPicture(style->standardIcon(QStyle::SP_ArrowLeft));
    NextDesp = new ui::RepeatButton(QStringLiteral("NextDesp"), {}, QStringLiteral("Próximo"), 200, frame.panel);
    NextDesp->setPicture(style->standardIcon(QStyle::SP_ArrowRight));
    selection->addWidget(Selec_Despacho, 1);
    selection->addWidget(PrevDesp);
    selection->addWidget(NextDesp);
    top->addRow(QStringLiteral("Selecionar :"), selection);
    Despacho = newBox(QStringLiteral("Despacho"), 10, frame.panel);
    // Focus does not select the code's text when the box is entered.
    Despacho->setSelectAllOnFocus(false);
    top->addRow(QStringLiteral("Cadastrar :"), Despacho);

    auto* dispatchFrame = new QGroupBox(QStringLiteral("Despacho"), frame.panel);
    auto* dispatchForm = new QFormLayout(dispatchFrame);
    Tit_Despacho = newBox(QStringLiteral("Tit_Despacho"), 70, dispatchFrame);
    dispatchForm->addRow(QStringLiteral("Título :"), Tit_Despacho);
    Descrição = new ui::MultiLineTextBox(QStringLiteral("Descrição"), dispatchFrame);
    Descrição->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    dispatchForm->addRow(QStringLiteral("Descrição :"), Descrição);
    layout->addWidget(dispatchFrame);

    auto* sets = new QHBoxLayout;
    auto* own = new QGroupBox(QStringLiteral("Processos Próprios"), frame.panel);
    auto* third = new QGroupBox(QStringLiteral("Processos de Terceiros"), frame.panel);
    // Set 0 is the office's own processes and set 1 third parties'; the suffix "1" names set 1's
    // checkboxes DesatProc1 and AgPag1.
    buildSet(own, 0, DesatProc, AgPag, {});
    buildSet(third, 1, DesatProc1, AgPag1, QStringLiteral("1"));
    sets->addWidget(own);
    sets->addWidget(third);
    layout->addLayout(sets);

    auto* buttons = new QHBoxLayout;
    // Each button shows its caption under the icon and uses it, trimmed, as its hint.
    const auto button = [&](const char* name, const QString& caption, QStyle::StandardPixmap icon) {
        auto* b = new ui::PictureButton(QString::fromUtf8(name), caption, caption.trimmed(), frame.panel);
        b->setPicture(style->standardIcon(icon));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        buttons->addWidget(b);
        return b;
    };
    Incluir = button("Incluir", QStringLiteral("Incluir"), QStyle::SP_FileDialogNewFolder);
    AlterarDados = button("AlterarDados", QStringLiteral("Salvar Dados"), QStyle::SP_DialogSaveButton);
    Excluir = button("Excluir", QStringLiteral("Excluir"), QStyle::SP_TrashIcon);
    Limpar = button("Limpar", QStringLiteral("Limpar"), QStyle::SP_DialogResetButton);
    Sair = button("Sair", QStringLiteral("Sair"), QStyle::SP_DialogCloseButton);
    layout->addLayout(buttons);

    // Leaving the combo and picking from its list both go through selectorLeft; a pick then moves
    // the focus to set 0's situation box.
    connect(Selec_Despacho, &ui::DataCombo::validate, this, [this](bool&) { selectorLeft(); });
    connect(Selec_Despacho, &ui::DataCombo::picked, this, [this] {
        selectorLeft();
        Situação[0]->takeFocus();
    });
    // Enter with a code typed acts as a pick. Delete or Escape binds "0", which unloads no box.
    connect(Selec_Despacho, &ui::DataCombo::keyUp, this, [this](int keyCode, Qt::KeyboardModifiers) {
        if (keyCode == ui::key::Enter && !Selec_Despacho->text().isEmpty()) {
            selectorLeft();
            Situação[0]->takeFocus();
        } else if (keyCode == ui::key::Delete || keyCode == ui::key::Escape) {
            // The boxes keep what they show; a save then asks whether it is
            // an include.
            Selec_Despacho->setBoundText(QStringLiteral("0"));
        }
    });
    connect(PrevDesp, &ui::RepeatButton::step, this, [this] { step(-1); });
    connect(NextDesp, &ui::RepeatButton::step, this, [this] { step(1); });
    connect(Incluir, &QAbstractButton::clicked, this, [this] { Incluir_Click(); });
    connect(AlterarDados, &QAbstractButton::clicked, this, [this] { AlterarDados_Click(); });
    connect(Excluir, &QAbstractButton::clicked, this, [this] { Excluir_Click(); });
    connect(Limpar, &QAbstractButton::clicked, this, [this] { Limpar_Click(); });
    connect(Sair, &QAbstractButton::clicked, this, [this] { unload(); });
    // m_unsaved watches the combo and treats the code box as a key box.
    m_unsaved.setSelector(Selec_Despacho);
    m_unsaved.setKeyBoxes({Despacho});
}

void frmDespachos::buildSet(QWidget* frame, int set, ui::CheckBox*& desat, ui::CheckBox*& agPag,
                            const QString& suffix)
{
    auto* form = new QFormLayout(frame);
    // add registers each box under its set index, so boxes, showCode and LimpaCampos can loop over
    // sets 0 and 1.
    form->addRow(QStringLiteral("Situação :"), Situação.add(set, newBox({}, 50, frame)));
    form->addRow(QStringLiteral("Providência :"), Providência.add(set, newBox({}, 65, frame)));
    ui::TextBox* term = Prazo.add(set, newBox({}, 4, frame));
    form->addRow(QStringLiteral("Prazo (dias) :"), term);
    desat = new ui::CheckBox(QStringLiteral("DesatProc") + suffix, {}, frame);
    form->addRow(QStringLiteral("Desativa Processo :"), desat);
    agPag = new ui::CheckBox(QStringLiteral("AgPag") + suffix, {}, frame);
    form->addRow(QStringLiteral("Agendar Pagamento"), agPag);

    // A term that isGazette's isTermText refuses keeps the focus in its box: cancel stops the
    // leave and the text is selected for retyping.
    connect(term, &ui::TextBox::validate, this, [term](bool& cancel) {
        if (gazette::isTermText(term->text()))
            return;
        ui::msgBox(QStringLiteral("Prazo em dias tem que ser numérico !"), ui::Buttons::Ok, ui::Icon::Critical);
        term->selectAll();
        cancel = true;
    });
}

void frmDespachos::onLoad()
{
    Despachos.setDatabase(G.BackEndDatabase.get());
    Despachos.setRecordSource(QStringLiteral("QryDespachos"));
    // The combo is emptied and the snapshot taken after it, so the empty boxes of a fresh window
    // count as unchanged.
    refreshList();
    Selec_Despacho->setText(QString());
    Escritório->setText(ui::officeNameText(G.OfficeName));
    takeUnchanged();
}

void frmDespachos::onQueryUnload(bool& cancel, ui::UnloadMode mode)
{
    // The program ending asks nothing; closing the window by its Sair or
    // its close box settles the edits first.
    if (mode != ui::UnloadMode::AppEnding && !m_unsaved.settle([this] { return saveShown(); }, SaveTitle))
        cancel = true;
}

void frmDespachos::takeUnchanged()
{
    m_unsaved.take(this);
}

bool frmDespachos::saveShown()
{
    // With a loaded row the shown boxes are a change to it; with none they can only be a new code.
    return m_loaded.isKept() ? AlterarDados_Click() : Incluir_Click();
}

void frmDespachos::selectorLeft()
{
    // While m_unsaved is asking, a second leave of the combo does nothing.
    if (m_unsaved.asking())
        return;
    // A code no row carries replaces nothing on the screen: nothing to ask.
    bool stored = true;
    try {
        // If findDispatch throws, stored keeps true, so loadSelected runs and reports the failure.
        stored = !Selec_Despacho->text().isEmpty()
                 && gazette::findDispatch(*G.BackEndDatabase, Selec_Despacho->text()).has_value();
    } catch (const db::DbError&) {
        // loadSelected tells the failure.
    }
    // loadSelected runs when the code is not stored or when choiceMayShow returns true.
    if (!stored || m_unsaved.choiceMayShow([this] { return saveShown(); }, SaveTitle))
        loadSelected();
}

void frmDespachos::onUnload(bool& cancel)
{
    // cancel is never set: the window closes and the registers menu is shown if it exists.
    Q_UNUSED(cancel)
    // By Sair or the close box alike, the registers menu comes back.
    if (ui::Form* menu = ui::FormRegistry::instance().existing(QStringLiteral("frmMenuCadastros")))
        menu->showModeless();
}

void frmDespachos::refreshList()
{
    try {
        Despachos.refresh();
    } catch (const db::DbError& e) {
        showFailure(e.message(), {});
    }
}

void frmDespachos::showFailure(const QString& message, const QString& title)
{
    ui::msgBox(message, ui::Buttons::Ok, ui::Icon::Critical, title);
}

// A checkbox counts as set only when its value is 1.
gazette::DispatchCode frmDespachos::boxes() const
{
    gazette::DispatchCode code;
    code.Código_Despacho = Despacho->text();
    code.Título_Despacho = Tit_Despacho->text();
    code.descrição_despacho = Descrição->text();
    for (int set = 0; set < 2; ++set) {
        code.situação[set] = Situação[set]->text();
        code.providência[set] = Providência[set]->text();
        code.prazo[set] = Prazo[set]->text();
    }
    code.Desat_Proc = {DesatProc->value() == 1, DesatProc1->value() == 1};
    code.AgendarPagamento = {AgPag->value() == 1, AgPag1->value() == 1};
    return code;
}

// The exact reverse of boxes: what it shows, boxes reads back unchanged.
void frmDespachos::showCode(const gazette::DispatchCode& code)
{
    Despacho->setText(code.Código_Despacho);
    Tit_Despacho->setText(code.Título_Despacho);
    Descrição->setText(code.descrição_despacho);
    for (int set = 0; set < 2; ++set) {
        Situação[set]->setText(code.situação[set]);
        Providência[set]->setText(code.providência[set]);
        Prazo[set]->setText(code.prazo[set]);
    }
    DesatProc->setValue(code.Desat_Proc[0] ? 1 : 0);
    DesatProc1->setValue(code.Desat_Proc[1] ? 1 : 0);
    AgPag->setValue(code.AgendarPagamento[0] ? 1 : 0);
    AgPag1->setValue(code.AgendarPagamento[1] ? 1 : 0);
}

void frmDespachos::loadSelected()
{
    const QString code = Selec_Despacho->text();
    if (code.isEmpty())
        return;
    std::optional<db::RowImage> row;
    try {
        row = gazette::findDispatch(*G.BackEndDatabase, code);
    } catch (const db::DbError& e) {
        showFailure(e.message(), {});
        return;
    }
    // A code no row carries loads nothing: the boxes keep what they show,
    // and save and delete have no row to write.
    if (!row) {
        // Forgetting the row makes a later save an include and makes save and delete refuse.
        m_loaded.forget();
        return;
    }
    // The image is kept before the boxes are filled, and the snapshot is taken after, so the
    // loaded values count as unchanged.
    m_loaded.keep(*row);
    showCode(gazette::dispatchFromRow(*row));
    m_loaded.shown(this);
    takeUnchanged();
}

void frmDespachos::LimpaCampos()
{
    // The loaded row is dropped first, so saveShown after a clear includes.
    m_loaded.forget();
    Selec_Despacho->setText(QString());
    for (QLineEdit* box : {static_cast<QLineEdit*>(Despacho), static_cast<QLineEdit*>(Tit_Despacho)})
        box->clear();
    Descrição->setText(QString());
    for (int set = 0; set < 2; ++set) {
        Situação[set]->clear();
        Providência[set]->clear();
        Prazo[set]->clear();
    }
    for (ui::CheckBox* box : {DesatProc, DesatProc1, AgPag, AgPag1})
        box->setValue(0);
    Selec_Despacho->takeFocus();
    takeUnchanged();
}

// Returns false at the first term of the two sets that fails, with that box focused and selected.
bool frmDespachos::termsAreNumbers()
{
    // Every term typed has passed its box's own check by now
    // (boxesPassTheirChecks). What is left is a term the window did not get
    // from typing, one read from a stored row that holds no number: it is
    // refused here rather than written back as no term.
    for (int set = 0; set < 2; ++set) {
        ui::TextBox* term = Prazo[set];
        if (gazette::isTermText(term->text()))
            continue;
        ui::msgBox(QStringLiteral("Prazo em dias tem que ser numérico !"), ui::Buttons::Ok, ui::Icon::Critical);
        term->takeFocus();
        term->selectAll();
        return false;
    }
    return true;
}

// Returns true only when the row was written, which is what saveShown, and so m_unsaved, learn.
// The order is right, box checks, required code, terms, confirmation and then the write.
bool frmDespachos::Incluir_Click()
{
    if (!G.CheckEditRight(InclusionTitle))
        return false;
    // Boxes left by a way that checks nothing are checked first.
    if (!ui::boxesPassTheirChecks(this))
        return false;
    if (Despacho->text().isEmpty()) {
        ui::msgBox(QStringLiteral("Código do Despacho é obrigatório."), ui::Buttons::Ok, ui::Icon::Exclamation,
                   InclusionTitle);
        Despacho->takeFocus();
        return false;
    }
    if (!termsAreNumbers())
        return false;
    if (ui::msgBox(QStringLiteral("Incluir Despacho?"), ui::Buttons::OkCancel, ui::Icon::None, InclusionTitle)
        != ui::Answer::Ok)
        return false;
    try {
        // Duplicate means the code is already stored; the boxes keep what they show for another
        // code to be typed.
        if (gazette::includeDispatch(*G.BackEndDatabase, boxes()) == gazette::DispatchWrite::Duplicate) {
            ui::msgBox(QStringLiteral("Código de Despacho já existente !"), ui::Buttons::Ok, ui::Icon::Critical,
                       QStringLiteral("ERRO!"));
            Despacho->takeFocus();
            return false;
        }
    } catch (const db::DbError& e) {
        showFailure(e.message(), InclusionTitle);
        return false;
    }
    ui::msgBox(Despacho->text() + QStringLiteral(" foi incluido com sucesso."), ui::Buttons::Ok, ui::Icon::None,
               InclusionTitle);
    // The list is refreshed so the new code can be picked, and the boxes are cleared with a fresh
    // snapshot.
    refreshList();
    LimpaCampos();
    return true;
}

bool frmDespachos::AlterarDados_Click()
{
    if (!ui::boxesPassTheirChecks(this))
        return false;
    const QString selected =
        selectedCode(SaveTitle, QStringLiteral("Isto é uma inclusão? Caso positivo, use botão Incluir."));
    if (selected.isEmpty())
        return false;
    // The code box must match the combo exactly: with "A1" selected and "A2" typed, the save is
    // refused. loadedIs then compares the combo with the loaded row, ignoring case.
    if (selected != Despacho->text()) {
        ui::msgBox(QStringLiteral("Código do Despacho não pode ser alterado!"), ui::Buttons::Ok,
                   ui::Icon::Exclamation, SaveTitle);
        Despacho->takeFocus();
        return false;
    }
    if (!termsAreNumbers())
        return false;
    if (!loadedIs(selected, SaveTitle))
        return false;
    try {
        // Changed means the stored row no longer matches the image loaded; refused is given
        // reloadLoaded, which shows the row as it now stands.
        if (gazette::saveDispatch(*G.BackEndDatabase, m_loaded.image(), boxes()) == gazette::DispatchWrite::Changed) {
            m_loaded.refused(SaveTitle, [this] { reloadLoaded(); });
            return false;
        }
    } catch (const db::DbError& e) {
        showFailure(e.message(), SaveTitle);
        return false;
    }
    ui::msgBox(QStringLiteral("Alterações executadas!"), ui::Buttons::Ok, ui::Icon::None, SaveTitle);
    LimpaCampos();
    return true;
}

void frmDespachos::Excluir_Click()
{
    const QString selected = selectedCode(DeleteTitle, QStringLiteral("Selecionar Despacho a ser excluído."));
    if (selected.isEmpty())
        return;
    db::Database& backEnd = *G.BackEndDatabase;
    // Both refusals, before the question and at the delete, end the same way, by reloading.
    const auto refuse = [this] { m_loaded.refused(DeleteTitle, [this] { reloadLoaded(); }); };
    if (!loadedIs(selected, DeleteTitle))
        return;
    try {
        // The question names the code as loaded; one that changed or went
        // meanwhile is shown as it now is before anyone is asked.
        if (!db::isUnchanged(backEnd, m_loaded.image())) {
            refuse();
            return;
        }
        if (ui::msgBox(QStringLiteral("Exclui Despacho ") + selected + QStringLiteral(" ?"), ui::Buttons::YesNo,
                       ui::Icon::Question, DeleteTitle)
            != ui::Answer::Yes)
            return;
        if (gazette::deleteDispatch(backEnd, m_loaded.image()) == gazette::DispatchWrite::Changed) {
            refuse();
            return;
        }
    } catch (const db::DbError& e) {
        showFailure(e.message(), DeleteTitle);
        return;
    }
    // The list is refreshed before clearing, so the deleted code is gone from the combo.
    refreshList();
    LimpaCampos();
    ui::msgBox(QStringLiteral("Despacho excluído !"), ui::Buttons::Ok, ui::Icon::Exclamation, DeleteTitle);
}

// An empty result means either no edit right or no code selected; the caller stops either way, and
// only the second case shows whenEmpty.
QString frmDespachos::selectedCode(const QString& title, const QString& whenEmpty)
{
    if (!G.CheckEditRight(title))
        return {};
    const QString selected = Selec_Despacho->text();
    if (selected.isEmpty()) {
        ui::msgBox(whenEmpty, ui::Buttons::Ok, ui::Icon::Exclamation, title);
        Selec_Despacho->takeFocus();
    }
    return selected;
}

bool frmDespachos::loadedIs(const QString& selected, const QString& title)
{
    // The selected code must be the one whose row is kept, compared ignoring case; otherwise the
    // code is reported as not stored.
    if (m_loaded.isKept()
        && m_loaded.image().value(QStringLiteral("Código_Despacho")).toString().compare(selected, Qt::CaseInsensitive)
               == 0)
        return true;
    ui::msgBox(QStringLiteral("Despacho ") + selected + QStringLiteral(" não cadastrado !"), ui::Buttons::Ok,
               ui::Icon::Exclamation, title);
    Selec_Despacho->takeFocus();
    return false;
}

void frmDespachos::Limpar_Click()
{
    if (!G.CheckEditRight(ClearTitle))
        return;
    if (ui::msgBox(QStringLiteral("Limpar todos os campos?"), ui::Buttons::OkCancel, ui::Icon::None, ClearTitle)
        == ui::Answer::Ok)
        LimpaCampos();
}

void frmDespachos::reloadLoaded()
{
    // The code of the kept image wins over the combo's text, so the reload follows the row that
    // was loaded even if the combo has moved.
    const QString code = m_loaded.isKept() ? m_loaded.image().value(QStringLiteral("Código_Despacho")).toString()
                                           : Selec_Despacho->text();
    refreshList();
    Selec_Despacho->setBoundText(code);
    // An empty combo text after the refresh clears the boxes; otherwise the code loads again.
    if (Selec_Despacho->text().isEmpty())
        LimpaCampos();
    else
        loadSelected();
}

void frmDespachos::step(int direction)
{
    const QString code = Selec_Despacho->text();
    if (code.isEmpty())
        return;
    std::optional<QString> next;
    try {
        // direction below 0 steps back and any other value steps forward.
        next = gazette::stepDispatch(*G.BackEndDatabase, code, direction < 0 ? db::Step::Previous : db::Step::Next);
    } catch (const db::DbError& e) {
        showFailure(e.message(), {});
        return;
    }
    // With no neighbour, or when m_unsaved does not settle the edits, the selection stays where it
    // is.
    if (!next || !m_unsaved.settle([this] { return saveShown(); }, SaveTitle))
        return;
    Selec_Despacho->setBoundText(*next);
    loadSelected();
}

} // namespace orv
