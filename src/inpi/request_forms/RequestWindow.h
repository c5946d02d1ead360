#pragma once

// The window every INPI request form is built on: a tabbed form whose
// requests are saved in a table of the back-end, listed in the grid
// "Pedidos Existentes", loaded back from it, deleted, cleared, marked and
// printed. A window gives its description (RequestWindowSpec.h) and builds
// its controls with the helpers here, binding each to its field; the flows
// are the same for all of them.

#include "inpi/request_forms/RequestPrint.h"
#include "inpi/request_forms/RequestStore.h"
#include "inpi/request_forms/RequestWindowSpec.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Form.h"
#include "platform/ui/LoadedRow.h"
#include "platform/ui/UnsavedEdits.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <vector>

class QAbstractButton;
class QGridLayout;
class QGroupBox;
class QLabel;
class QVBoxLayout;

namespace orv {
class Globals;
}

namespace orv::ui {
class DataCombo;
class DataGrid;
class DateBox;
class MultiLineTextBox;
} // namespace orv::ui

namespace orv::inpi {

class RequestWindow : public ui::Form {
    Q_OBJECT
public:
    RequestWindow(Globals& globals, RequestWindowSpec spec);
    ~RequestWindow() override;

    const RequestWindowSpec& spec() const { return m_spec; }
    RequestStore& store() { return *m_store; }

    // The flows, as their buttons run them. Gravar_Click is true when the
    // request was saved.
    bool Gravar_Click();
    void Excluir_Click();
    void Limpar_Click();
    void GerarArquivo_Click();
    void Sair_Click();

    // Loads the grid's current row unless it is the row `previousBookmark`
    // names (a move to another column of the same row).
    void CarregaPedido(const QString& previousBookmark);
    // Every entry back to the window's defaults; sets the skip flag.
    void LimpaCampos();
    // Fills the applicant block from the holder chosen in Selec_Titular.
    void BuscaTitular();
    // Fills party block `block` (see partyFrame) from the holder chosen in its
    // picker; block 0 is the applicant block of Selec_Titular.
    void BuscaTitular(int block);
    // Fills the applicant block (or party block `block`) from a holder's row of Clientes.
    void fillFromHolder(const db::RowImage& holder, int block = 0);
    bool skipNextGridLoad() const { return m_skipNextGridLoad != 0; }
    // The print's rows and columns as the data file gets them.
    PrintData printRows() const;

    // Controls every request window has.
    ui::TabControl* SSTab1 = nullptr;
    ui::DataControl RegExist;
    ui::DataControl Titulares;
    ui::DataControl Paises;
    ui::DataGrid* GridRegExist = nullptr;
    ui::PictureButton* GerarArquivo = nullptr;
    ui::DataCombo* Selec_Titular = nullptr;
    ui::CheckBox* SelecRegistro = nullptr;
    ui::PictureButton* Gravar = nullptr;
    ui::PictureButton* Excluir = nullptr;
    ui::PictureButton* Limpar = nullptr;
    ui::PictureButton* Sair = nullptr;
    ui::TextBox* TotFls = nullptr;
    QLabel* Label12 = nullptr;
    ui::ControlArray<ui::CheckBox> Documento{QStringLiteral("Documento")};
    ui::ControlArray<ui::TextBox> Fls{QStringLiteral("Fls")};
    // The boxes of the frames most request windows have: the applicant's (or
    // interested party's) name and country, first of a party's frame; the
    // title; the place and date. Each is set as its frame is built, and stays
    // null in a window without it.
    ui::TextBox* Nome = nullptr;
    ui::DataCombo* País = nullptr;
    ui::MultiLineTextBox* Título = nullptr;
    ui::TextBox* Lugar = nullptr;
    ui::DateBox* DataLocal = nullptr;

protected:
    // Builds the window's own controls (called once, from the constructor of
    // the derived window, after its members exist).
    void build();
    virtual void buildPages(const std::vector<QWidget*>& pages) = 0;
    // The window's own defaults, after the common clear has emptied every
    // bound box; and its set-up at load.
    virtual void clearDefaults() = 0;
    virtual void setUpAtLoad() = 0;
    // Extra checks of the save after the required boxes (true: go on).
    virtual bool extraSaveChecks() { return true; }
    // The values the save writes, after the bound controls gave theirs: a
    // window whose key or fields are derived from several controls sets them here.
    virtual void completeValues(QVariantMap& values) const { Q_UNUSED(values) }
    // The screen's text of identity field `index`, compared with the grid
    // row before a delete (by default the control named like the field).
    virtual QString identityText(int index) const;
    // Whether the screen shows the stored request `row` that a delete found
    // (by default the identity compared with the grid row says so).
    virtual bool showsRow(const db::RowImage& row) const
    {
        Q_UNUSED(row)
        return true;
    }
    // The grid's next focus loads nothing (a refused check of the window's own).
    void skipNextGridLoadOnce() { m_skipNextGridLoad = 1; }
    // Fields the save leaves as the row holds them this time (a block the
    // screen does not claim).
    virtual QStringList fieldsNotWritten() const { return {}; }
    // Called as the clear begins, before any control is emptied.
    virtual void beforeClear() {}
    // Called after a saved request was put on the screen.
    virtual void requestShown(const db::RowImage& row) { Q_UNUSED(row) }

