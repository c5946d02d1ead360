/*
 * Builds the parts the copy and declaration windows share. partyFrame lays out the holder picker
 * and party boxes and registers which holder field fills each box. placeFrame adds the place and
 * date frame, and partyDefaults presets country and date. partyDefaults uses País, which
 * partyFrame sets, so it is valid only after the pages are built.
 */
#include "inpi/copies_declarations/InterestedPartyWindow.h"

#include "inpi/request_forms/RequestBuilder.h"
#include "platform/text/Dates.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/Services.h"

#include <QGridLayout>
#include <QGroupBox>

namespace orv {

QGroupBox* InterestedPartyWindow::partyFrame(inpi::RequestBuilder& make, QWidget* page, const QString& caption,
                                             int emailLimit, bool emailFromHolder)
{
    QGridLayout* g = nullptr;
    QGroupBox* f = make.frame(page, caption, &g);
    make.row(g, 0, QStringLiteral("Titular :"), make.holderPicker(f), 0, 3);
    make.row(g, 1, QStringLiteral("Nome :"),
             Nome = make.textBox(f, QStringLiteral("Nome"), 160, QStringLiteral("Nome")), 0, 3);
    make.row(g, 2, QStringLiteral("CNPJ/CPF :"), make.textBox(f, QStringLiteral("CNPJ"), 14, QStringLiteral("CNPJ")));
    // The e-mail sits beside CNPJ on row 2, and emailLimit lets each window choose its length.
    make.row(g, 2, QStringLiteral("Email :"),
             make.textBox(f, QStringLiteral("Email"), emailLimit, QStringLiteral("Email"), !emailFromHolder), 2);
    make.textBoxes(g, {
        {"Endereço :", "Endereço", 50, "Endereço", 3, 0, 3},
        {"Cidade :", "Cidade", 30, "Cidade", 4},
        {"CEP :", "CEP", 9, "CEP", 4, 2},
    });
    make.row(g, 5, QStringLiteral("UF :"), make.upperBox(f, QStringLiteral("UF"), 2, QStringLiteral("UF")));
    make.row(g, 5, QStringLiteral("País :"),
             País = make.countryPicker(f, QStringLiteral("País"), QStringLiteral("País")), 2);
    make.textBoxes(g, {
        {"Telefone :", "Telefone", 20, "Telefone", 6},
        {"Fax :", "Fax", 20, "Fax", 6, 2},
    });
    // Only columns 1 and 3 take spare width; the other columns keep their natural width.
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    // Holder register field on the left, party box name on the right; each pair is passed to
    // copyFromHolder with the box found by that name.
    const std::pair<const char*, const char*> copied[] = {
        {"Nome_Cliente", "Nome"}, {"CGC", "CNPJ"},  {"Ender_sede", "Endereço"}, {"Cidade_Sede", "Cidade"},
        {"CEP_Sede", "CEP"},      {"UF_Sede", "UF"}, {"Telefone1", "Telefone"}, {"fax1", "Fax"},
    };
    for (const auto& [holderField, box] : copied)
        copyFromHolder({QString::fromUtf8(holderField)}, control<QWidget>(QString::fromUtf8(box)));
    if (emailFromHolder)
        copyFromHolder({QStringLiteral("email1")}, control<QWidget>(QStringLiteral("Email")));
    // The country picker is wired on its own, through País rather than a lookup by name, and from
    // the holder's pais_sede field.
    copyFromHolder({QStringLiteral("pais_sede")}, País);
    return f;
}

QGroupBox* InterestedPartyWindow::placeFrame(inpi::RequestBuilder& make, QWidget* page)
{
    return make.placeAndDateFrame(page, QStringLiteral("Local e Data"));
}

void InterestedPartyWindow::partyDefaults()
{
    País->setBoundText(QStringLiteral("BR"));
    DataLocal->setText(text::formatDate(ui::today()));
}

} // namespace orv
