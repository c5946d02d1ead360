#pragma once

// What a message box shows, as a plain value: its text, title, icon and
// buttons, and the answer it gives. Domain code returns one with its result
// (or asks a question through a callback taking one) and the window shows it
// through the message service (MessageService.h). It needs no widget, so the
// domain libraries use it without linking the widgets (target orv_ui_message).

#include <QString>
#include <QStringList>

#include <optional>

namespace orv::ui {

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Icon { None, Critical, Question, Exclamation, Information };
enum class Answer { Ok, Cancel, Yes, No };

struct Message {
    QString text;
    QString title; // empty: the program's title
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
    // Lines of `text`, exactly as they stand in it, to be read and copied
    // whole (commands to type): the box never wraps them.
    QStringList wholeLines = {};
    // The button Enter presses (a question whose safe answer is No makes
    // No the default); none: the first.
    std::optional<Answer> defaultAnswer = std::nullopt;
};

} // namespace orv::ui
