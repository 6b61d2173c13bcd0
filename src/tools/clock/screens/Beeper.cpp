/*
 * Plays the alert through libcanberra when it can, and otherwise asks Qt for the platform beep,
 * reporting which one happened. The library is opened and its context created on the first beep
 * only.
 */
#include "tools/clock/screens/Beeper.h"

#include <QApplication>
#include <QLibrary>

#include <cstdint>

namespace {

// Only ever handled by pointer, so it needs no definition.
struct CanberraContext;
using CreateContext = int (*)(CanberraContext**);
using PlaySound = int (*)(CanberraContext*, std::uint32_t, ...);

struct Canberra {
    CanberraContext* context = nullptr;
    PlaySound play = nullptr;
};

Canberra loadCanberra()
{
    // Stays loaded for the life of the process, like the other modules.
    QLibrary library(QStringLiteral("canberra"), 0);
    if (!library.load())
        return {};
    auto create = reinterpret_cast<CreateContext>(library.resolve("ca_context_create"));
    auto play = reinterpret_cast<PlaySound>(library.resolve("ca_context_play"));
    CanberraContext* context = nullptr;
    // A missing symbol or a failed context leaves play null, so beep falls back.
    if (!create || !play || create(&context) != 0 || !context)
        return {};
    return {context, play};
}

}  // namespace

namespace beeper {

Outcome beep()
{
    // Initialised once; a failed load is not retried on later beeps.
    static const Canberra canberra = loadCanberra();
    if (canberra.play
        && canberra.play(canberra.context, 0, "event.id", "bell", "event.description", "Countdown finished", nullptr) == 0)
        return Outcome::played;
    QApplication::beep();
    return Outcome::fellBack;
}

}  // namespace beeper
