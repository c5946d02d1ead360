#pragma once

// The items of the issue read that are the office's own processes, one at a
// time: one design for its patents and designs (frmMeusProcPublicados) and
// for its contracts and software programs (frmMeusContratosPublicados).

#include "platform/db/KeyedAccess.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

class QLabel;

namespace orv {

class Globals;

namespace ui {
class MultiLineTextBox;
} // namespace ui

class OfficeItemsBrowser : public ui::Form {
    Q_OBJECT
public:
    enum class Kind { PatentsAndDesigns, Contracts };
    OfficeItemsBrowser(Globals& globals, const QString& formName, Kind kind, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLabel* Label12 = nullptr;
    QLabel* tipo = nullptr;
    ui::TextBox* NumRevista = nullptr;
    ui::TextBox* DataRevista = nullptr;
    ui::TextBox* Patente = nullptr;
    ui::TextBox* OrdemProc = nullptr;
    ui::TextBox* TipoProc = nullptr;
    ui::TextBox* PropTerc = nullptr;   // patents and designs only
    ui::TextBox* Despacho = nullptr;
    ui::TextBox* Titular = nullptr;
    ui::TextBox* Procurador = nullptr;
    ui::TextBox* Depósito = nullptr;   // patents and designs only
    ui::TextBox* Publicação = nullptr; // patents and designs only
    ui::TextBox* Concessão = nullptr;  // patents and designs only
    ui::MultiLineTextBox* texto = nullptr;
    ui::TextBox* TotPub = nullptr;
    ui::PictureButton* PrevProc = nullptr;
    ui::PictureButton* NextProc = nullptr;

    void MostraProcesso(const db::RowImage& row);
    void step(bool forward);

protected:
    void onLoad() override;
    void onUnload(bool& cancel) override;

private:
    Globals& G;
    Kind m_kind;
    db::KeyedList m_items;
};

} // namespace orv
