#pragma once

#include "platform/ui/Form.h"

class QLabel;
class QPushButton;

namespace orv {

// The one source of the version text; the login window shows it too.
inline const QString AboutVersionText = QStringLiteral("Versão 3.6.3 - 01/04/2014");

class frmAbout : public ui::Form {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

    QLabel* Label1;
    QLabel* lblTitle;
    QLabel* lblVersion;
    QPushButton* cmdOK;
};

} // namespace orv
