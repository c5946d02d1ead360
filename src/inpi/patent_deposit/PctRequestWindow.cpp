/*
 * Builds the PCT national-phase request window that the FQ003 and 2010 editions share. The
 * constructor turns an Edition into a RequestWindowSpec through pctSpec and keeps the edition's
 * two e-mail limits, which the applicant, inventor and attorney builders read later. The limits
 * are set before a subclass constructor calls build(). Each edition lays out its own pages: it
 * calls buildGeneralPage for the first tab, then buildInventor, buildAttorney and
 * buildPlaceAndDate on its own layouts. Its clearing calls clearSharedDefaults.
 */
#include "inpi/patent_deposit/PctRequestWindow.h"

#include "inpi/request_forms/RequestBuilder.h"
#include "platform/text/Dates.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/MultiLineTextBox.h"
#include "platform/ui/Services.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace orv {

namespace {

// Only the form name, heading, template, table and print columns vary by edition; the tabs,
// titles, questions, required fields, listing and data file are the same for both.
inpi::RequestWindowSpec pctSpec(const QString& formName, const QString& heading, const QString& templateName,
                                inpi::RequestTable table, std::vector<inpi::PrintColumn> printColumns)
{
    const QString title = QStringLiteral("PCT - Entrada na Fase Nacional");
    inpi::RequestWindowSpec s;
    s.formName = formName;
    s.heading = heading;
    s.tabs = {QStringLiteral("Dados Gerais"), QStringLiteral("&Inventor/Procurador"),
              QStringLiteral("&Documentos Anexados")};
    s.table = std::move(table);
    s.saveTitle = title;
    s.deleteTitle = QStringLiteral("PCT - Entrada na fase nacional");
    s.clearTitle = QStringLiteral("Pedido de Depósito de Patente");
    s.saveQuestion = QStringLiteral("Salvar PCT?");
    s.deleteQuestion = QStringLiteral("Exclui Pedido? ");
    // NumPCT, Nome and Título must be filled before saving; only the NumPCT entry sets the third
    // flag.
    s.required = {{QStringLiteral("NumPCT"), QStringLiteral(" Número do Processo não pode ficar em branco ! "), true},
                  {QStringLiteral("Nome"), QStringLiteral(" Nome do Depositante não pode ficar em branco ! ")},
                  {QStringLiteral("Título"), QStringLiteral(" Título da Invenção não pode ficar em branco ! ")}};
    // Saved requests are listed through QryPedPCT by the NumPCT value, under the "Processo"
    // caption.
    s.listByNumber(QStringLiteral("QryPedPCT"), QStringLiteral("NumPCT"), QStringLiteral("     Processo"));
    s.dataFileName = QStringLiteral("PedidoPCT.txt");
    s.templateName = templateName;
    s.printColumns = std::move(printColumns);
    return s;
}

} // namespace

// `e` is const, so its table and print columns are copied into pctSpec's by-value parameters and
// then moved into the spec.
PctRequestWindow::PctRequestWindow(Globals& globals, const Edition& e)
    : RequestWindow(globals, pctSpec(e.formName, e.heading, e.templateName, e.table, e.printColumns)),
      m_emailLimit(e.emailLimit), m_inventorEmailLimit(e.inventorEmailLimit)
{
}

