/*
 * Builds the window for a petition on the transfer, or the change of name or address, of a patent
 * or registration. It sits on PetitionWindow, with a setup plus a RequestWindowSpec that carries
 * the delete messages. The first tab holds the process reference, the two party blocks made by
 * partyFrame (block 0 the interested party, block 1 the assignor) and the nature and request
 * choices. The second tab holds the title, place and date, attorney and six attached documents
 * with their sheet counts. A process pick runs BuscaProcesso, which fills the reference and title
 * and, through BuscaTitular(0), the interested party. fieldsNotWritten and requestShown keep the
 * counts of unmarked documents out of a save and out of view.
 */
#include "inpi/patent_petitions/frmPedidoPeticaoTransferencia.h"

#include "inpi/patent_petitions/PetitionRequests.h"
#include "inpi/request_forms/RequestBuilder.h"
#include "inpi/request_forms/RequestSheets.h"
#include "inpi/patent_petitions/ProcessPicker.h"
#include "platform/db/Database.h"
#include "platform/db/RowImage.h"
#include "platform/text/Dates.h"
#include "platform/text/FieldText.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/MultiLineTextBox.h"
#include "platform/ui/Services.h"
#include "startup/Globals.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace orv {

namespace {

// No IsPatente filter, so every number in the table is offered, designs included; BuscaProcesso
// takes data only for numbers that patentProcess finds.
const QString TransferProcessList =
    QStringLiteral("SELECT Num_Patente_Desenho FROM PatentesDesenhos ORDER BY Num_Patente_Desenho");

inpi::PetitionWindowSetup transferSetup()
{
    return {QStringLiteral("frmPedidoPetiçãoTransferência"),
            QStringLiteral("Petição - Transferência/Alteração de Nome ou Endereço"),
            {QStringLiteral("Dados Gerais"), QStringLiteral("&Documentos Anexados")},
            inpi::transferTable(),
            QStringLiteral("Petição Transferência/Alteração de Nome ou Endereço"),
            QStringLiteral("Salvar Petição?"),
            QStringLiteral("FormPetiçãoTransferência"),
            QStringLiteral("PetiçãoNome.dot"),
            inpi::transferPrintColumns()};
}

// Only the delete question, the deleted message and countCheck are set; every other member keeps
// its default.
inpi::RequestWindowSpec transferDepartures()
{
    inpi::RequestWindowSpec s;
    s.deleteQuestion = QStringLiteral("Exclui Petição? ");
    s.deletedMessage = QStringLiteral("Petição excluída com sucesso !");
    s.countCheck = false;
    return s;
}

// Both partyFrame and BuscaTitular derive a block's box names here, so a box made for a block is
// found again under the same name.
QString boxName(const char* name, int block)
{
    return ui::arrayName(QString::fromUtf8(name), block);
}

} // namespace

frmPedidoPetiçãoTransferência::frmPedidoPetiçãoTransferência(Globals& globals)
    : PetitionWindow(globals, transferSetup(), transferDepartures())
{
    Patentes.setObjectName(QStringLiteral("Patentes"));
    build();
}

