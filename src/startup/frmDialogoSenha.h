#pragma once

#include "platform/ui/Form.h"

class QLabel;

namespace orv {

class Globals;

namespace ui {
class TextBox;
class PictureButton;
} // namespace ui

// The login: the password alone says who is working.
class frmDialogoSenha : public ui::Form {
    Q_OBJECT
public:
    explicit frmDialogoSenha(Globals& globals, QWidget* parent = nullptr);

    QLabel* Se;
    QLabel* LabelSenha;
    ui::TextBox* Senha;
    ui::PictureButton* OK;
    ui::PictureButton* Sair;
    QLabel* Label7;
    QLabel* lblVersion;
    QLabel* LblInit;

    int failedAttempts() const { return m_failedAttempts; }

    static constexpr int MaxAttempts = 4;

protected:
    void onLoad() override;
    void onActivate() override;
    void onUnload(bool& cancel) override;

private:
    void OK_Click();
    void failedAttempt();
    void openMainMenu();

    Globals& m_globals;
    // Counts for the whole run: the window is never unloaded before the end.
    int m_failedAttempts = 0;
};

} // namespace orv
