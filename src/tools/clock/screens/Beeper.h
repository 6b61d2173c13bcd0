#pragma once

// The countdowns' alert: the desktop sound theme's "bell" event, played through libcanberra, which is
// loaded on the first beep so that starting the program loads no sound library. Where it cannot play
// (no library, no sound server) the X bell stands in.
namespace beeper {

enum class Outcome { played, fellBack };
Outcome beep();

}  // namespace beeper
