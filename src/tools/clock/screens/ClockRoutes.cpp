#include "tools/clock/screens/ClockRoutes.h"

#include "tools/clock/screens/StopwatchView.h"

QList<ToolRoute> clockRoutes()
{
    return {
        {QStringLiteral("Stopwatch"), makeToolScreen<StopwatchView>},
    };
}