QGroupBox* frmPedidoPetiçãoTransferência::partyFrame(inpi::RequestBuilder& make, QWidget* page, int block)
{
    // Block 0 is the interested party, block 1 the assignor; their fields.
    struct Field {
        const char* box;
        const char* caption;
        int limit;
        const char* fields[2];
    };
    // Each row gives the box name, caption, length limit and the bound field for block 0 and block
    // 1; for example, block 1's address is bound to EnderCedente.
    static const Field fields[] = {{"CNPJ", "CNPJ/CPF :", 14, {"CNPJ", "CNPJcedente"}},
                                   {"Endereço", "Endereço :", 50, {"Endereço", "EnderCedente"}},
                                   {"Cidade", "Cidade :", 30, {"Cidade", "CidadeCedente"}},
                                   {"CEP", "CEP :", 9, {"CEP", "CEPCedente"}},
                                   {"Telefone", "Telefone :", 20, {"Telefone", "TelefCedente"}},
                                   {"Fax", "Fax :", 20, {"Fax", "faxCedente"}}};
    QGridLayout* g = nullptr;
    QGroupBox* box =
        make.frame(page, block == 0 ? QStringLiteral("Dados do Interessado") : QStringLiteral("Dados do Cedente"), &g);
    QWidget* f = g->parentWidget();
    // Each block's holder picker runs BuscaTitular with its own block, so picking an assignor
    // fills only block 1's boxes.
    make.row(g, 0, QStringLiteral("Titular :"),
             SelecTitular.add(block,
                              make.holderPickerFor(
                                  f, {}, [this, block] { BuscaTitular(block); }, boxName("Nome", block))),
             0, 3);
    make.row(
        g, 1, QStringLiteral("Nome :"),
        Nome.add(block, make.textBox(f, {}, 160, block == 0 ? QStringLiteral("Nome") : QStringLiteral("NomeCedente"))),
        0, 3);
    int line = 2;
    // Only the interested party has a Qualificação row, which pushes block 0's remaining rows down
    // by one.
    if (block == 0)
        make.row(g, line++, QStringLiteral("Qualificação :"),
                 make.textBox(f, QStringLiteral("Qualificação"), 60, QStringLiteral("Qualificação")), 0, 3);
    for (int i = 0; i < 6; ++i) {
        const Field& fd = fields[i];
        make.row(g, line + i / 2, QString::fromUtf8(fd.caption),
                 make.textBox(f, boxName(fd.box, block), fd.limit, QString::fromUtf8(fd.fields[block])), (i % 2) * 2);
    }
    line += 3;
    make.row(g, line, QStringLiteral("UF :"),
        make.upperBox(f, boxName("UF", block), 2, block == 0 ? QStringLiteral("UF") : QStringLiteral("UFCedente")));
    make.row(
        g, line, QStringLiteral("País :"),
        País.add(block, make.countryPicker(f, {}, block == 0 ? QStringLiteral("País") : QStringLiteral("PaísCedente"))),
        2);
    return box;
}

