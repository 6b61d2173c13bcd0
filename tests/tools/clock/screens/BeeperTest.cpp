#include "tools/clock/screens/Beeper.h"

#include <gtest/gtest.h>

#include <cstdlib>

// Without a sound server the sound theme cannot play: the beep falls back to the X bell, quietly.
TEST(Beeper, FallsBackWithoutASoundServer)
{
    setenv("CANBERRA_DRIVER", "pulse", 1);
    setenv("PULSE_SERVER", "unix:/nonexistent/farrowby-no-sound", 1);
    EXPECT_EQ(beeper::beep(), beeper::Outcome::fellBack);
    EXPECT_EQ(beeper::beep(), beeper::Outcome::fellBack);  // and again, with the library loaded once
    unsetenv("PULSE_SERVER");
    unsetenv("CANBERRA_DRIVER");
}
