#pragma once

// A copy or declaration window opened over a started office as the forms
// menu opens it, with the request-window test helpers.

#include "RequestWindowFixture.h"

#include "inpi/copies_declarations/CopiesDeclarationsForms.h"

#include <QDir>
#include <QFile>

namespace orv::test {

template <class Window> class CopiesWindowTest : public RequestWindowTest<Window> {
protected:
    using Base = RequestWindowTest<Window>;

    void openForm(const QString& formName)
    {
        registerCopiesDeclarationsForms(*this->g);
        this->w = dynamic_cast<Window*>(ui::FormRegistry::instance().form(formName));
        ASSERT_NE(this->w, nullptr);
        this->w->showModeless();
        ASSERT_TRUE(QTest::qWaitForWindowActive(this->w));
        this->services.clearMessages();
    }
    // The lines of a data file under the office's txt folder, without their CR LF.
    QStringList dataFileLines(const QString& name)
    {
        QFile file(QDir(QDir(this->folder).filePath(QStringLiteral("txt"))).filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"));
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }
    void makeTxtFolder() { QDir(this->folder).mkpath(QStringLiteral("txt")); }
};

} // namespace orv::test
