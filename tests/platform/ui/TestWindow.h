#pragma once

// A small window built only for the tests of the forms layer: one control
// of each kind, with handlers that record what fired.

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormLook.h"

#include <QStringList>

#include <ostream>

// Readable QStrings in test failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace orv::test {

class TestWindow : public ui::Form {
    Q_OBJECT
public:
    explicit TestWindow(const QString& name = QStringLiteral("frmTeste"));

    ui::FormFrame frame;
    ui::TextBox* Codigo;
    ui::TextBox* Senha;
    ui::CheckBox* Terceiro;
    ui::OptionGroup* Tipo;
    ui::ControlArray<ui::TextBox> DataProc{QStringLiteral("DataProc")};
    ui::PictureButton* Salvar;
    ui::RepeatButton* NextProc;
    ui::TabControl* SSTab1;

    // What happened, in order.
    QStringList log;
    int activations = 0;
    int deferredStarts = 0;
    bool refuseUnload = false;
    bool refuseCodigo = false; // Validate of Codigo cancels

protected:
    void onLoad() override;
    void onActivate() override;
    void onQueryUnload(bool& cancel, ui::UnloadMode mode) override;
    void onUnload(bool& cancel) override;
    void onDeferredStart() override;
};

} // namespace orv::test