    void onLoad() override;
    void onActivate() override;
    void onQueryUnload(bool& cancel, ui::UnloadMode mode) override;
    void onUnload(bool& cancel) override;

    // --- building helpers: each makes a control named `name` on `parent`;
    // a field name binds it (saved and loaded in the order bound).
    ui::TextBox* textBox(QWidget* parent, const QString& name, int limit, const QString& field,
                         bool selectAllOnFocus = true);
    ui::TextBox* upperBox(QWidget* parent, const QString& name, int limit, const QString& field,
                          bool selectAllOnFocus = true);
    ui::DateBox* dateBox(QWidget* parent, const QString& name, const QString& field, const QString& invalidMessage);
    // A number stored with the leading number of its text (0 when empty);
    // a count box also refuses to be left with a text that is no number.
    ui::TextBox* numberBox(QWidget* parent, const QString& name, int limit, const QString& field);
    ui::TextBox* countBox(QWidget* parent, const QString& name, int limit, const QString& field);
    ui::MultiLineTextBox* linesBox(QWidget* parent, const QString& name, const QString& field);
    ui::CheckBox* checkBox(QWidget* parent, const QString& name, const QString& caption, const QString& field);
    ui::OptionButton* optionButton(QWidget* parent, ui::OptionGroup* group, int index, const QString& name,
                                   const QString& caption, const QString& field);
    ui::DataCombo* countryPicker(QWidget* parent, const QString& name, const QString& field);
    ui::DataCombo* holderPicker(QWidget* parent);
    // The process picker "Processo" over `source`, listing and giving the
    // process number (Num_Patente_Desenho).
    static ui::DataCombo* processCombo(QWidget* parent, ui::DataControl* source);
    // The frame "Requer" of the transfer petitions: transfer of the holder,
    // change of name, change of seat, as the buttons `buttons` of `group`.
    QGroupBox* transferRequestFrame(QWidget* parent, ui::ControlArray<ui::OptionButton>& buttons,
                                    ui::OptionGroup* group);
    // A holder picker named `name` whose pick runs `pick` and then focuses
    // `focusAfter` (windows with more than one party block); each picker
    // remembers its own text at a mouse press.
    ui::DataCombo* holderPickerFor(QWidget* parent, const QString& name, std::function<void()> pick,
                                   const QString& focusAfter);
    // A box of a party's frame (`partyFrame`): captioned, bound to `field`,
    // and filled from the holder's `holderField` of Clientes when one is given.
    enum class PartyBoxKind {
        Text,
        KeepCaret, // a text box that does not select its text on focus
        Upper,     // turned to upper case when left
        Country,   // the country picker
    };
    // The boxes that every party's frame fills from the same field of the
    // holder's row, with the same caption, name, field and length; the
    // name and the address take the frame's width.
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
    // The title's frame: the title box Título over `columns` columns and,
    // under it, the mark "Continua em folha anexa" (AnexoTítulo).
    QGroupBox* titleFrame(QWidget* parent, const QString& caption, int columns = 1, QGridLayout** grid = nullptr);
    // The frame "2. Natureza" of the patent requests, its options in a row
    // `natures` of `group`: invention, certificate of addition (when
    // `withAddition`), utility model.
    QGroupBox* natureFrame(QWidget* parent, ui::ControlArray<ui::OptionButton>& natures, ui::OptionGroup* group,
                           bool withAddition);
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
    // The interested party's frame of the design windows over shared tables:
    // holder picker, name, CNPJ, address, city, postal code, state, country,
    // telephone, fax and, when asked, e-mail, each filled by the holder.
    QGroupBox* designPartyFrame(QWidget* parent, bool withEmail);
    // The grid frame "Pedidos Existentes" with its print button.
    QGroupBox* gridFrame(QWidget* parent);
    // Document mark `index` with its count box and "Fls" label, laid on
    // `grid` at `row`; `extra` is shown while the mark is set and takes the
    // focus then (unless `extraTakesFocus` is false: the focus stays where
    // it was). `counted`: the count adds to the total of sheets.
    void document(QGridLayout* grid, int row, int index, const QString& caption, const QString& markField,
                  const QString& countField, QWidget* extra = nullptr, bool counted = true,
                  const QString& countLabel = QStringLiteral("Fls"), bool extraTakesFocus = true);
    // A frame of documents in `count` columns side by side; `grids` receives
    // each column's grid, to lay documents on with `columnDocument`.
    static QGroupBox* documentColumns(QWidget* parent, const QString& caption, int count,
                                      std::vector<QGridLayout*>& grids);
    // A row for a document's further boxes on the line under its mark,
    // indented as far as the mark's caption.
    static QWidget* indentedRow(QWidget* parent);
    // A document's further row (`indentedRow`) made in `column`, with the box
    // it holds: a count box `name`, bound to the field of that name, after
    // its caption; or a text box `name`, bound likewise.
    struct FurtherRow {
        QWidget* row = nullptr;
        ui::TextBox* box = nullptr;
    };
    FurtherRow furtherCount(QWidget* column, const QString& caption, const QString& name, int limit);
    FurtherRow furtherText(QWidget* column, const QString& name, int limit);
    // The grid of the column that document `index` stands in, of documents
    // in two columns whose second starts at `firstOfSecond` (where `line`
    // starts again).
    static QGridLayout* columnOf(const std::vector<QGridLayout*>& columns, int index, int firstOfSecond, int& line);
    // Document `index` (see `document`, `extra` shown with the mark) on a
    // column's grid at `line`, its caption wrapped to the column; the row of
    // its further boxes `further` (made by `indentedRow`, holding `extra` or
    // being it) takes the line under it, and Tab reaches a focusable `extra`
    // right after the sheet box. `line` moves past both.
    void columnDocument(QGridLayout* grid, int& line, int index, const QString& caption, const QString& markField,
                        const QString& countField, QWidget* further = nullptr, QWidget* extra = nullptr,
                        bool extraTakesFocus = true);
    void columnDocument(QGridLayout* grid, int& line, int index, const QString& caption, const QString& markField,
                        const QString& countField, const FurtherRow& further);
    // Keeps the place of every document's sheet box, its caption and its
    // further boxes while they are hidden: marking a document then moves no
    // other box of the page.
    void keepDocumentPlaces();
    // The total of sheets box, bound to `field` (saved; loaded only when asked).
    ui::TextBox* totalBox(QWidget* parent, const QString& field, bool loaded = false);
    // A frame with the total of sheets box (`totalBox`) between its caption
    // "Total de Folhas anexadas :" and "Fls".
    QGroupBox* sheetTotalFrame(QWidget* parent, const QString& caption, const QString& field);
    // The holder's data to copy: a box and the Clientes fields joined into it
    // (when party block `block`'s holder is chosen).
    void copyFromHolder(const QStringList& holderFields, QWidget* box, const QString& joiner = {}, int block = 0);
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

