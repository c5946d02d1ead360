#pragma once

// The program speaks Portuguese (Brazil) whatever the system's locale:
// dates read "13/12/2026" and numbers "1.234,50" in every standard dialog
// too, the file dialog's columns included (Qt formats those with the
// system's locale, read from the environment when the application starts).

class QFileDialog;

namespace orv::ui {

// Before the application object is made: the locale Qt takes as the
// system's is pt-BR for dates, numbers and money. The characters' encoding
// stays the system's.
void prepareProgramLocale();

// Right after the application object is made: pt-BR is every widget's
// locale, and the C library keeps its plain number format (a decimal comma
// there would break what reads and writes numbers as text).
void applyProgramLocale();

// The file dialog the program shows: Qt's own (so its texts and columns
// follow the program's locale), its date column wide enough for a date.
void prepareFileDialog(QFileDialog& dialog);

} // namespace orv::ui
