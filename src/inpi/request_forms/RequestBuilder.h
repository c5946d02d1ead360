#pragma once

// The controls and frames of a request window, made on the window given and
// registered with it: each box bound to its field as it is made (saved and
// loaded in the order bound), and the frames several request forms build
// alike. A window makes one builder as it builds its pages; the builder
// keeps nothing of its own, so any number of them may fill one window.

#include "platform/ui/Controls.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>

class QAbstractButton;
class QGridLayout;
class QGroupBox;
class QVBoxLayout;
class QWidget;

namespace orv::ui {
class DataCombo;
class DataControl;
class DateBox;
class MultiLineTextBox;
} // namespace orv::ui

namespace orv::inpi {

class RequestWindow;

// A box of a party's frame (`RequestBuilder::partyFrame`): captioned, bound
// to `field`, and filled from the holder's `holderField` of Clientes when
// one is given.
enum class PartyBoxKind {
    Text,
    KeepCaret, // a text box that does not select its text on focus
    Upper,     // turned to upper case when left
    Country,   // the country picker
};
// The boxes that every party's frame fills from the same field of the
// holder's row, with the same caption, name, field and length; the name and
// the address take the frame's width.
enum HolderBox {
    HolderName,
    HolderCnpj,
    HolderAddress,
    HolderDistrict,
    HolderCity,
    HolderPostalCode,
    HolderState,
    HolderCountry,
    HolderTelephone,
    HolderFax,
};
struct PartyBox {
    PartyBox(const char* caption, const char* name, int limit, const char* field, const char* holderField, int row,
             int column = 0, int span = 1, PartyBoxKind kind = PartyBoxKind::Text);
    // Holder box `box` at `row`, `column`.
    PartyBox(HolderBox box, int row, int column = 0);

    const char* caption;
    const char* name;
    int limit;
    const char* field;
    const char* holderField; // nullptr: typed by the user only
    int row;
    int column;
    int span;
    PartyBoxKind kind;
};

class RequestBuilder {
public:
    explicit RequestBuilder(RequestWindow& window);

    // --- boxes: each makes a control named `name` on `parent`; a field
    // name binds it.
    ui::TextBox* textBox(QWidget* parent, const QString& name, int limit, const QString& field,
                         bool selectAllOnFocus = true);
    ui::TextBox* upperBox(QWidget* parent, const QString& name, int limit, const QString& field,
                          bool selectAllOnFocus = true);
    ui::DateBox* dateBox(QWidget* parent, const QString& name, const QString& field, const QString& invalidMessage);
    // A number stored with the leading number of its text (0 when empty).
    ui::TextBox* numberBox(QWidget* parent, const QString& name, int limit, const QString& field);
    ui::MultiLineTextBox* linesBox(QWidget* parent, const QString& name, const QString& field);
    ui::CheckBox* checkBox(QWidget* parent, const QString& name, const QString& caption, const QString& field);
    ui::OptionButton* optionButton(QWidget* parent, ui::OptionGroup* group, int index, const QString& name,
                                   const QString& caption, const QString& field);
    ui::DataCombo* countryPicker(QWidget* parent, const QString& name, const QString& field);
    // The window's holder picker Selec_Titular, whose pick fills the
    // applicant block and then focuses Nome.
    ui::DataCombo* holderPicker(QWidget* parent);
    // A holder picker named `name` whose pick runs `pick` and then focuses
    // `focusAfter` (windows with more than one party block); each picker
    // remembers its own text at a mouse press.
    ui::DataCombo* holderPickerFor(QWidget* parent, const QString& name, std::function<void()> pick,
                                   const QString& focusAfter);
    // The process picker "Processo" over `source`, listing and giving the
    // process number (Num_Patente_Desenho).
    static ui::DataCombo* processCombo(QWidget* parent, ui::DataControl* source);
    // The rows a petition names its patent process by, from `firstRow` on
    // `grid`: the picker "Processo" over `patents`, the number NumProcesso
    // and the filing date DataDepósito, each bound to its field.
    struct ProcessReference {
        ui::DataCombo* picker;
        ui::TextBox* number;
        ui::DateBox* filing;
    };
    ProcessReference processReferenceRows(QGridLayout* grid, int firstRow, ui::DataControl* patents);
    // The divided request's number (NumPedDivisão) and date (dataPedDivisão)
    // side by side on the first row of `grid`, under the captions given.
    void divisionRow(QGridLayout* grid, const QString& numberCaption, const QString& dateCaption);
    // Captioned text boxes laid on `grid`, each at its row and column pair
    // (caption in `column`, box after it, spanning `span` columns).
    struct BoxSpec {
        const char* caption;
        const char* name;
        int limit;
        const char* field;
        int row;
        int column = 0;
        int span = 1;
    };
    void textBoxes(QGridLayout* grid, std::initializer_list<BoxSpec> boxes);

