// How long the browser takes to build and paint its grid, offscreen.
#include "app/AppState.h"
#include "platform/HotKeyBackend.h"
#include "app/SettingsStore.h"
#include "theme/Style.h"
#include "browser/ContentView.h"
#include "tools/ToolRouter.h"
#include "toolkit/TextInputPanel.h"
#include "toolkit/TextOutputPanel.h"
#include "toolkit/TextView.h"
#include "platform/LoginItem.h"
#include "platform/TaskbarPresence.h"
#include "platform/UserDefaults.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QJsonArray>

#include <cstdlib>

namespace {

// Reports the login item as not registered and returns nullopt from both register calls, so the
// settings store can be built without touching the system's login items.
class NoLogin final : public LoginItemService {
public:
    LoginItemStatus status() const override { return LoginItemStatus::notRegistered; }
    std::optional<QString> registerItem() override { return std::nullopt; }
    std::optional<QString> unregisterItem() override { return std::nullopt; }
};

// Holds the one QApplication and the settings objects that every benchmark here shares; program()
// builds it once, before any widget exists.
struct Program {
    Program()
    {
        // This must be set before QApplication is constructed, because the platform plugin is
        // chosen then.
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        // Static, because QApplication needs argc and argv to stay valid for as long as it lives.
        static int argc = 1;
        static char name[] = "bench";
        static char* argv[] = {name, nullptr};
        app = new QApplication(argc, argv);
        Style::applyApplicationFont(*app);
        QApplication::setPalette(Palette::dark().toQPalette());
        // In-memory defaults seeded with two favourite names and launchAtLogin, so each run starts
        // from the same settings.
        defaults = new MemoryUserDefaults({{"favoriteNames", QJsonArray{"Word Counter", "Case Converter"}},
                                           {"launchAtLogin", true}});
        UserDefaults::setStandard(defaults);
        appState = new AppState(*defaults);
        settings = new SettingsStore(*defaults, login, taskbar, hotKeys);
        ContentView::setAnimationsEnabled(false);
    }
    // These are allocated with new and never deleted, so they live until the process exits.
    QApplication* app;
    MemoryUserDefaults* defaults;
    NoLogin login;
    RecordingTaskbarPresence taskbar;
    NullHotKeyBackend hotKeys;
    AppState* appState;
    SettingsStore* settings;
};

Program& program()
{
    // A function-local static, so the application is created on first use and only once.
    static Program p;
    return p;
}

// A fresh window: build the browser, open "All" (creating all 78 cards) and paint it.
void BM_BuildAndPaintFullGrid(benchmark::State& state)
{
    Program& p = program();
    for (auto _ : state) {
        // The view is built and destroyed inside each iteration, so the time includes constructing
        // every card and tearing the view down.
        ContentView view(*p.appState, *p.settings, [](const Tool& tool, std::function<void()> onBack) { return ToolRouter::toolView(tool, std::move(onBack)); });
        view.resize(780, 520);
        view.show();
        view.selectCategory(ToolCategory::all);
        QPixmap pixmap = view.grab();
        benchmark::DoNotOptimize(pixmap);
    }
}
BENCHMARK(BM_BuildAndPaintFullGrid)->Unit(benchmark::kMillisecond);

// Switching between the favourites page and "All" once the cards exist.
void BM_SwitchFavoritesAndAll(benchmark::State& state)
{
    Program& p = program();
    // Built and switched to "All" before the loop, so the cards already exist and only switching
    // and painting are timed.
    ContentView view(*p.appState, *p.settings, [](const Tool& tool, std::function<void()> onBack) { return ToolRouter::toolView(tool, std::move(onBack)); });
    view.resize(780, 520);
    view.show();
    view.selectCategory(ToolCategory::all);
    for (auto _ : state) {
        view.setShowingFavorites(true);
        // The favourites page is painted as well, but its pixmap is thrown away.
        view.grab();
        view.selectCategory(ToolCategory::all);
        QPixmap pixmap = view.grab();
        benchmark::DoNotOptimize(pixmap);
    }
}
BENCHMARK(BM_SwitchFavoritesAndAll)->Unit(benchmark::kMillisecond);

QString tenMegabytes()
{
    QString text;
    // Stops once the QString holds at least 10 × 1024 × 1024 = 10,485,760 UTF-16 code units, so
    // the last line can overshoot.
    for (int i = 0; text.size() < 10 * 1024 * 1024; ++i)
        text += QStringLiteral("Line %1: the quick brown fox jumps over the lazy dog — ÄÖÜ 日本語\n").arg(i);
    return text;
}

// One keystroke in an editor holding 10 MB, up to the panel's change signal.
void BM_KeystrokeInTenMegabytes(benchmark::State& state)
{
    // Called only so that the QApplication exists, since widgets need one.
    program();
    TextInputPanel panel(QStringLiteral("Input"));
    panel.setText(tenMegabytes());
    // With the caret at the end, each insert appends, so the text grows by one character per
    // iteration.
    panel.editor()->setCaretPosition(panel.editor()->length());
    qsizetype length = 0;
    QObject::connect(&panel, &TextInputPanel::textChanged, [&](const TextBuffer& text) { length = text.size(); });
    for (auto _ : state) {
        panel.editor()->insertText(QStringLiteral("x"));
        benchmark::DoNotOptimize(length);
    }
}
BENCHMARK(BM_KeystrokeInTenMegabytes)->Unit(benchmark::kMillisecond);

// Handing a 10 MB result to the output panel: what the keystroke waits for before the rest arrives in slices.
void BM_ShowTenMegabyteResult(benchmark::State& state)
{
    program();
    TextOutputPanel panel(QStringLiteral("Result"));
    const QString text = tenMegabytes();
    int round = 0;
    for (auto _ : state) {
        // The round number makes each text differ from the one before, and because the
        // concatenation copies 10 MB inside the loop, that copy is part of the measured time.
        panel.setOutput(text + QString::number(++round));
        benchmark::DoNotOptimize(panel.output());
    }
}
BENCHMARK(BM_ShowTenMegabyteResult)->Unit(benchmark::kMillisecond);

}  // namespace
