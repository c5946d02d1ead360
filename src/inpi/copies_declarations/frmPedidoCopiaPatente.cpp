/*
 * Runs a one-screen request for patent copies that is never stored. The user fills in the payment
 * document, the interested party (optionally copied from a holder in Clientes), the language and
 * delivery options and up to four documents. GerarArquivo_Click writes these as a single
 * comma-separated record and hands the file to the Word merge step. columnNames and screenRecord
 * build the header and the record in the same order, so a column added to one must be added to the
 * other at the same place. onLoad points and refreshes the holder and country lists the pickers
 * read.
 */
#include "inpi/copies_declarations/frmPedidoCopiaPatente.h"

#include "inpi/request_forms/PartyLists.h"
#include "platform/db/Database.h"
#include "platform/db/RowImage.h"
#include "platform/text/FieldText.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/FormLook.h"
#include "platform/ui/MessageService.h"
#include "platform/word/MergeDataFile.h"
#include "platform/word/WordStepUi.h"
#include "startup/GeneralFunctions.h"
#include "startup/Globals.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

namespace orv {

namespace {

// Title of every message from the file-writing and Word steps.
const QString PrintTitle = QStringLiteral("Solicitação de Cópia de Patente - CEDIN");
const QString TemplateName = QStringLiteral("PedidoCópiaPatente.dot");

// Returns a titled group box and hands back its grid layout through grid, so the caller can fill
// it straight away.
QGroupBox* frameOf(QWidget* parent, const QString& caption, QGridLayout** grid)
{
    auto* f = new QGroupBox(caption, parent);
    *grid = new QGridLayout(f);
    return f;
}

// Puts the caption at column and the control at column + 1, spanning span columns; with column 2
// and span 1, the control goes into grid column 3.
void labelled(QGridLayout* grid, int row, int column, const QString& caption, QWidget* control, int span = 1)
{
    grid->addWidget(new QLabel(caption, grid->parentWidget()), row, column);
    grid->addWidget(control, row, column + 1, 1, span);
}

// Option states go into the data file as "1" or "0", without escaping.
QString optionMark(const ui::OptionButton* b)
{
    return b->value() ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

// Parses the trimmed text as a Brazilian Portuguese number and rewrites it with two decimals:
// "1234,5" becomes "1.234,50". Text that does not parse, such as "abc", is returned unchanged and
// untrimmed.
QString formatAmountText(const QString& text)
{
    const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    bool ok = false;
    const double value = brazil.toDouble(text.trimmed(), &ok);
    return ok ? brazil.toString(value, 'f', 2) : text;
}

frmPedidoCópiaPatente::frmPedidoCópiaPatente(Globals& globals)
    : ui::Form(QStringLiteral("frmPedidoCópiaPatente")), G(globals)
{
    Titulares.setObjectName(QStringLiteral("Titulares"));
    Paises.setObjectName(QStringLiteral("Paises"));
    const ui::FormFrame look = ui::applyDialogLook(this, QStringLiteral("Orvantis -Sistema de Controle de Patentes"),
                                                   QStringLiteral("Solicitação Cópia de Patente - CEDIN"),
                                                   QStringLiteral("Label12"), G.OfficeName);
    Label12 = look.office;
    auto* outer = new QVBoxLayout(look.panel);
    SSTab1 = new ui::TabControl(QStringLiteral("SSTab1"), look.panel);
    outer->addWidget(SSTab1);
    // The window has a single tab page holding every frame.
    QWidget* page = ui::addTabPages(SSTab1, {QStringLiteral("Tab 0")}).at(0);
    auto* v = new QVBoxLayout(page);

    // Payment document, place and date.
    auto* top = new QHBoxLayout;
    v->addLayout(top);
    QGridLayout* g = nullptr;
    top->addWidget(frameOf(page, QStringLiteral("Dados do Documento de Arrecadação"), &g), 3);
    QWidget* f = g->parentWidget();
    labelled(g, 0, 0, QStringLiteral("Número do Documento (campo nosso número) :"), NumDoc = box(f, QStringLiteral("NumDoc"), 12, true));
    labelled(g, 0, 2, QStringLiteral("Data Pagto :"), DataPagto = new ui::DateBox(QStringLiteral("DataPagto"), f));
    labelled(g, 1, 0, QStringLiteral("Código do Serviço :"), CodServ = box(f, QStringLiteral("CodServ"), 10, true));
    labelled(g, 1, 2, QStringLiteral("Valor pago :"), ValorPago = box(f, QStringLiteral("ValorPago"), 17, true));
    ValorPago->setAlignment(Qt::AlignRight);
    top->addWidget(frameOf(page, QStringLiteral("Local e Data"), &g), 2);
    f = g->parentWidget();
    labelled(g, 0, 0, QStringLiteral("Local :"), Lugar = box(f, QStringLiteral("Lugar"), 30, true));
    labelled(g, 1, 0, QStringLiteral("Data :"), DataLocal = new ui::DateBox(QStringLiteral("DataLocal"), f));
    DataLocal->setAlignment(Qt::AlignCenter);
    for (ui::DateBox* d : {DataPagto, DataLocal})
        d->setMaxLength(10);

    // The interested party; the language and the way of delivery beside it.
    auto* middle = new QHBoxLayout;
    v->addLayout(middle);
    middle->addWidget(frameOf(page, QStringLiteral("Dados do Interessado"), &g), 3);
    f = g->parentWidget();
    Selec_Titular = new ui::DataCombo(QStringLiteral("Selec_Titular"), f);
    Selec_Titular->setRowSource(&Titulares);
    Selec_Titular->setListField(QStringLiteral("Nome_Cliente"));
    Selec_Titular->setBoundColumn(QStringLiteral("Código_Titular"));
    Selec_Titular->setLimitToList(true);
    Selec_Titular->setCaption(QStringLiteral("Titular"));
    labelled(g, 0, 0, QStringLiteral("Titular :"), Selec_Titular, 7);
    labelled(g, 1, 0, QStringLiteral("Nome :"), Nome = box(f, QStringLiteral("Nome"), 160), 7);
    labelled(g, 2, 0, QStringLiteral("CNPJ/CPF :"), box(f, QStringLiteral("CNPJ"), 14), 3);
    labelled(g, 3, 0, QStringLiteral("Endereço :"), box(f, QStringLiteral("Endereço"), 50), 7);
    labelled(g, 4, 0, QStringLiteral("Cidade :"), box(f, QStringLiteral("Cidade"), 30));
    labelled(g, 4, 2, QStringLiteral("CEP :"), box(f, QStringLiteral("CEP"), 9));
    labelled(g, 4, 4, QStringLiteral("UF :"), box(f, QStringLiteral("UF"), 2));
    labelled(g, 4, 6, QStringLiteral("País :"), País = inpi::countryCombo(f, QStringLiteral("País"), &Paises));
    labelled(g, 5, 0, QStringLiteral("Bairro :"), box(f, QStringLiteral("Bairro"), 30));
    labelled(g, 5, 2, QStringLiteral("Telefone :"), box(f, QStringLiteral("Telefone"), 20));
    labelled(g, 5, 4, QStringLiteral("Fax :"), box(f, QStringLiteral("Fax"), 20));
    auto* options = new QVBoxLayout;
    middle->addLayout(options, 1);
    auto* idiomaFrame = new QGroupBox(QStringLiteral("Idioma"), page);
    auto* idiomaLayout = new QVBoxLayout(idiomaFrame);
    const char* const languages[] = {"Português/Inglês", "Outro"};
    for (int i = 0; i < 2; ++i) {
        // Each language button is stored at index 0 or 1 both in Idioma, which screenRecord reads,
        // and in m_idioma.
        auto* b = Idioma.add(i, new ui::OptionButton({}, QString::fromUtf8(languages[i]), idiomaFrame));
        m_idioma.add(b, i);
        idiomaLayout->addWidget(b);
    }
    auto* envioFrame = new QGroupBox(QStringLiteral("Enviar por "), page);
    auto* envioLayout = new QVBoxLayout(envioFrame);
    const char* const ways[] = {"Fax", "Correio", "Portador", "Malote", "Outro"};
    // Five delivery ways, indexed 0 to 4; screenRecord writes one Env column per way in this
    // order.
    for (int i = 0; i < 5; ++i) {
        auto* b = Envio.add(i, new ui::OptionButton({}, QString::fromUtf8(ways[i]), envioFrame));
        m_envio.add(b, i);
        envioLayout->addWidget(b);
    }
    options->addWidget(idiomaFrame);
    options->addWidget(envioFrame);

    // The documents requested: four fixed rows.
    v->addWidget(frameOf(page, QStringLiteral("Documentos Solicitados"), &g));
    f = g->parentWidget();
    const char* const headings[] = {"País", "Número Documento", "Classificação", "Observação"};
    for (int c = 0; c < 4; ++c)
        g->addWidget(new QLabel(QString::fromUtf8(headings[c]), f), 0, c);
    // Four rows of country, document number, classification and observation. Their boxes have no
    // object name, so they are reached only through the Country, Doc, Classific and Observ arrays,
    // never through boxText.
    for (int i = 0; i < 4; ++i) {
        g->addWidget(Country.add(i, inpi::countryCombo(f, {}, &Paises)), i + 1, 0);
        g->addWidget(Doc.add(i, box(f, {}, 30)), i + 1, 1);
        g->addWidget(Classific.add(i, box(f, {}, 50)), i + 1, 2);
        Classific[i]->setAlignment(Qt::AlignCenter);
        g->addWidget(Observ.add(i, box(f, {}, 100)), i + 1, 3);
    }

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    GerarArquivo = new ui::PictureButton(QStringLiteral("GerarArquivo"), QStringLiteral("Gerar Arquivo Impressão"), {},
                                         look.panel);
    Sair = new ui::PictureButton(QStringLiteral("Sair"), QStringLiteral("Sair"), {}, look.panel);
    ui::setCausesValidation(Sair, false);
    for (ui::PictureButton* b : {GerarArquivo, Sair}) {
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        bottom->addWidget(b);
    }
    outer->addLayout(bottom);

    // Checks of the boxes as the focus leaves them.
    connect(NumDoc, &ui::TextBox::validate, this, [this](bool& cancel) {
        // An empty number is accepted. Otherwise the number passes only when CheckDocumentNumber
        // returns 0; a refused number sets cancel and has its text selected.
        if (NumDoc->text().isEmpty() || CheckDocumentNumber(NumDoc->text()) == 0)
            return;
        cancel = true;
        NumDoc->selectAll();
    });
    connect(ValorPago, &ui::TextBox::validate, this, [this](bool&) { formatAmount(); });
    // Key code 13 on a non-empty amount formats it and moves the focus to the holder picker; key
    // codes 46 and 27 clear the amount.
    connect(ValorPago, &ui::TextBox::keyUp, this, [this](int key, Qt::KeyboardModifiers) {
        if (key == 13 && !ValorPago->text().isEmpty()) {
            formatAmount();
            Selec_Titular->takeFocus();
        } else if (key == 46 || key == 27) {
            ValorPago->clear();
        }
    });
    const std::pair<ui::DateBox*, QString> dates[] = {{DataPagto, QStringLiteral("Data de Pagamento inválida !")},
                                                      {DataLocal, QStringLiteral("Data inválida !")}};
    // The binding's values are copied into locals because a C++17 lambda cannot capture structured
    // bindings. Each date check shows its own message and sets cancel when the date is invalid.
    for (const auto& [date, message] : dates) {
        ui::DateBox* d = date;
        const QString text = message;
        connect(d, &ui::DateBox::validate, this, [d, text](bool& cancel) {
            if (d->dateIsValid())
                return;
            ui::msgBox(text, ui::Buttons::Ok, ui::Icon::Critical);
            cancel = true;
        });
    }
    // Uppercases the place when the box is validated with text in it.
    connect(Lugar, &ui::TextBox::validate, this, [this](bool&) {
        if (!Lugar->text().isEmpty())
            Lugar->setText(Lugar->text().toUpper());
    });

    // The holder picker copies the chosen holder into the party's boxes.
    inpi::connectHolderPicker(
        Selec_Titular, this,
        [this] {
            // The first callback also moves the focus to Nome after filling the boxes; the second
            // only fills them.
            BuscaTitular();
            Nome->takeFocus();
        },
        [this] { BuscaTitular(); });

    connect(GerarArquivo, &QAbstractButton::clicked, this, [this] { GerarArquivo_Click(); });
    connect(Sair, &QAbstractButton::clicked, this, [this] { unload(); });
}

// Every text box of this window is made here; selectAll sets whether focus selects its whole text.
ui::TextBox* frmPedidoCópiaPatente::box(QWidget* parent, const QString& name, int limit, bool selectAll)
{
    auto* b = new ui::TextBox(name, parent);
    b->setMaxLength(limit);
    b->setSelectAllOnFocus(selectAll);
    return b;
}

void frmPedidoCópiaPatente::onLoad()
{
    db::Database* back = G.BackEndDatabase.get();
    inpi::pointAtPartyLists(back, Titulares, Paises);
    // A failed refresh is reported, and loading still goes on to set the office name and the
    // default options.
    try {
        Titulares.refresh();
        Paises.refresh();
    } catch (const db::DbError& e) {
        ui::msgBox(e.message(), ui::Buttons::Ok, ui::Icon::Critical);
    }
    Label12->setText(ui::officeNameText(G.OfficeName));
    SSTab1->setTab(0);
    // The defaults are the first language and the first delivery way, Fax.
    Idioma[0]->setValue(true);
    Envio[0]->setValue(true);
}

void frmPedidoCópiaPatente::onUnload(bool& cancel)
{
    // Closing is never cancelled; it shows the frmMenuCartas form again when the registry still
    // has one.
    Q_UNUSED(cancel)
    if (ui::Form* menu = ui::FormRegistry::instance().existing(QStringLiteral("frmMenuCartas")))
        menu->showModeless();
}

void frmPedidoCópiaPatente::formatAmount()
{
    if (!ValorPago->text().isEmpty())
        ValorPago->setText(formatAmountText(ValorPago->text()));
}

void frmPedidoCópiaPatente::BuscaTitular()
{
    // Nothing is copied while the picker is empty or its text matches no list row.
    if (Selec_Titular->text().isEmpty() || Selec_Titular->matchedRow() < 0)
        return;
    const std::optional<db::RowImage> holder =
        db::findRowImage(*G.BackEndDatabase, QStringLiteral("Clientes"), QStringLiteral("Código_Titular = ?"),
                         {Selec_Titular->boundText().toLongLong()});
    if (!holder)
        return;
    // Party box name on the left, Clientes field on the right. Bairro is copied here too, and null
    // fields become empty text.
    const std::pair<const char*, const char*> copied[] = {
        {"Nome", "Nome_Cliente"}, {"CNPJ", "CGC"},     {"Endereço", "Ender_sede"},  {"Cidade", "Cidade_Sede"},
        {"Bairro", "bairro_sede"}, {"CEP", "CEP_Sede"}, {"UF", "UF_Sede"},          {"Telefone", "Telefone1"},
        {"Fax", "fax1"},
    };
    for (const auto& [boxName, holderField] : copied) {
        // A box not found by name is skipped.
        if (auto* b = findChild<ui::TextBox*>(QString::fromUtf8(boxName)))
            b->setText(NullToEmpty(holder->value(QString::fromUtf8(holderField))).toString());
    }
    const QVariant country = holder->value(QStringLiteral("pais_sede"));
    // A null country clears the picker; otherwise the stored code is set as its bound value.
    if (db::isNull(country))
        País->setText(QString());
    else
        País->setBoundText(country.toString());
}

QString frmPedidoCópiaPatente::boxText(const QString& name) const
{
    // Finds a line edit child by object name; when none matches, the result is an empty string.
    if (auto* b = findChild<QLineEdit*>(name))
        return b->text();
    return {};
}

QStringList frmPedidoCópiaPatente::columnNames() const
{
    // Gives 39 headers in all: 16 here, 16 for the four document rows, 5 delivery marks, then
    // place and date. screenRecord must give its values in exactly this order; for example, CPF
    // takes the CNPJ box and Pais takes the country code.
    QStringList names = {QStringLiteral("NumDoc"), QStringLiteral("CodServ"), QStringLiteral("ValorPago"),
                         QStringLiteral("DataPagto"), QStringLiteral("CPF"), QStringLiteral("Nome"),
                         QStringLiteral("Endereço"), QStringLiteral("Bairro"), QStringLiteral("Cidade"),
                         QStringLiteral("UF"), QStringLiteral("Pais"), QStringLiteral("CEP"),
                         QStringLiteral("telefone"), QStringLiteral("Fax"), QStringLiteral("Idioma0"),
                         QStringLiteral("idioma1")};
    for (int i = 0; i < 4; ++i)
        names << QStringLiteral("Pais%1").arg(i) << QStringLiteral("Doc%1").arg(i) << QStringLiteral("Classif%1").arg(i)
              << QStringLiteral("Observ%1").arg(i);
    for (int i = 0; i < 5; ++i)
        names << QStringLiteral("Env%1").arg(i);
    names << QStringLiteral("Local") << QStringLiteral("DataLocal");
    return names;
}

QStringList frmPedidoCópiaPatente::screenRecord() const
{
    // Text values are escaped for the merge file; a picker gives its bound code, or nothing when
    // its text is empty.
    auto text = [this](const char* name) { return EscapeMergeText(boxText(QString::fromUtf8(name))); };
    auto code = [](const ui::DataCombo* picker) {
        return picker->text().isEmpty() ? QString() : EscapeMergeText(picker->boundText());
    };
    QStringList values = {text("NumDoc"), text("CodServ"), text("ValorPago"), text("DataPagto"), text("CNPJ"),
                          text("Nome"),   text("Endereço"), text("Bairro"),  text("Cidade"),    text("UF"),
                          code(País),     text("CEP"),      text("Telefone"), text("Fax"),      optionMark(Idioma[0]),
                          optionMark(Idioma[1])};
    for (int i = 0; i < 4; ++i)
        values << code(Country[i]) << EscapeMergeText(Doc[i]->text()) << EscapeMergeText(Classific[i]->text())
               << EscapeMergeText(Observ[i]->text());
    for (int i = 0; i < 5; ++i)
        values << optionMark(Envio[i]);
    values << text("Lugar") << text("DataLocal");
    return values;
}

void frmPedidoCópiaPatente::GerarArquivo_Click()
{
    const QString path = word::mergeDataFilePath(G.programFolder(), QStringLiteral("PedCopiaPatente.txt"));
    // The previous data file is removed first; if that fails, nothing is written.
    if (!word::deleteDataFileTelling(path, PrintTitle))
        return;
    // Writes the header plus exactly one record, the current screen.
    if (!word::writeDataFileTelling(path, word::Separator::Comma, columnNames(), {screenRecord()}, PrintTitle))
        return;
    word::MergeTemplateRequest request;
    request.separator = word::Separator::Comma;
    request.modelFileName = TemplateName;
    request.dialogTitle = QStringLiteral("Selecione o documento ") + TemplateName;
    request.dataFilePath = path;
    // The success message appears only after deletion, writing and the Word step all succeed.
    if (!word::runWordStep(G.IniFilePath, request, PrintTitle))
        return;
    ui::msgBox(QStringLiteral("Arquivo gerado com sucesso ! "), ui::Buttons::Ok, ui::Icon::Exclamation, PrintTitle);
}

} // namespace orv
