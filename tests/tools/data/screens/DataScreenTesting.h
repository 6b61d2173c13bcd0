/*
 * Test helper that checks the converter's open mode-switch alert by its title and text, clicks the
 * button whose text equals `answer`, and expects the alert gone once events are drained.
 */
#pragma once

#include "support/ScreenTesting.h"
#include "tools/data/screens/DataScreenConverter.h"

#include <QAbstractButton>
#include <QMessageBox>

// Answers the converter's "Clear Input?" alert with the button titled `answer`.
inline void answerClearInput(DataScreenConverter& view, const QString& answer)
{
    QMessageBox* alert = view.modeSwitchAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->text(), "Switching modes will clear your current input.");
    EXPECT_EQ(alert->windowTitle(), "Clear Input?");
    QAbstractButton* chosen = nullptr;
    // If several buttons match, the last one wins; if none does, the assertion below fails the
    // test.
    for (QAbstractButton* button : alert->buttons())
        if (button->text() == answer)
            chosen = button;
    ASSERT_NE(chosen, nullptr);
    chosen->click();
    testing_support::drainEvents();
    EXPECT_EQ(view.modeSwitchAlert(), nullptr);
}
