/*
 * Tests ShownValues, which records its getters' values on take() and reports a change when any
 * current value differs from them. Also tests settleEdits, which asks "Gravar as alterações?" only
 * when there are edits and decides from the scripted answer and the save's result whether the
 * window goes on.
 */
#include "platform/ui/ScriptedServices.h"
#include "platform/ui/ShownValues.h"
#include "platform/ui/UnsavedEdits.h"

#include <gtest/gtest.h>

using namespace orv;

namespace {

// What the window shows, compared with what it showed: an edit typed back
// is no edit.
TEST(ShownValuesTest, ChangedComparesEveryValueWithWhatWasTaken)
{
    // Captured by reference, so the getters return whatever each case assigns.
    QString rows = QStringLiteral("P1");
    QString notes;
    ui::ShownValues shown;
    shown.addValue({QStringLiteral("Prioridades"), [&rows] { return rows; }, [](const QString&) {},
                    [](const QString& v) { return v; }});
    shown.addValue({QStringLiteral("Observações"), [&notes] { return notes; }, [](const QString&) {},
                    [](const QString& v) { return v; }});
    EXPECT_FALSE(shown.changed()); // nothing taken yet
    // Records the current values; before this call, changed() is false.
    shown.take(nullptr);
    struct Case {
        const char* rows;
        const char* notes;
        bool changed;
    } cases[] = {
        {"P1", "", false},
        {"P1;PR-SAIR", "", true},
        {"P1", "nota", true},
        {"P1", "", false}, // both typed back
    };
    for (const Case& c : cases) {
        rows = QString::fromUtf8(c.rows);
        notes = QString::fromUtf8(c.notes);
        EXPECT_EQ(shown.changed(), c.changed) << c.rows << " / " << c.notes;
    }
}

TEST(SettleEditsTest, TheAnswerDecidesWhetherTheWindowGoesOn)
{
    struct Case {
        const char* name;
        bool changed;
        ui::Answer answer;
        bool saved;     // what the save returns
        bool asked;
        bool saveRuns;
        bool goesOn;
    } cases[] = {
        {"nothing changed", false, ui::Answer::Yes, true, false, false, true},
        {"Sim, saved", true, ui::Answer::Yes, true, true, true, true},
        {"Sim, refused", true, ui::Answer::Yes, false, true, true, false},
        {"Não", true, ui::Answer::No, true, true, false, true},
        {"Cancelar", true, ui::Answer::Cancel, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh ScriptedServices for each case, so earlier questions are not counted; answerNext
        // scripts the reply to the next question.
        ui::ScriptedServices services;
        services.answerNext(c.answer);
        bool ran = false;
        // The save lambda records that it ran and returns `c.saved`. In "Sim, refused", the answer
        // is Yes, the save runs and returns false, so goesOn is false. In "nothing changed", no
        // question is asked and the save never runs.
        const bool goesOn = ui::settleEdits(c.changed, [&] { ran = true; return c.saved; }, QStringLiteral("Salvar"));
        EXPECT_EQ(goesOn, c.goesOn);
        EXPECT_EQ(ran, c.saveRuns);
        // ASSERT stops the case here, so lastMessage() is never read when no message was shown.
        ASSERT_EQ(services.messages().size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(services.lastMessage().text, QStringLiteral("Gravar as alterações?"));
            EXPECT_EQ(services.lastMessage().buttons, ui::Buttons::YesNoCancel);
            EXPECT_EQ(services.lastMessage().title, QStringLiteral("Salvar"));
        }
    }
}

} // namespace