    // --- frames
    // The grid frame "Pedidos Existentes" with its print button.
    QGroupBox* gridFrame(QWidget* parent);
    // A party's frame: the holder picker on its first row, then `boxes`,
    // made in the order given (the tab order); `grid` receives its layout.
    // Block 0's picker is Selec_Titular; a further party block `block` of the
    // window has the picker "Selec_Titular(block)", whose pick fills that
    // block's boxes only and then focuses its first box.
    QGroupBox* partyFrame(QWidget* parent, const QString& caption, std::initializer_list<PartyBox> boxes,
                          QGridLayout** grid = nullptr, int block = 0);
    // The applicant's frame of the deposit requests and petitions: a party's
    // frame (block 0) with the mark "Continua em folha anexa" of the field
    // AnexoDepositante at `annexRow`, `annexColumn`.
    QGroupBox* applicantFrame(QWidget* parent, const QString& caption, std::initializer_list<PartyBox> boxes,
                              int annexRow, int annexColumn, QGridLayout** grid = nullptr);
    // The interested party's frame of the design windows over shared tables:
    // holder picker, name, CNPJ, address, city, postal code, state, country,
    // telephone, fax and, when asked, e-mail, each filled by the holder.
    QGroupBox* designPartyFrame(QWidget* parent, bool withEmail);
    // The title's frame: the title box Título over `columns` columns and,
    // under it, the mark "Continua em folha anexa" (AnexoTítulo).
    QGroupBox* titleFrame(QWidget* parent, const QString& caption, int columns = 1, QGridLayout** grid = nullptr);
    // The frame "2. Natureza" of the patent requests, its options in a row
    // `natures` of `group`: invention, certificate of addition (when
    // `withAddition`), utility model.
    QGroupBox* natureFrame(QWidget* parent, ui::ControlArray<ui::OptionButton>& natures, ui::OptionGroup* group,
                           bool withAddition);
    // The frame "Requer" of the transfer petitions: transfer of the holder,
    // change of name, change of seat, as the buttons `buttons` of `group`.
    QGroupBox* transferRequestFrame(QWidget* parent, ui::ControlArray<ui::OptionButton>& buttons,
                                    ui::OptionGroup* group);
    // The attorney's frame of the patent requests and petitions: name,
    // document, API/OAB, address, postal code, telephone, fax and e-mail in
    // four rows; what differs between the windows is given.
    struct AttorneyBoxes {
        const char* documentCaption; // of the box CPFProc
        int apiLimit;
        int postalCodeLimit;
        int emailLimit;
        bool faxAndEmailSelectAll = true; // whether they select their text on focus
        const char* emailCaption = "Email :"; // nullptr: the frame has no e-mail box
        const char* faxName = "faxProc";       // the fax box's, bound to faxProc
    };
    QGroupBox* attorneyFrame(QWidget* parent, const QString& caption, const AttorneyBoxes& boxes,
                             QGridLayout** grid = nullptr);
    // The inventor's frame "6. Inventor :" of the patent deposit requests:
    // name, qualification, document, address, postal code, telephone, fax
    // and e-mail in five rows, the mark "Continua em folha anexa" (AnexoInv)
    // under them; what differs between the windows is given.
    struct InventorBoxes {
        int nameLimit;
        const char* qualificationCaption;
        const char* qualificationName; // the box bound to QualifInv
        int qualificationLimit;
        const char* documentCaption; // of the box CPFInventor
        int documentLimit;
        int postalCodeLimit;
        const char* emailCaption;
        int emailLimit;
        const char* emailField; // of the box EmailInventor
        // The mark "Não divulgar nomes" (NãoDivulga) beside the annex mark.
        bool noDisclosureMark = false;
    };
    QGroupBox* inventorFrame(QWidget* parent, const InventorBoxes& boxes, QGridLayout** grid = nullptr);
    // The place and date of the request (Lugar, DataLocal), the date beside
    // the place or under it.
    QGroupBox* placeAndDateFrame(QWidget* parent, const QString& caption, bool dateUnderPlace = false);

    // --- layout
    // A page laid in two columns, the left one the wider (3 to 2).
    struct Columns {
        QVBoxLayout* left;
        QVBoxLayout* right;
    };
    static Columns twoColumns(QWidget* page);
    // A frame with a grid layout of captioned rows.
    static QGroupBox* frame(QWidget* parent, const QString& caption, QGridLayout** grid);
    static void row(QGridLayout* grid, int row, const QString& caption, QWidget* control, int column = 0,
                    int span = 1);

    // How wide a check box's caption may be before it is broken into lines.
    static constexpr int CaptionWidth = 5625; // twips
    // `box`'s caption set to `caption`, broken into lines no wider than `width` twips.
    static void setWrappedCaption(QAbstractButton* box, const QString& caption, int width);

private:
    RequestWindow& m_window;
};

} // namespace orv::inpi