    template <class T> T* control(const QString& name) const { return findChild<T*>(name); }

    Globals& G;

private:
    // How wide a check box's caption may be before it is broken into lines,
    // and a document's where documents stand in columns side by side.
    static constexpr int CaptionWidth = 5625; // twips
    static constexpr int ColumnCaptionWidth = 4650;
    // `box`'s caption set to `caption`, broken into lines no wider than `width` twips.
    static void setWrappedCaption(QAbstractButton* box, const QString& caption, int width);

    struct Binding {
        QString field;
        FieldKind kind;
        QWidget* control;
        bool loaded = true;
    };
    struct DocumentBoxes {
        QLabel* label = nullptr;
        QWidget* extra = nullptr;
        bool counted = true;
        bool extraTakesFocus = true;
    };
    struct HolderCopy {
        QStringList fields;
        QWidget* box;
        QString joiner;
        int block = 0;
    };

    void bind(const QString& field, FieldKind kind, QWidget* control, bool loaded = true);
    QVariantMap screenValues() const;
    void showRow(const db::RowImage& row);
    void documentClicked(int index);
    void recomputeTotal();
    bool datesAreValid();
    void refreshGrid();
    void gridGotFocus();
    // The screen as it now stands is the request unchanged.
    void takeUnchanged();
    // Before the grid's row is shown over edits not yet saved: true when it
    // is to be shown; else the grid goes back to the request shown.
    bool gridRowMayShow();
    // The grid's cursor to the row `bookmark` names, loading nothing.
    void moveGridQuietly(const QVariant& bookmark);
    QVariant gridValue(const QString& field) const;
    QString screenText(const QString& control) const;
    void focusControl(const QString& name);
    QString dataFilePath() const;
    // Writes the print's rows where the window prints them (a forms table
    // emptied and filled, a data file); throws db::DbError or
    // word::WordError when it could not, PrintCancelled when `progress`
    // stopped it.
    void writePrint(const PrintData& data, const RowProgress& progress);

