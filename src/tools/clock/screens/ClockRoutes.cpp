/*
 * Builds the clock area's route list, pairing each screen's catalog name with the makeToolScreen
 * specialisation for its view class. Adding a screen needs both its header include here and a row
 * in the list below.
 */
#include "tools/clock/screens/ClockRoutes.h"

#include "tools/clock/screens/DateCalculatorView.h"
#include "tools/clock/screens/PomodoroTimerView.h"
#include "tools/clock/screens/StopwatchView.h"
#include "tools/clock/screens/TimeZoneConverterView.h"
#include "tools/clock/screens/TimerToolView.h"
#include "tools/clock/screens/WorldClockView.h"

QList<ToolRoute> clockRoutes()
{
    // Six entries, one for each view included above, returned in the order written.
    return {
        {QStringLiteral("Timer"), makeToolScreen<TimerToolView>},
        {QStringLiteral("Pomodoro Timer"), makeToolScreen<PomodoroTimerView>},
        {QStringLiteral("Stopwatch"), makeToolScreen<StopwatchView>},
        {QStringLiteral("Date Calculator"), makeToolScreen<DateCalculatorView>},
        {QStringLiteral("Time Zone Converter"), makeToolScreen<TimeZoneConverterView>},
        {QStringLiteral("World Clock"), makeToolScreen<WorldClockView>},
    };
}
