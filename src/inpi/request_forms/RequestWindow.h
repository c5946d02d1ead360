#pragma once

// The window every INPI request form is built on: a tabbed form whose
// requests are saved in a table of the back-end, listed in the grid
// "Pedidos Existentes", loaded back from it, deleted, cleared, marked and
// printed. A window gives its description (RequestWindowSpec.h) and builds
// its controls with the builders (RequestBuilder.h, RequestSheets.h), which
// bind each to its field; the flows are the same for all of them.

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

#include <map>
#include <memory>
#include <vector>

class QLabel;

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
    // Fills party block `block` (see RequestBuilder::partyFrame) from the
    // holder chosen in its picker; block 0 is the applicant block of
    // Selec_Titular.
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

    // --- What the builders (RequestBuilder.h, RequestSheets.h) register as
    // they make the window's controls.
    // `control` is saved to `field` and loaded from it (unless `loaded` is
    // false), in the order bound; an empty field binds nothing.
    void bind(const QString& field, FieldKind kind, QWidget* control, bool loaded = true);
    // The holder's data to copy: a box and the Clientes fields joined into it
    // (when party block `block`'s holder is chosen).
    void copyFromHolder(const QStringList& holderFields, QWidget* box, const QString& joiner = {}, int block = 0);
    // Document `index`, whose mark and sheet box are Documento[index] and
    // Fls[index]: the mark shows its sheet box, `label` and `extra` (which
    // then takes the focus, unless `extraTakesFocus` is false); a `counted`
    // box adds to TotFls.
    struct DocumentBoxes {
        QLabel* label = nullptr;
        QWidget* extra = nullptr;
        bool counted = true;
        bool extraTakesFocus = true;
    };
    void addDocument(int index, const DocumentBoxes& boxes);
    const std::map<int, DocumentBoxes>& documents() const { return m_documents; }
    // GridRegExist and GerarArquivo, once made, run the window's flows.
    void connectGrid();
    // Gives control `name` the focus, as the window's own moves do.
    void focusControl(const QString& name);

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

    template <class T> T* control(const QString& name) const { return findChild<T*>(name); }

    Globals& G;

private:
    struct Binding {
        QString field;
        FieldKind kind;
        QWidget* control;
        bool loaded = true;
    };
    struct HolderCopy {
        QStringList fields;
        QWidget* box;
        QString joiner;
        int block = 0;
    };

    QVariantMap screenValues() const;
    void showRow(const db::RowImage& row);
    void documentClicked(int index);
    void recomputeTotal();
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
    ui::LoadedRow m_loaded;
    // What the screen showed when it last showed a request or was cleared,
    // and the grid's row of that request (null: none).
    ui::UnsavedEdits m_unsaved;
    QVariant m_shownBookmark;
    bool m_returningToShown = false;
    int m_skipNextGridLoad = 0;
    bool m_activatedOnce = false;
};

} // namespace orv::inpi