    RequestWindowSpec m_spec;
    std::unique_ptr<RequestStore> m_store;
    std::vector<Binding> m_bindings;
    std::map<int, DocumentBoxes> m_documents;
    std::vector<HolderCopy> m_holderCopies;
    std::vector<ui::DateBox*> m_dateBoxes;
    std::map<QWidget*, QString> m_dateMessages;
    std::map<QWidget*, ui::OptionGroup*> m_optionGroups;
    ui::LoadedRow m_loaded;
    // What the screen showed when it last showed a request or was cleared,
    // and the grid's row of that request (null: none).
    ui::UnsavedEdits m_unsaved;
    QVariant m_shownBookmark;
    bool m_returningToShown = false;
    int m_skipNextGridLoad = 0;
    bool m_activatedOnce = false;
};

// The holder and country lists of the request forms: `holders` over the
// stored query QryTitulares and `countries` over the table Paises of `db`
// (read by the caller).
void pointAtPartyLists(db::Database* db, ui::DataControl& holders, ui::DataControl& countries);
// A country picker over `countries`: shows the country's name, gives its code.
ui::DataCombo* countryCombo(QWidget* parent, const QString& name, ui::DataControl* countries);

// The holder picker's keys and mouse as every request form has them: Enter
// on a text, or a pick that changed the text, runs `picked`; Delete or Esc
// empties the picker; leaving it runs `left`.
void connectHolderPicker(ui::DataCombo* picker, QObject* context, const std::function<void()>& picked,
                         const std::function<void()>& left);

// Whether a count box's text reads as a number (pt-BR or plain).
bool isNumericText(const QString& text);
// The total of the numeric texts, rounded to a whole number after each
// addition (a half to the even neighbour).
long long sheetTotal(const QStringList& counts);

} // namespace orv::inpi