// Fills the first tab's two columns: applicant, nature, PCT number and date, and title on the
// left; three priority rows and the grid on the right.
void PctRequestWindow::buildGeneralPage(inpi::RequestBuilder& make, QWidget* page)
{
    const auto [left, right] = make.twoColumns(page);

    // The e-mail row's length comes from m_emailLimit, which is 35 in both editions.
    left->addWidget(make.applicantFrame(
        page, QStringLiteral("1. Dados do Depositante"),
        {{inpi::HolderName, 1},
         {"Qualificação :", "QualifTit", 30, "QualifTit", "Nome_Divisão", 2},
         {inpi::HolderCnpj, 2, 2},
         // Filled with the district joined, below.
         {"Endereço :", "Endereço", 70, "Endereço", nullptr, 3, 0, 3},
         {inpi::HolderCity, 4}, {inpi::HolderPostalCode, 4, 2}, {inpi::HolderTelephone, 6}, {inpi::HolderFax, 6, 2},
         {inpi::HolderState, 5}, {inpi::HolderCountry, 5, 2},
         {"Email :", "EmailTit", m_emailLimit, "EmailTit", "email1", 7, 0, 1, inpi::PartyBoxKind::KeepCaret}},
        7, 3));
    // Must follow applicantFrame, because the lookup of "Endereço" finds the box that frame has
    // just created; the headquarters address and district go in joined by " - ".
    copyFromHolder({QStringLiteral("Ender_sede"), QStringLiteral("bairro_sede")},
                   control<QWidget>(QStringLiteral("Endereço")), QStringLiteral(" - "));
    left->addWidget(make.natureFrame(page, Natureza, &m_natureza, false));

    // make.frame hands back the frame's grid through `g`, and its parent widget `f` becomes the
    // parent of the boxes put in it.
    QGridLayout* g = nullptr;
    left->addWidget(make.frame(page, QStringLiteral("3. PCT"), &g));
    QWidget* f = g->parentWidget();
    make.row(g, 0, QStringLiteral("Número :"),
             NumPCT = make.textBox(f, QStringLiteral("NumPCT"), 17, QStringLiteral("NumPCT")));
    // Número and Data share row 0 of the PCT frame.
    make.row(g, 0, QStringLiteral("Data :"),
             DataPCT = make.dateBox(f, QStringLiteral("DataPCT"), QStringLiteral("DataPCT"),
                                    QStringLiteral("Data de depósito inválida !")),
             2);

    left->addWidget(make.titleFrame(page, QStringLiteral("4. Título da Invenção ou Modelo de Utilidade")));

    // `g` is reused for the priority frame, whose row 0 carries the three column headings set just
    // below.
    right->addWidget(make.frame(page, QStringLiteral("5. Prioridade Unionista"), &g));
    f = g->parentWidget();
    g->addWidget(new QLabel(QStringLiteral("País"), f), 0, 0);
    g->addWidget(new QLabel(QStringLiteral("Número Depósito"), f), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Data Depósito"), f), 0, 2);
    // Each of the three priorities takes grid row i + 1. Its bound names run 1 to 3, while its
    // array names and Country index run 0 to 2. For example, i = 0 gives row 1, país1, numdep1,
    // datadep1 and array slot 0.
    for (int i = 0; i < 3; ++i) {
        ui::DataCombo* country = Country.add(i, make.countryPicker(f, {}, QStringLiteral("país%1").arg(i + 1)));
        g->addWidget(country, i + 1, 0);
        g->addWidget(
            make.textBox(f, ui::arrayName(QStringLiteral("NumDep"), i), 15, QStringLiteral("numdep%1").arg(i + 1)),
            i + 1, 1);
        ui::DateBox* date =
            make.dateBox(f, {}, QStringLiteral("datadep%1").arg(i + 1), QStringLiteral("Data de depósito inválida !"));
        // The date box is created without an object name and then given its array name, so it can
        // be found like the other array members.
        date->setObjectName(ui::arrayName(QStringLiteral("DataDep"), i));
        g->addWidget(date, i + 1, 2);
        // The lambda captures this iteration's picker by value, so each handler clears only its
        // own country.
        connect(country, &ui::DataCombo::keyUp, this, [country](int key, Qt::KeyboardModifiers) {
            // Either of these two key codes empties the picker, leaving that priority without a
            // country.
            if (key == 46 || key == 27)
                country->setText(QString());
        });
    }
    right->addWidget(make.gridFrame(page));
}

// The inventor frame uses m_inventorEmailLimit; its grid is returned so an edition can add rows,
// as the 2010 edition does at row 5.
QGridLayout* PctRequestWindow::buildInventor(inpi::RequestBuilder& make, QVBoxLayout* layout, QWidget* page)
{
    QGridLayout* g = nullptr;
    layout->addWidget(make.inventorFrame(
        page,
        {155, "Qualific :", "QualifInv", 50, "CNPJ/CPF :", 14, 15, "Email :", m_inventorEmailLimit, "EmailInventor"},
        &g));
    return g;
}

void PctRequestWindow::buildAttorney(inpi::RequestBuilder& make, QVBoxLayout* layout, QWidget* page,
                                     const QString& caption)
{
    // The attorney's e-mail box shares the applicant's limit, m_emailLimit.
    layout->addWidget(make.attorneyFrame(page, caption, {"CNPJ/CPF :", 15, 10, m_emailLimit, false}));
}

void PctRequestWindow::buildPlaceAndDate(inpi::RequestBuilder& make, QVBoxLayout* layout, QWidget* page)
{
    layout->addWidget(make.placeAndDateFrame(page, QStringLiteral("Local e Data")));
}

// Resets the country to BR, selects the first nature option and puts today's formatted date in
// DataLocal.
void PctRequestWindow::clearSharedDefaults()
{
    País->setBoundText(QStringLiteral("BR"));
    Natureza[0]->setValue(true);
    DataLocal->setText(text::formatDate(ui::today()));
}

} // namespace orv
