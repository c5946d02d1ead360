#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/FormLook.h"

#include <QApplication>
#include <QStyle>

namespace orv::reports {

// "Imprimir" and "Sair" of the print dialogs: picture buttons of one size.
inline ui::PictureButton* dialogButton(const QString& name, const QString& caption, const QString& tip,
                                       QStyle::StandardPixmap icon)
{
    auto* b = new ui::PictureButton(name, caption, tip);
    b->setPicture(QApplication::style()->standardIcon(icon));
    b->setMinimumSize(ui::twips(1455), ui::twips(1095));
    return b;
}

} // namespace orv::reports
