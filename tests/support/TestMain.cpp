#include "theme/Style.h"
#include "platform/Icons.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>
#include <QTemporaryDir>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <ctime>

int main(int argc, char** argv)
{
    // Same platform, locale, zone and fonts on every machine.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    setenv("LC_ALL", "C.UTF-8", 1);
    std::setlocale(LC_ALL, "C.UTF-8");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Never the user's own preferences, autostart folder or sockets.
    QTemporaryDir home;
    setenv("XDG_CONFIG_HOME", qPrintable(home.filePath("config")), 1);
    setenv("XDG_RUNTIME_DIR", qPrintable(home.path()), 1);

    QApplication app(argc, argv);
    Style::applyApplicationFont(app);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    // A screen that asked for a symbol without an icon would have drawn a blank.
    const QStringList missing = Icons::missingSymbols();
    if (!missing.isEmpty()) {
        std::fprintf(stderr, "Symbols drawn without an icon: %s\n", qPrintable(missing.join(QStringLiteral(", "))));
        return 1;
    }
    return result;
}
