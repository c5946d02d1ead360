#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Form.h"
#include "reports/Listings.h"

class QGroupBox;
class QLabel;

namespace orv {

class Globals;

namespace ui {
class DataCombo;
} // namespace ui

// The listings dialog: the processes or the progress of one party or one
// process, and the four general listings. Every report opens in a preview
// that is not modal; coming back to the dialog restores its first choices.
class frmDialogoListagens : public ui::Form {
    Q_OBJECT
public:
    explicit frmDialogoListagens(Globals& globals, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLabel* Escritório = nullptr;
    QLabel* Label2 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QGroupBox* Frame4 = nullptr;
    QGroupBox* Frame5 = nullptr;
    QGroupBox* Frame6 = nullptr;
    ui::ControlArray<ui::OptionButton> Option1{QStringLiteral("Option1")};
    ui::ControlArray<ui::OptionButton> Option2{QStringLiteral("Option2")};
    ui::ControlArray<ui::OptionButton> Option3{QStringLiteral("Option3")};
    ui::ControlArray<ui::OptionButton> Option4{QStringLiteral("Option4")};
    ui::ControlArray<ui::OptionButton> Option5{QStringLiteral("Option5")};
    QLabel* LblChoice = nullptr;
    ui::DataCombo* Selec_Nome = nullptr;
    ui::PictureButton* VisImp = nullptr;
    ui::PictureButton* Sair = nullptr;
    ui::DataControl Nomes{QStringLiteral("Nomes")};

    // Which list the name combo holds: 0 none (or process numbers), 1
    // clients, 2 holders, 3 attorney offices, 4 a general listing.
    int TipoLista = 0;

protected:
    void onActivate() override;
    void onUnload(bool& cancel) override;

private:
    void Option1_Click(int index);
    void Option4_Click(int index);
    void Selec_Nome_KeyDown(int keyCode);
    void VisImp_Click();
    void loadPartyList(int list);
    void loadNumbers(bool patents);
    void printChoice();
    reports::ListingFilters filters() const;

    Globals& G;
    ui::OptionGroup* m_kinds = nullptr;   // Option1(0) to (4)
    ui::OptionGroup* m_general = nullptr; // Option1(6) to (9)
    ui::OptionGroup* m_ownership = nullptr;
    ui::OptionGroup* m_origin = nullptr;
    ui::OptionGroup* m_party = nullptr;
    ui::OptionGroup* m_activity = nullptr;
};

} // namespace orv
