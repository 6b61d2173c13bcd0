#include "theme/Style.h"
#include "platform/Icons.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QLocale>
#include <QPalette>
#include <QPointer>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

// Cases share a process (a shard of their program), so each starts from the look the program began
// with, whatever style, palette, font or locale the case before it left behind.
class FreshLook final : public ::testing::EmptyTestEventListener {
public:
    FreshLook()
        : m_style(QApplication::style()), m_styleName(QApplication::style()->name()),
          m_palette(QApplication::palette()), m_font(QApplication::font())
    {
    }

    void OnTestEnd(const ::testing::TestInfo&) override
    {
        if (QApplication::style() != m_style.data()) {
            if (QStyle* fresh = QStyleFactory::create(m_styleName))
                QApplication::setStyle(fresh);
            m_style = QApplication::style();
        }
        if (QApplication::palette() != m_palette)
            QApplication::setPalette(m_palette);
        if (QApplication::font() != m_font)
            QApplication::setFont(m_font);
        if (QLocale() != m_locale)
            QLocale::setDefault(m_locale);
    }

private:
    QPointer<QStyle> m_style;
    QString m_styleName;
    QPalette m_palette;
    QFont m_font;
    QLocale m_locale;
};

}  // namespace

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
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshLook);
    const int result = testing_support::programResult(RUN_ALL_TESTS());
    // A screen that asked for a symbol without an icon would have drawn a blank.
    const QStringList missing = Icons::missingSymbols();
    if (!missing.isEmpty()) {
        std::fprintf(stderr, "Symbols drawn without an icon: %s\n", qPrintable(missing.join(QStringLiteral(", "))));
        return 1;
    }
    return result;
}
