#pragma once

#include "platform/ui/Form.h"

class QLabel;

namespace orv {

class Globals;

namespace ui {
class OptionButton;
class OptionGroup;
class PictureButton;
} // namespace ui

// The reports of the gazette issue last read: the office's published
// processes and contracts and the collisions of the last search. Each
// report's preview is modal; the dialog then offers the first report again.
class frmDialogoRelatorios : public ui::Form {
    Q_OBJECT
public:
    explicit frmDialogoRelatorios(Globals& globals, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    ui::OptionButton* Option1 = nullptr;
    ui::OptionButton* Option4 = nullptr;
    ui::OptionButton* Option2 = nullptr;
    ui::OptionButton* Option3 = nullptr;
    ui::OptionButton* Option5 = nullptr;
    ui::PictureButton* VisImp = nullptr;
    ui::PictureButton* Sair = nullptr;

protected:
    void onActivate() override;

private:
    void VisImp_Click();

    Globals& G;
};

} // namespace orv
