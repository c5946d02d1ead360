#pragma once

// The gazette's windows opened from the gazette menu, as the user opens them.

#include "GazetteWindowFixture.h"

#include "gazette/frmMenuLeitura.h"

namespace orv::test {

class GazetteMenuTest : public GazetteWindowTest {
protected:
    frmMenuLeitura* menu = nullptr;

    void SetUp() override
    {
        GazetteWindowTest::SetUp();
        menu = openModeless<frmMenuLeitura>(QStringLiteral("frmMenuLeitura"));
        ASSERT_NE(menu, nullptr);
    }
    // The window `formName` that a click on the menu's `button` shows.
    template <class Window> Window* openFromMenu(QAbstractButton* button, const QString& formName)
    {
        click(button);
        auto* w = dynamic_cast<Window*>(ui::FormRegistry::instance().existing(formName));
        if (w) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        }
        return w;
    }
};

} // namespace orv::test
