#pragma once

#include "platform/ui/Form.h"

class QLabel;
class QPushButton;

namespace orv {

class Globals;

// Asks where a missing database is (Globals::LocateDatabaseMode: 1 the
// back-end, 2 and 3 the forms database) and remembers the chosen folder in
// the settings file. All of it happens while the window loads; it closes as
// soon as it is activated.
class frmFindDB : public ui::Form {
    Q_OBJECT
public:
    explicit frmFindDB(Globals& globals, QWidget* parent = nullptr);

    QLabel* Label1;
    QLabel* Label2;
    QPushButton* Command1;

    bool chosen() const { return m_chosen; }

    // Shows the window modally; true when a file was chosen.
    static bool locate(Globals& globals);

protected:
    void onLoad() override;
    void onActivate() override;

private:
    Globals& m_globals;
    bool m_chosen = false;
};

// The folder of a chosen file: the path up to its last separator.
QString folderOfChosenFile(const QString& path);

} // namespace orv
