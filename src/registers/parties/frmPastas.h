#pragma once

#include "platform/ui/DataControl.h"
#include "platform/ui/Form.h"

#include <QVariant>

class QListWidget;

namespace orv {

class Globals;

namespace ui {
class DataGrid;
class PictureButton;
class TextBox;
} // namespace ui

// The folders: kept in a grid, with the processes of the folder under the
// cursor in a second grid and every process in two lists, where a double
// click puts a process into the folder or takes it out. A folder's new code
// is carried over to its processes with the row; a folder that holds
// processes is not deleted.
class frmPastas : public ui::Form {
    Q_OBJECT
public:
    explicit frmPastas(Globals& globals, QWidget* parent = nullptr);

    ui::DataControl Pastas{QStringLiteral("Pastas")};
    ui::DataControl Processos{QStringLiteral("Processos")};
    ui::DataGrid* GridPastas;
    ui::DataGrid* GridProcessos;
    QListWidget* ListaPats;
    QListWidget* ListaDes;
    ui::TextBox* Selec_Pasta; // hidden: the selected folder's code
    ui::PictureButton* Sair;

    // The code the folder row being edited had before its code was changed.
    QString PastaAnterior;

    void CarregaListasProcessos();
    void AlternaPastaProcesso(const QString& key);

protected:
    void onLoad() override;
    void onActivate() override;

private:
    void showFolderProcesses();
    void GridPastas_RowColChange(const QVariant& lastBookmark);
    void GridPastas_BeforeColUpdate(int col, bool& cancel);
    void GridPastas_BeforeUpdate(bool& cancel);
    void GridPastas_WritingRow(bool& cancel);
    void GridPastas_AfterUpdate();
    void GridPastas_BeforeDelete(bool& cancel);
    void GridProcessos_BeforeDelete(bool& cancel);
    void forgetPastaAnterior();
    void listDoubleClicked(QListWidget* list);

    Globals& m_globals;
    QVariant m_pastaAnteriorRow; // bookmark of the row PastaAnterior belongs to
};

} // namespace orv