void frmPedidoPetiçãoTransferência::buildPages(const std::vector<QWidget*>& pages)
{
    inpi::RequestBuilder make(*this);
    inpi::SheetBuilder sheets(*this);

    // ---- Dados Gerais
    QWidget* page = pages[0];
    // Three columns keep the window within a small screen: the requests and
    // the process, then both parties, then the petition's choices.
    auto* columns = new QHBoxLayout(page);
    auto* v = new QVBoxLayout;
    auto* partyColumn = new QVBoxLayout;
    auto* choices = new QVBoxLayout;
    columns->addLayout(v);
    columns->addLayout(partyColumn);
    columns->addLayout(choices);
    v->addWidget(make.gridFrame(page));
    QGridLayout* g = nullptr;
    v->addWidget(make.frame(page, QStringLiteral("Referência"), &g));
    QWidget* f = g->parentWidget();
    // The reference rows are laid from grid row 0 and bound to the Patentes list; the Pedido and
    // Patente options go below them in row 3, column 1.
    const auto reference = make.processReferenceRows(g, 0, &Patentes);
    Processo = reference.picker;
    NumProcesso = reference.number;
    DataDepósito = reference.filing;
    auto* refRow = new QHBoxLayout;
    refRow->addWidget(
        Ref.add(0, make.optionButton(f, &m_ref, 0, {}, QStringLiteral("Pedido"), QStringLiteral("pedido"))));
    refRow->addWidget(Ref.add(
        1, make.optionButton(f, &m_ref, 1, {}, QStringLiteral("Patente ou Registro"), QStringLiteral("Patente"))));
    g->addLayout(refRow, 3, 1);

    v->addStretch();
    partyColumn->addWidget(partyFrame(make, page, 0));
    partyColumn->addWidget(partyFrame(make, page, 1));
    partyColumn->addStretch();
    // The shared Selec_Titular member is pointed at block 0's picker, the interested party's.
    Selec_Titular = SelecTitular[0];

    auto* natureFrame = new QGroupBox(QStringLiteral("Natureza"), page);
    auto* natureLayout = new QVBoxLayout(natureFrame);
    const char* const natures[][2] = {{"Invenção", "invenção"},
                                      {"Certificado de Adição", "certificadoadição"},
                                      {"Modelo de Utilidade", "modeloutilidade"},
                                      {"Reg. Desenho Industrial", "registrodesenho"},
                                      {"MI/DI (Lei 5.772/71)", "midi"}};
    // The five natures share m_natureza, so only one is marked at a time; option 0, Invenção, is
    // the default.
    for (int i = 0; i < 5; ++i)
        natureLayout->addWidget(Natureza.add(i, make.optionButton(natureFrame, &m_natureza, i, {},
                                                             QString::fromUtf8(natures[i][0]),
                                                             QString::fromUtf8(natures[i][1]))));
    choices->addWidget(natureFrame);
    choices->addWidget(make.transferRequestFrame(page, Requer, &m_requer));
    choices->addStretch();

    ui::DataCombo* processPicker = Processo;
    // patentsOnly keeps its default of false, matching the unfiltered list loaded into Patentes.
    inpi::wireProcessPicker(processPicker, {G.BackEndDatabase.get(), &G.TypeAheadBuffer, [this] { BuscaProcesso(); },
                                            NumProcesso});

    // ---- Documentos Anexados
    page = pages[1];
    v = new QVBoxLayout(page);
    v->addWidget(make.frame(page, QStringLiteral("Título"), &g));
    f = g->parentWidget();
    g->addWidget(Título = make.linesBox(f, QStringLiteral("Título"), QStringLiteral("Título")), 0, 0);

    auto* middle = new QHBoxLayout;
    middle->addWidget(make.placeAndDateFrame(page, QStringLiteral("Local e Data"), true));
    middle->addWidget(make.frame(page, QStringLiteral("Dados do Procurador"), &g), 2);
    f = g->parentWidget();
    make.textBoxes(g,
                   {{"Nome :", "NomeProc", 160, "NomeProc", 0, 0, 3},
                    {"CPF :", "CPFProc", 14, "CPFProc", 1},
                    {"Endereço :", "EnderProc", 84, "EnderProc", 2, 0, 3},
                    {"Telefone :", "TelefProc", 20, "TelefProc", 3}});
    make.row(g, 3, QStringLiteral("CEP :"),
             make.textBox(f, QStringLiteral("CEPProc"), 10, QStringLiteral("CEPProc"), false), 2);
    v->addLayout(middle);

    v->addWidget(make.frame(page, QStringLiteral("Documentos Anexados"), &g));
    f = g->parentWidget();
    // Made before the loop because document 6's row takes it as its further box. It is then placed
    // in row 5, column 3, since each document is laid on row n - 1.
    I6Outros = make.textBox(f, QStringLiteral("I6Outros"), 28, QStringLiteral("I6Outros"), false);
    const char* const captions[] = {"Guia de Recolhimento",
                                    "Documento de Alteração de Nome ou de Sede",
                                    "Patente/ Certif Adição/ Reg. Desenho Industrial",
                                    "Procuração",
                                    "Documento de Cessão e/ou Transferência",
                                    "Outros (especificar)"};
    for (int n = 1; n <= 6; ++n) {
        sheets.document(g, n - 1, n, QString::fromUtf8(captions[n - 1]), QStringLiteral("Documento%1").arg(n),
                        QStringLiteral("Fls%1").arg(n), n == 6 ? I6Outros : nullptr);
        // At most two characters, so a document counts up to 99 sheets.
        Fls[n]->setMaxLength(2);
    }
    g->addWidget(I6Outros, 5, 3);
    // What the other document is goes with its mark.
    connect(Documento[6], &ui::CheckBox::clickEvent, this, [this] {
        if (Documento[6]->value() == 0)
            I6Outros->clear();
    });
    // Row 6 follows the six document rows, 0 to 5.
    g->addWidget(new QLabel(QStringLiteral("Total de Folhas anexadas :"), f), 6, 0, Qt::AlignRight);
    g->addWidget(sheets.totalBox(f, QStringLiteral("TotFls")), 6, 1);
    sheets.keepDocumentPlaces();
}

void frmPedidoPetiçãoTransferência::setUpAtLoad()
{
    // The list needs its database and query before refresh. A failure is reported, and the
    // defaults below are still put.
    Patentes.setDatabase(G.BackEndDatabase.get());
    Patentes.setRecordSource(TransferProcessList);
    try {
        Patentes.refresh();
    } catch (const db::DbError& e) {
        ui::msgBox(e.message(), ui::Buttons::Ok, ui::Icon::Critical);
    }
    // Both blocks start in Brazil, with the nature Invenção, the reference Pedido and the first
    // request option marked.
    País[0]->setBoundText(QStringLiteral("BR"));
    País[1]->setBoundText(QStringLiteral("BR"));
    Natureza[0]->setValue(true);
    Ref[0]->setValue(true);
    Requer[0]->setValue(true);
}

void frmPedidoPetiçãoTransferência::clearDefaults()
{
    Ref[0]->setValue(true);
    // Only the assignor's picker text is emptied here.
    SelecTitular[1]->setText(QString());
    País[0]->setBoundText(QStringLiteral("BR"));
    País[1]->setBoundText(QStringLiteral("BR"));
    Natureza[0]->setValue(true);
    Requer[0]->setValue(true);
    DataLocal->setText(text::formatDate(ui::today()));
}

