/*
 * Shows the office's own items of the issue read, one at a time, in a window built either for
 * patents and designs or for contracts and programs. The constructor picks the keyed list of items
 * for its kind and lays out read-only boxes, adding PropTerc only for patents and designs. onLoad
 * shows the first item and the total, or a "none published" text with the issue number and date
 * taken from Revista's first row. The arrow buttons call step, which asks the list for the
 * neighbour of the shown OrdemProc and hands that row to MostraProcesso, so the OrdemProc box is
 * the only record of where the window stands.
 */
#include "gazette/OfficeItemsBrowser.h"

#include "gazette/BrowserParts.h"
#include "gazette/GazetteLists.h"
#include "platform/db/Database.h"
#include "platform/text/FieldText.h"
#include "platform/ui/FormLook.h"
#include "platform/ui/MultiLineTextBox.h"
#include "startup/Globals.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSqlQuery>
#include <QStyle>
#include <QVBoxLayout>

namespace orv {

// m_items is fixed here by kind; onLoad, MostraProcesso's callers and step all read through this
// one list.
OfficeItemsBrowser::OfficeItemsBrowser(Globals& globals, const QString& formName, Kind kind, QWidget* parent)
    : ui::Form(formName, parent), G(globals), m_kind(kind),
      m_items(kind == Kind::Contracts ? gazette::officeContractItems() : gazette::officeProcessItems())
{
    const bool contracts = kind == Kind::Contracts;
    const ui::FormFrame frame = ui::applyDialogLook(
        this, QStringLiteral("ORVANTIS -Sistema de Controle de Patentes"),
        contracts ? QStringLiteral("Meus Contratos/Programas de Computador Publicados")
                  : QStringLiteral("Minhas Patentes/Desenhos Publicadas"),
        QStringLiteral("Label12"), globals.OfficeName);
    Label1 = frame.heading;
    Label12 = frame.office;
    QWidget* panel = frame.panel;
    // Each read-only box is named after the field it shows and is parented to the frame's panel.
    const auto box = [panel](const char* name) { return gazette::readOnlyBox(QString::fromUtf8(name), panel); };

    auto* layout = new QVBoxLayout(panel);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    const gazette::IssueBoxes issue =
        gazette::addIssueRow(form, panel,
                             contracts ? QStringLiteral("Contratos/Programas Publicados :")
                                       : QStringLiteral("Patentes/Desenhos Publicados :"));
    NumRevista = issue.number;
    DataRevista = issue.date;
    // This caption is only a starting text: for patents and designs MostraProcesso rewrites it for
    // each row shown.
    tipo = new QLabel(contracts ? QStringLiteral("Número do Processo :") : QStringLiteral("Patente :"), panel);
    tipo->setObjectName(QStringLiteral("tipo"));
    // Room for the longer of the captions it takes.
    tipo->setMinimumWidth(tipo->fontMetrics().horizontalAdvance(QStringLiteral("Desenho Industrial :")));
    auto* process = new QHBoxLayout;
    Patente = box("Patente");
    process->addWidget(Patente, 1);
    QStyle* style = QApplication::style();
    PrevProc = new ui::PictureButton(QStringLiteral("PrevProc"), {}, {}, panel);
    PrevProc->setPicture(style->standardIcon(QStyle::SP_ArrowLeft));
    NextProc = new ui::PictureButton(QStringLiteral("NextProc"), {}, {}, panel);
    NextProc->setPicture(style->standardIcon(QStyle::SP_ArrowRight));
    process->addWidget(PrevProc);
    process->addWidget(NextProc);
    form->addRow(tipo, process);
    OrdemProc = box("OrdemProc");
    form->addRow(QStringLiteral("Ordem de Publicação :"), OrdemProc);
    auto* type = new QHBoxLayout;
    TipoProc = box("TipoProc");
    type->addWidget(TipoProc);
    // For contracts PropTerc stays nullptr; MostraProcesso returns for contracts before it reaches
    // PropTerc.
    if (!contracts) {
        PropTerc = box("PropTerc");
        type->addWidget(PropTerc);
    }
    form->addRow(contracts ? QStringLiteral("Tipo Processo") : QStringLiteral("Tipo de Processo :"), type);
    // The last argument is true only for patents and designs.
    const gazette::ItemBoxes item = gazette::addItemBoxes(form, panel, !contracts);
    Despacho = item.Despacho;
    Titular = item.Titular;
    Procurador = item.Procurador;
    Depósito = item.Depósito;
    Publicação = item.Publicação;
    Concessão = item.Concessão;
    texto = item.texto;
    TotPub = box("TotPub");
    form->addRow(contracts ? QStringLiteral("Total de Contratos/Programas Publicados :")
                           : QStringLiteral("Total de Patentes/Desenhos Publicados :"),
                 TotPub);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    gazette::addExitButton(buttons, this, panel);
    layout->addLayout(buttons);

    // step(false) goes to the previous item and step(true) to the next.
    connect(PrevProc, &QAbstractButton::clicked, this, [this] { step(false); });
    connect(NextProc, &QAbstractButton::clicked, this, [this] { step(true); });
}

void OfficeItemsBrowser::onLoad()
{
    db::Database& db = *G.BackEndDatabase;
    Label12->setText(ui::officeNameText(G.OfficeName));
    try {
        // An empty result means the list holds no item. The total counts every row of the list's
        // source, not only the row shown.
        if (const std::optional<db::RowImage> first = gazette::firstItem(db, m_items)) {
            TotPub->setText(QString::number(gazette::rowCount(db, m_items.source)));
            MostraProcesso(*first);
            return;
        }
        // With no item, TotPub is set to 0, so step returns at once and the arrows do nothing.
        texto->setText(m_kind == Kind::Contracts
                           ? QStringLiteral("Não foi publicado nenhum Contrato/Programa de Computador nesta edição !")
                           : QStringLiteral("Não foi publicado nenhuma Patente/Desenho Industrial nesta edição !"));
        TotPub->setText(QStringLiteral("0"));
        // No item row is there to carry the issue number and date, so they come from the first
        // Revista row by rowid; with no Revista row both boxes keep their text.
        QSqlQuery issue =
            db.query(QStringLiteral("SELECT NumRevista, DataRevista FROM Revista ORDER BY rowid LIMIT 1"));
        if (issue.next()) {
            NumRevista->setText(issue.value(0).toString());
            DataRevista->setText(FormatDateText(issue.value(1)));
        }
    } catch (const db::DbError& e) {
        gazette::showFailure(e.message());
    }
}

// cancel is never set, so the window always closes and the gazette menu comes back.
void OfficeItemsBrowser::onUnload(bool& cancel)
{
    Q_UNUSED(cancel)
    gazette::showGazetteMenu();
}

void OfficeItemsBrowser::MostraProcesso(const db::RowImage& row)
{
    // Patente must be filled before the lookup further down, which reads the number back from this
    // box.
    Patente->setText(gazette::fieldText(row, QStringLiteral("Pat_Ped")));
    OrdemProc->setText(gazette::fieldText(row, QStringLiteral("OrdemProc")));
    NumRevista->setText(gazette::fieldText(row, QStringLiteral("NumRevista")));
    DataRevista->setText(FormatDateText(row.value(QStringLiteral("DataRevista"))));
    gazette::showItem({Despacho, Titular, Procurador, Depósito, Publicação, Concessão, texto}, row);
    if (m_kind == Kind::Contracts) {
        TipoProc->setText(gazette::fieldText(row, QStringLiteral("TipoProc")));
        return;
    }
    // A nonzero IsPatente shows the caption "Patente :"; 0 shows "Desenho Industrial :".
    const bool isPatent = row.value(QStringLiteral("IsPatente")).toInt() != 0;
    tipo->setText(isPatent ? QStringLiteral("Patente :") : QStringLiteral("Desenho Industrial :"));
    gazette::RegisterKind kind;
    try {
        // The process kind is looked up by the number now shown in Patente and by whether the row
        // is a patent.
        kind = gazette::officeProcessKind(*G.BackEndDatabase, Patente->text(), isPatent);
    } catch (const db::DbError& e) {
        gazette::showFailure(e.message());
    }
    TipoProc->setText(kind.TipoProc);
    PropTerc->setText(kind.PropTerc);
}

void OfficeItemsBrowser::step(bool forward)
{
    // No item, or no position to step from: nothing is done.
    if (TotPub->text().toInt() == 0 || OrdemProc->text().isEmpty())
        return;
    try {
        // The shown OrdemProc is the position. At either end of the list stepItem gives nothing
        // and the item shown stays.
        if (const std::optional<db::RowImage> row = gazette::stepItem(
                *G.BackEndDatabase, m_items, OrdemProc->text().toInt(), forward ? db::Step::Next : db::Step::Previous))
            MostraProcesso(*row);
    } catch (const db::DbError& e) {
        gazette::showFailure(e.message());
    }
}

} // namespace orv
