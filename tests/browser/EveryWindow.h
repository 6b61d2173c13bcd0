#pragma once

#include "EveryToolScreen.h"

#include "app/AppState.h"
#include "app/SettingsStore.h"
#include "app/UpdaterController.h"
#include "browser/ContentView.h"
#include "onboarding/FlowClock.h"
#include "onboarding/OnboardingView.h"
#include "onboarding/SeededUniformSource.h"
#include "platform/HotKeyBackend.h"
#include "platform/LoginItem.h"
#include "platform/TaskbarPresence.h"
#include "settings/SettingsView.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QTemporaryDir>

#include <functional>
#include <memory>

// A window as a check holds it: what is on screen, and what the program has kept of it beyond the
// window (the preferences file, the autostart entry, the taskbar state) — what a restart would find.
class WindowUnderTest {
public:
    virtual ~WindowUnderTest() = default;
    virtual QWidget* widget() const = 0;
    virtual QString saved() const = 0;
};
using WindowMaker = std::function<std::unique_ptr<WindowUnderTest>()>;

// A tool's screen in a still world; what it keeps is its preferences.
class ToolWindow final : public WindowUnderTest {
public:
    explicit ToolWindow(const Tool& tool) : m_screen(m_world.open(tool)) {}
    QWidget* widget() const override { return m_screen.get(); }
    QString saved() const override
    {
        return QString::fromUtf8(QJsonDocument(m_world.defaults.snapshot()).toJson(QJsonDocument::Compact));
    }
    StillWorld& world() { return m_world; }

private:
    StillWorld m_world;
    std::unique_ptr<QWidget> m_screen;
};

// The program's own state in a folder of its own: the preferences file, the autostart entry, the
// taskbar, no global keys and no update feed; the first-run flow's clock stands still.
class ProgramWorld {
public:
    explicit ProgramWorld(const QJsonObject& initial)
    {
        QFile file(m_folder.filePath(QStringLiteral("defaults.json")));
        if (file.open(QIODevice::WriteOnly))
            file.write(QJsonDocument(initial).toJson());
        file.close();
        m_defaults = std::make_unique<FileUserDefaults>(file.fileName());
        m_loginItem = std::make_unique<AutostartLoginItem>(autostartPath(), QStringLiteral("/usr/bin/farrowby"));
        appState = std::make_unique<AppState>(*m_defaults);
        settings = std::make_unique<SettingsStore>(*m_defaults, *m_loginItem, m_taskbar, m_hotKeys);
        updater = std::make_unique<UpdaterController>(
            *m_defaults, UpdaterController::Options{{}, QStringLiteral("Farrowby"), QStringLiteral("1.0"), false, false});
        testing_support::drainEvents();
    }
    UserDefaults& defaults() { return *m_defaults; }
    QString saved() const
    {
        QFile preferences(m_folder.filePath(QStringLiteral("defaults.json")));
        QFile autostart(autostartPath());
        const QByteArray stored = preferences.open(QIODevice::ReadOnly) ? preferences.readAll() : QByteArray("none");
        const QByteArray entry = autostart.open(QIODevice::ReadOnly) ? autostart.readAll() : QByteArray("none");
        return QStringLiteral("preferences: %1\nautostart: %2\nin the taskbar: %3")
            .arg(QString::fromUtf8(stored), QString::fromUtf8(entry), m_taskbar.isShownInTaskbar() ? "yes" : "no");
    }

    std::unique_ptr<AppState> appState;
    std::unique_ptr<SettingsStore> settings;
    std::unique_ptr<UpdaterController> updater;
    ManualFlowClock clock;
    SeededUniformSource random;

private:
    QString autostartPath() const { return m_folder.filePath(QStringLiteral("autostart/farrowby.desktop")); }

    QTemporaryDir m_folder;
    std::unique_ptr<FileUserDefaults> m_defaults;
    std::unique_ptr<AutostartLoginItem> m_loginItem;
    RecordingTaskbarPresence m_taskbar;
    NullHotKeyBackend m_hotKeys;
};

// One of the program's own windows (a settings pane, the home, a first-run screen), shown, over a
// world of its own.
class ProgramWindow final : public WindowUnderTest {
public:
    using Make = std::function<QWidget*(ProgramWorld&)>;
    ProgramWindow(const QJsonObject& initial, QSize size, const Make& make,
                  const std::function<void(ProgramWorld&, QWidget*)>& whenShown = {})
        : m_world(initial), m_view(make(m_world))
    {
        m_view->resize(size);
        m_view->show();
        testing_support::drainEvents();
        if (whenShown)
            whenShown(m_world, m_view.get());
    }
    QWidget* widget() const override { return m_view.get(); }
    QString saved() const override { return m_world.saved(); }

private:
    ProgramWorld m_world;
    std::unique_ptr<QWidget> m_view;
};

// Every window of the program a user can act in, by name: each tool's screen, each settings pane, the
// home and the first-run screens.
inline QList<std::pair<QString, WindowMaker>> everyWindow()
{
    QList<std::pair<QString, WindowMaker>> windows;
    for (const Tool& tool : Tool::allTools())
        windows.append({tool.name, [&tool] { return std::make_unique<ToolWindow>(tool); }});
    const QJsonObject returning{{"launchAtLogin", false}, {"showInDock", true}, {"hasCompletedOnboarding", true}};
    for (SettingsSection section : SettingsSections::allCases())
        windows.append({QStringLiteral("Settings › ") + SettingsSections::rawValue(section), [returning, section] {
                            return std::make_unique<ProgramWindow>(returning, QSize(600, 480), [section](ProgramWorld& world) {
                                auto* view = new SettingsView(*world.appState, *world.settings, *world.updater);
                                view->setSelectedSection(section);
                                return view;
                            });
                        }});
    // On the favourites page, with its drag tip showing.
    windows.append({QStringLiteral("Home"), [returning] {
                        ContentView::setAnimationsEnabled(false);
                        return std::make_unique<ProgramWindow>(returning, QSize(780, 520), [](ProgramWorld& world) {
                            return new ContentView(*world.appState, *world.settings,
                                                   [](const Tool& tool, std::function<void()>) -> QWidget* {
                                                       return new QLabel(tool.name);
                                                   });
                        });
                    }});
    // Each screen of the first-run flow with everything on it in place (the third is the picker).
    for (int screen = 0; screen < 4; ++screen)
        windows.append({QStringLiteral("First run, screen %1").arg(screen + 1), [screen] {
                            return std::make_unique<ProgramWindow>(
                                QJsonObject{{"launchAtLogin", false}}, QSize(OnboardingView::width, OnboardingView::height),
                                [](ProgramWorld& world) {
                                    return new OnboardingView([] {}, OnboardingServices{&world.clock, &world.defaults(), &world.random});
                                },
                                [screen](ProgramWorld& world, QWidget* view) {
                                    auto* flow = static_cast<OnboardingView*>(view);
                                    flow->showScreen(screen);
                                    for (double step : {OnboardingView::transitionSeconds, 0.0}) {
                                        world.clock.advance(step);
                                        flow->refresh();
                                        testing_support::drainEvents();
                                    }
                                });
                        }});
    return windows;
}