bool frmPedidoPetiçãoTransferência::extraSaveChecks()
{
    // The checks run in this order: nature, interested party's name, assignor's name, then title.
    // The first one that fails ends the save, with its message and the box concerned.
    if (!natureChecked())
        return false;
    if (Nome[0]->text().isEmpty())
        return refuse(QStringLiteral(" Nome do Interessado não pode ficar em branco ! "), Nome[0]);
    if (Nome[1]->text().isEmpty())
        return refuse(QStringLiteral(" Nome do Cedente não pode ficar em branco ! "), Nome[1]);
    if (Título->text().isEmpty())
        return refuse(QStringLiteral(" Título da Invenção não pode ficar em branco ! "), Título);
    return true;
}

QStringList frmPedidoPetiçãoTransferência::fieldsNotWritten() const
{
    // The count of a document not attached keeps what an earlier save wrote.
    QStringList kept;
    // For example, with document 3 unmarked, Fls3 is left out of what is written.
    for (int n = 1; n <= 6; ++n)
        if (Documento[n]->value() == 0)
            kept << QStringLiteral("Fls%1").arg(n);
    return kept;
}

void frmPedidoPetiçãoTransferência::requestShown(const db::RowImage& row)
{
    // The loaded row is not read; the marks already shown decide which counts are emptied.
    Q_UNUSED(row)
    // The count of a document not attached is not shown, nor counted.
    for (int n = 1; n <= 6; ++n)
        if (Documento[n]->value() == 0)
            Fls[n]->clear();
}

void frmPedidoPetiçãoTransferência::BuscaTitular(int block)
{
    ui::DataCombo* picker = SelecTitular[block];
    // An empty picker, or text that matched no row of its list, leaves the block as it was.
    if (picker->text().isEmpty() || picker->matchedRow() < 0)
        return;
    std::optional<db::RowImage> holder;
    try {
        // The holder is looked up by the picker's bound text read as an integer code; text that is
        // not a number converts to 0.
        holder = db::findRowImage(*G.BackEndDatabase, QStringLiteral("Clientes"), QStringLiteral("Código_Titular = ?"),
                                  {picker->boundText().toLongLong()});
    } catch (const db::DbError& e) {
        ui::msgBox(e.message(), ui::Buttons::Ok, ui::Icon::Critical);
        return;
    }
    if (!holder)
        return; // a holder gone meanwhile leaves the block as it was
    for (const inpi::HolderCopy& c : inpi::holderBlockCopies()) {
        const QVariant value = holder->value(QString::fromUtf8(c.holderField));
        // Each copied field's box is found by its block's name. A box that is not found, or is of
        // another type, is passed over, since qobject_cast of a null pointer gives null.
        QWidget* box = findChild<QWidget*>(boxName(c.box, block));
        if (auto* combo = qobject_cast<ui::DataCombo*>(box)) {
            // A null field empties the combo's text instead of binding a value to it.
            if (db::isNull(value))
                combo->setText(QString());
            else
                combo->setBoundText(value.toString());
        } else if (auto* text = qobject_cast<QLineEdit*>(box)) {
            text->setText(NullToEmpty(value).toString());
        }
    }
}

void frmPedidoPetiçãoTransferência::BuscaProcesso()
{
    const QString number = Processo->text();
    if (number.isEmpty())
        return;
    std::optional<inpi::PatentProcess> process;
    try {
        // Only the process lookup is guarded here; the holder lookup happens inside BuscaTitular,
        // which reports its own errors.
        process = inpi::patentProcess(*G.BackEndDatabase, number);
    } catch (const db::DbError& e) {
        ui::msgBox(e.message(), ui::Buttons::Ok, ui::Icon::Critical);
        return;
    }
    if (!process)
        return; // a design, contract or program number: nothing to take
    NumProcesso->setText(number);
    DataDepósito->setText(process->deposit.isValid() ? text::formatDate(process->deposit) : QString());
    Ref[process->application ? 0 : 1]->setValue(true);
    if (process->holder != 0) {
        // The holder code is bound into the interested party's picker, and BuscaTitular(0) fills
        // block 0 from it. If the picker then has no matched row, BuscaTitular stops and the boxes
        // stay as they are.
        SelecTitular[0]->setBoundText(QString::number(process->holder));
        BuscaTitular(0);
    }
    // The title is set whenever a process was found, with or without a holder.
    Título->setText(process->title);
}

} // namespace orv
