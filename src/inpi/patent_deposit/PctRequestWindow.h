#pragma once

// What the two editions of the PCT national-phase request share: one table
// keyed by the PCT number, the applicant, PCT, title and priority items,
// the inventor and attorney blocks and the place and date.

#include "inpi/request_forms/RequestWindow.h"

class QGridLayout;
class QVBoxLayout;

namespace orv::inpi {
class RequestBuilder;
}

namespace orv {

class PctRequestWindow : public inpi::RequestWindow {
    Q_OBJECT
public:
    ui::TextBox* NumPCT = nullptr;
    ui::DateBox* DataPCT = nullptr;
    ui::ControlArray<ui::OptionButton> Natureza{QStringLiteral("Natureza")};
    ui::ControlArray<ui::DataCombo> Country{QStringLiteral("Country")};
    ui::TextBox* I88Outros = nullptr;

protected:
    // The edition's own heading, grid and print values over the shared ones.
    struct Edition {
        QString formName;
        QString heading;
        QString templateName;
        inpi::RequestTable table;
        std::vector<inpi::PrintColumn> printColumns;
        int emailLimit;      // the applicant's, attorney's e-mail boxes
        int inventorEmailLimit;
    };
    PctRequestWindow(Globals& globals, const Edition& edition);

    // The first tab: applicant, nature, PCT, title, priorities and the grid.
    void buildGeneralPage(inpi::RequestBuilder& make, QWidget* page);
    // The inventor and attorney frames on `layout`; returns the inventor's grid.
    QGridLayout* buildInventor(inpi::RequestBuilder& make, QVBoxLayout* layout, QWidget* page);
    void buildAttorney(inpi::RequestBuilder& make, QVBoxLayout* layout, QWidget* page, const QString& caption);
    void buildPlaceAndDate(inpi::RequestBuilder& make, QVBoxLayout* layout, QWidget* page);
    // Defaults both editions clear to.
    void clearSharedDefaults();

private:
    int m_emailLimit;
    int m_inventorEmailLimit;
    ui::OptionGroup m_natureza;
};

} // namespace orv
