/*
 * Provides the real dialog, clock, busy-pointer and beep services, and the accessors that return
 * whichever one is in force. Each accessor keeps a function-local real instance and returns the
 * object installed with the matching setter while that pointer is non-null, so the shorthands
 * below reach an installed replacement without any change at their call sites. BusyScope counts
 * live scopes in a shared depth and touches the pointer only at the outermost one. qtFileFilter
 * turns the pipe form of a filter into Qt's ";;" form before any file dialog sees it.
 */
#include "platform/ui/Services.h"

#include "platform/ui/MessageService.h"
#include "platform/ui/ProgramLocale.h"

#include <QApplication>
#include <QCursor>
#include <QFileDialog>
#include <QInputDialog>
#include <QRegularExpression>
#include <QStringList>

namespace orv::ui {

namespace {

// Joins folder and proposed name: "C:/dados" and "a.mdb" give "C:/dados/a.mdb"; an empty folder
// gives "a.mdb"; an empty name gives the folder alone.
QString startPath(const FileRequest& r)
{
    if (r.fileName.isEmpty())
        return r.initialFolder;
    return r.initialFolder.isEmpty() ? r.fileName : r.initialFolder + QLatin1Char('/') + r.fileName;
}

// "pdf" for "PDF (*.pdf)"; empty when the filter's first pattern names no
// single extension ("*.*", "*").
QString suffixOf(const QString& nameFilter)
{
    // The last parentheses hold the patterns; with none, the whole string is read as patterns. For
    // "Texto (*.txt *.log)" the first pattern "*.txt" gives "txt", while "*.tar.gz" does not match
    // and gives empty.
    const int open = nameFilter.lastIndexOf(QLatin1Char('('));
    const int close = nameFilter.lastIndexOf(QLatin1Char(')'));
    const QString patterns =
        open >= 0 && close > open ? nameFilter.mid(open + 1, close - open - 1) : nameFilter;
    static const QRegularExpression extension(QStringLiteral("^\\*\\.([A-Za-z0-9]+)$"));
    const auto m = extension.match(patterns.split(QLatin1Char(' '), Qt::SkipEmptyParts).value(0));
    return m.hasMatch() ? m.captured(1) : QString();
}

class RealDialogService final : public DialogService {
public:
    std::optional<QString> inputBox(const InputRequest& r) override
    {
        // getText sets this to true only when the user presses OK.
        bool ok = false;
        const QString text = QInputDialog::getText(
            QApplication::activeWindow(), r.title.isEmpty() ? programTitle() : r.title,
            r.prompt, QLineEdit::Normal, r.defaultText, &ok);
        if (!ok)
            return std::nullopt;
        // An OK on an empty box returns an empty string here, not nullopt.
        return text;
    }

    QString openFile(const FileRequest& r) override
    {
        // qtFileFilter lets requests use the "desc|pattern" form as well.
        QFileDialog dialog(QApplication::activeWindow(), r.title, startPath(r), qtFileFilter(r.filter));
        dialog.setFileMode(QFileDialog::ExistingFile);
        prepareFileDialog(dialog);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        return dialog.selectedFiles().constFirst();
    }

    QString saveFile(const FileRequest& r) override
    {
        QFileDialog dialog(QApplication::activeWindow(), r.title, startPath(r), qtFileFilter(r.filter));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        prepareFileDialog(dialog);
        // The default suffix follows the filter selected when the dialog opens and is reset
        // whenever the user picks another one. A filter such as "*.*" yields an empty suffix,
        // which adds no extension.
        const QString suffix = suffixOf(dialog.selectedNameFilter());
        if (!suffix.isEmpty())
            dialog.setDefaultSuffix(suffix);
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                         [&dialog](const QString& filter) { dialog.setDefaultSuffix(suffixOf(filter)); });
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        return dialog.selectedFiles().constFirst();
    }

    QString pickFolder(const FolderRequest& r) override
    {
        QFileDialog dialog(QApplication::activeWindow(), r.title, r.initialFolder);
        dialog.setFileMode(QFileDialog::Directory);
        // ShowDirsOnly hides files, so the list shows folders only.
        dialog.setOption(QFileDialog::ShowDirsOnly);
        prepareFileDialog(dialog);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        return dialog.selectedFiles().constFirst();
    }
};

class SystemBeeper final : public Beeper {
public:
    void beep() override { QApplication::beep(); }
};

class SystemClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

class OverrideCursorPointer final : public BusyPointer {
public:
    void setBusy(bool busy) override
    {
        // The windows set the pointer, they do not stack it: one
        // "default" after any number of hourglasses restores the arrow.
        if (busy && !m_busy)
            QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        else if (!busy && m_busy)
            QApplication::restoreOverrideCursor();
        // Recording the state last lets a repeated call with the same value change nothing.
        m_busy = busy;
    }

private:
    bool m_busy = false;
};

// A null pointer means the accessor returns its real instance; the setters store the pointer
// without taking ownership.
DialogService* g_dialogs = nullptr;
Clock* g_clock = nullptr;
BusyPointer* g_busy = nullptr;
Beeper* g_beeper = nullptr;
// Number of BusyScope objects alive at once.
int g_busyDepth = 0;

} // namespace

DialogService& dialogService()
{
    static RealDialogService real;
    return g_dialogs ? *g_dialogs : real;
}

void setDialogService(DialogService* service) { g_dialogs = service; }

Clock& clock()
{
    static SystemClock real;
    return g_clock ? *g_clock : real;
}

void setClock(Clock* c) { g_clock = c; }

BusyPointer& busyPointer()
{
    static OverrideCursorPointer real;
    return g_busy ? *g_busy : real;
}

void setBusyPointer(BusyPointer* pointer) { g_busy = pointer; }

Beeper& beeper()
{
    static SystemBeeper real;
    return g_beeper ? *g_beeper : real;
}

void setBeeper(Beeper* b) { g_beeper = b; }

std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                const QString& defaultText)
{
    return dialogService().inputBox({prompt, title, defaultText});
}

QString openFileDialog(const FileRequest& request) { return dialogService().openFile(request); }

QString saveFileDialog(const FileRequest& request) { return dialogService().saveFile(request); }

QString pickFolder(const QString& title, const QString& initialFolder)
{
    return dialogService().pickFolder({title, initialFolder});
}

QDate today() { return clock().today(); }

void beep() { beeper().beep(); }

BusyScope::BusyScope()
{
    // Only the outermost scope changes the pointer. With two nested scopes, depth goes 0→1 and
    // sets busy, 1→2 does nothing, 2→1 does nothing, and 1→0 clears it.
    if (g_busyDepth++ == 0)
        busyPointer().setBusy(true);
}

BusyScope::~BusyScope()
{
    if (--g_busyDepth == 0)
        busyPointer().setBusy(false);
}

QString qtFileFilter(const QString& filter)
{
    if (!filter.contains(QLatin1Char('|')))
        return filter;
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString desc = parts[i].trimmed();
        QString patterns = parts[i + 1].trimmed();
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        out << (desc.contains(QLatin1Char('(')) ? desc
                                                 : desc + QStringLiteral(" (") + patterns
                                                       + QLatin1Char(')'));
    }
    return out.join(QStringLiteral(";;"));
}

} // namespace orv::ui
