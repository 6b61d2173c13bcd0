// How the text screens answer with 10 MB of text, measured the way a user feels it: a heartbeat timer on
// the UI thread notes the longest time between two of its ticks (how long the window could not answer)
// while the real screen widgets take pastes, keystrokes, scrolling and copying offscreen. Keystrokes and
// other single actions are also timed from the event to the repainted screen. Last, the memory a
// text panel holds per megabyte of text.
//
// Only keyboard and clipboard events reach the screens, so the same file measures any version of the
// text panels.
//
// Every step runs twice in one go: on a quiet machine, then while the benchmark keeps every core it
// may run on busy with threads of normal priority, as a build or a browser would. The window must
// answer within 50 ms and a key within a frame (16 ms) in both.

#include "theme/Style.h"
#include "toolkit/TextInputPanel.h"
#include "toolkit/TextOutputPanel.h"
#include "toolkit/ToolContext.h"
#include "tools/text/screens/CommaColumnView.h"
#include "tools/text/screens/WordCounterView.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QHash>
#include <QKeyEvent>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <QWheelEvent>

#include <malloc.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr qsizetype tenMegabytes = 10 * 1024 * 1024;
constexpr qint64 stallNs = 50'000'000;

// Ticks every millisecond on the UI thread and remembers the longest time between two ticks.
class Heartbeat : public QObject {
public:
    Heartbeat()
    {
        m_clock.start();
        m_timer.setTimerType(Qt::PreciseTimer);
        connect(&m_timer, &QTimer::timeout, this, [this] { tick(); });
        m_timer.start(1);
        reset();
    }

    void reset()
    {
        m_last = m_lastStall = m_clock.nsecsElapsed();
        m_longest = 0;
    }

    double longestMs() const { return double(m_longest) / 1e6; }

    // Runs the event loop until `done` holds and no stall has happened for `quietMs` since.
    bool runUntil(const std::function<bool()>& done, int quietMs = 600, int timeoutMs = 240'000)
    {
        QElapsedTimer waited;
        waited.start();
        while (true) {
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
            const qint64 now = m_clock.nsecsElapsed();
            if (done() && now - m_lastStall > qint64(quietMs) * 1'000'000 && now - m_last < stallNs)
                return true;
            if (waited.elapsed() > timeoutMs)
                return false;
        }
    }

private:
    void tick()
    {
        const qint64 now = m_clock.nsecsElapsed();
        const qint64 gap = now - m_last;
        m_longest = std::max(m_longest, gap);
        if (gap > stallNs)
            m_lastStall = now;
        m_last = now;
    }

    QElapsedTimer m_clock;
    QTimer m_timer;
    qint64 m_last = 0;
    qint64 m_lastStall = 0;
    qint64 m_longest = 0;
};

QString multiLineText()
{
    static const char* const words[] = {"the", "quick", "brown", "fox", "jumps", "over", "lazy", "dog", "Straße",
                                        "naïve", "Ελληνικά", "привет", "日本語", "🙂", "2024", "value", "line"};
    QString text;
    text.reserve(tenMegabytes + 200);
    std::uint64_t state = 0x9E3779B97F4A7C15ull;
    qsizetype lineLength = 0;
    while (text.size() < tenMegabytes) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        text += QString::fromUtf8(words[state % std::size(words)]);
        lineLength += 6;
        if (lineLength > 40 + qsizetype(state % 60)) {
            text += QLatin1Char('\n');
            lineLength = 0;
        } else {
            text += QLatin1Char(' ');
        }
    }
    return text;
}

// A minified JSON file: one line, hardly a space.
QString singleLineText()
{
    QString text;
    text.reserve(tenMegabytes + 200);
    text += QLatin1Char('[');
    for (int i = 0; text.size() < tenMegabytes; ++i)
        text += QStringLiteral("{\"id\":%1,\"name\":\"Item %1\",\"tags\":[\"alpha\",\"beta\"],\"ok\":true},").arg(i);
    text += QLatin1Char(']');
    return text;
}

QString columnText()
{
    QString text;
    text.reserve(tenMegabytes + 200);
    for (int i = 0; text.size() < tenMegabytes; ++i)
        text += QStringLiteral("item%1\n").arg(i);
    return text;
}

// Keeps every core this process may run on busy, at the same priority as the program, until destroyed.
class BusyCores {
public:
    BusyCores()
    {
        cpu_set_t allowed;
        CPU_ZERO(&allowed);
        const int cores = sched_getaffinity(0, sizeof allowed, &allowed) == 0 ? CPU_COUNT(&allowed)
                                                                              : int(std::thread::hardware_concurrency());
        for (int i = 0; i < std::max(cores, 1); ++i)
            m_threads.emplace_back([this] {
                std::uint64_t x = 1;
                while (!m_stop.load(std::memory_order_relaxed))
                    x = x * 6364136223846793005ull + 1442695040888963407ull;
                m_sink.fetch_add(x, std::memory_order_relaxed);
            });
    }
    ~BusyCores()
    {
        m_stop = true;
        for (std::thread& thread : m_threads)
            thread.join();
    }
    int count() const { return int(m_threads.size()); }

private:
    std::atomic<bool> m_stop{false};
    std::atomic<std::uint64_t> m_sink{0};
    std::vector<std::thread> m_threads;
};

double megabytesOf(const QString& text) { return double(text.toUtf8().size()) / (1024.0 * 1024.0); }

// Input arrives the way the window system hands it over: queued, handled when the event loop gets to it.
void press(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {})
{
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, modifiers, text));
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, key, modifiers, text));
}

// Notes when each frame of a window is finished: painted and handed to the screen. Qt paints a window
// and flushes it in one go when the window's update request is handled.
class FrameClock : public QObject {
public:
    explicit FrameClock(QWidget* window) { window->installEventFilter(this); }

    int frames() const { return m_frames; }
    qint64 lastFrameEndNs() const { return m_lastEnd; }
    static qint64 nowNs()
    {
        static const QElapsedTimer clock = [] {
            QElapsedTimer started;
            started.start();
            return started;
        }();
        return clock.nsecsElapsed();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::UpdateRequest || m_inside)
            return false;
        m_inside = true;
        QCoreApplication::sendEvent(watched, event);
        m_inside = false;
        m_lastEnd = nowNs();
        ++m_frames;
        return true;
    }

private:
    bool m_inside = false;
    int m_frames = 0;
    qint64 m_lastEnd = 0;
};

struct Row {
    QString step;
    double gapMs;
    double actionMs;
    bool isKeys = false;
};
std::vector<Row> rows;

// Times one action from the moment its events are queued to the end of the first frame painted after
// they were handled, then lets the screen settle while the heartbeat watches.
double timed(QWidget* screen, const std::function<void()>& action)
{
    static QHash<QWidget*, FrameClock*> clocks;
    FrameClock*& clock = clocks[screen];
    if (!clock) {
        clock = new FrameClock(screen);
        QObject::connect(screen, &QObject::destroyed, [screen] { delete clocks.take(screen); });
    }
    const qint64 start = FrameClock::nowNs();
    action();
    bool handled = false;
    int framesWhenHandled = 0;
    QObject marker;
    QMetaObject::invokeMethod(&marker, [&] {
        handled = true;
        framesWhenHandled = clock->frames();
    }, Qt::QueuedConnection);
    QElapsedTimer waited;
    waited.start();
    while (!(handled && clock->frames() > framesWhenHandled) && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    if (!handled || clock->frames() <= framesWhenHandled)
        return double(FrameClock::nowNs() - start) / 1e6;  // no frame came: the action showed nothing
    return double(clock->lastFrameEndNs() - start) / 1e6;
}

void step(const QString& name, QWidget* screen, Heartbeat& heart, const std::function<void()>& action,
          const std::function<bool()>& done = [] { return true; })
{
    heart.reset();
    const double ms = timed(screen, action);
    if (!heart.runUntil(done))
        std::printf("  (%s did not finish)\n", qPrintable(name));
    rows.push_back({name, heart.longestMs(), ms});
    std::printf("%-58s %10.1f %12.1f\n", qPrintable(name), heart.longestMs(), ms);
    std::fflush(stdout);
}

void typing(const QString& name, QWidget* screen, Heartbeat& heart, const std::function<bool()>& done)
{
    heart.reset();
    std::vector<double> keys;
    for (int i = 0; i < 20; ++i) {
        const QString letter(QChar(u'a' + i));
        keys.push_back(timed(screen, [&] { press(QApplication::focusWidget(), Qt::Key_A + i, Qt::NoModifier, letter); }));
        QElapsedTimer pause;
        pause.start();
        heart.runUntil([&] { return pause.elapsed() >= 30; }, 0);
    }
    heart.runUntil(done);
    std::sort(keys.begin(), keys.end());
    const QString label = name + QStringLiteral(" (median %1 ms)").arg(keys[keys.size() / 2], 0, 'f', 2);
    rows.push_back({label, heart.longestMs(), keys.back(), true});
    std::printf("%-58s %10.1f %12.1f\n", qPrintable(label), heart.longestMs(), keys.back());
    std::fflush(stdout);
}

void scrolling(const QString& name, QWidget* screen, Heartbeat& heart)
{
    step(name + QStringLiteral(": Ctrl+End"), screen, heart, [] { press(QApplication::focusWidget(), Qt::Key_End, Qt::ControlModifier); });
    auto* area = qobject_cast<QAbstractScrollArea*>(QApplication::focusWidget());
    QWidget* target = area ? area->viewport() : QApplication::focusWidget();
    heart.reset();
    std::vector<double> turns;
    for (int i = 0; i < 20; ++i) {
        turns.push_back(timed(screen, [target] {
            const QPointF at(20, 20);
            QCoreApplication::postEvent(target, new QWheelEvent(at, target->mapToGlobal(at), QPoint(), QPoint(0, 120),
                                                                Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false));
        }));
        QElapsedTimer pause;
        pause.start();
        heart.runUntil([&] { return pause.elapsed() >= 16; }, 0);
    }
    heart.runUntil([] { return true; });
    const double worst = *std::max_element(turns.begin(), turns.end());
    const QString label = name + QStringLiteral(": 20 wheel turns up, each");
    rows.push_back({label, heart.longestMs(), worst});
    std::printf("%-58s %10.1f %12.1f\n", qPrintable(label), heart.longestMs(), worst);
    std::fflush(stdout);
}

void selectAllAndCopy(const QString& name, QWidget* screen, Heartbeat& heart)
{
    step(name + QStringLiteral(": select all + copy"), screen, heart, [] {
        press(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        press(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
    });
    // Leave nothing selected for the next step.
    press(QApplication::focusWidget(), Qt::Key_End, Qt::ControlModifier);
}

void paste(const QString& text)
{
    auto* data = new QMimeData;
    data->setText(text);
    QGuiApplication::clipboard()->setMimeData(data);
    press(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
}

void show(QWidget& screen)
{
    screen.resize(780, 520);
    screen.show();
    QApplication::setActiveWindow(&screen);
    QCoreApplication::processEvents();
}

void wordCounter(Heartbeat& heart, const QString& name, const QString& text)
{
    WordCounterView view(toolContext(QStringLiteral("Word Counter")));
    show(view);
    heart.runUntil([] { return true; }, 200);
    step(QStringLiteral("Word Counter: paste ") + name, &view, heart, [&] { paste(text); },
         [&] { return view.statistics().words > 0; });
    const auto counted = view.statistics().characters;
    typing(QStringLiteral("Word Counter: 20 keys at its end"), &view, heart,
           [&] { return view.statistics().characters == counted + 20; });
    scrolling(QStringLiteral("Word Counter"), &view, heart);
    selectAllAndCopy(QStringLiteral("Word Counter"), &view, heart);
}

void commaColumn(Heartbeat& heart)
{
    CommaColumnView view(toolContext(QStringLiteral("Comma \u2194 Column")));
    show(view);
    view.directionButton()->click();  // one item per line in, one comma-separated line out
    heart.runUntil([] { return true; }, 200);
    const QString column = columnText();
    step(QStringLiteral("Comma \u2194 Column: paste 10 MB of lines, show the one-line result"), &view, heart,
         [&] { paste(column); }, [&] { return !view.isBusy() && !view.outputPanel()->output().isEmpty(); });
    typing(QStringLiteral("Comma \u2194 Column: 20 keys at the input's end"), &view, heart, [&] { return !view.isBusy(); });
    // The result panel: its one long line, scrolled to the end and copied.
    view.outputPanel()->findChild<QAbstractScrollArea*>()->setFocus();
    QCoreApplication::processEvents();
    scrolling(QStringLiteral("Comma \u2194 Column result"), &view, heart);
    selectAllAndCopy(QStringLiteral("Comma \u2194 Column result"), &view, heart);
}

std::size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

void memory(Heartbeat& heart, const QString& name, const QString& source)
{
    const double megabytes = megabytesOf(source);
    TextInputPanel panel(QStringLiteral("Input"));
    panel.resize(400, 400);
    panel.show();
    heart.runUntil([] { return true; }, 200);
    const std::size_t before = heapInUse();
    QString text(source.constData(), source.size());  // a string of its own, as a paste brings
    panel.setText(text);
    text = QString();  // what the panel keeps is all that is left
    heart.runUntil([] { return true; }, 800);
    panel.repaint();
    const std::size_t after = heapInUse();
    std::printf("%-58s %10.2f MB per MB of text\n", qPrintable(QStringLiteral("Memory held, ") + name),
                double(after - before) / (1024.0 * 1024.0) / megabytes);
}

}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    Style::applyApplicationFont(app);
    QApplication::setPalette(Palette::dark().toQPalette());
    Heartbeat heart;

    const QString lines = multiLineText();
    const QString line = singleLineText();
    {
        // Fonts (the emoji font among them) load the first time their characters are drawn, once per
        // run of the program; that is not what is measured here.
        WordCounterView warmUp(toolContext(QStringLiteral("Word Counter")));
        show(warmUp);
        paste(lines.left(20000) + line.left(20000));
        warmUp.repaint();
        heart.runUntil([] { return true; }, 300);
    }
    double worstGap[2] = {0, 0};
    double worstKey[2] = {0, 0};
    for (const bool busy : {false, true}) {
        std::unique_ptr<BusyCores> load;
        if (busy)
            load = std::make_unique<BusyCores>();
        rows.clear();
        std::printf("\n%s\n", busy ? qPrintable(QStringLiteral("Busy: %1 threads keep every core busy").arg(load->count()))
                                    : "Quiet");
        std::printf("%-58s %10s %12s\n", "step", "longest gap", "action ms");
        std::printf("%-58s %10s %12s\n", "", "ms", "(max key)");
        {
            // What the machine alone costs: the longest wait of a window that does nothing.
            WordCounterView view(toolContext(QStringLiteral("Word Counter")));
            show(view);
            heart.runUntil([] { return true; }, 200);
            QElapsedTimer rest;
            rest.start();
            heart.reset();
            heart.runUntil([&] { return rest.elapsed() >= 1000; }, 0);
            rows.push_back({QStringLiteral("A window at rest for a second"), heart.longestMs(), 0});
            std::printf("%-58s %10.1f %12s\n", "A window at rest for a second", heart.longestMs(), "-");
        }
        wordCounter(heart, QStringLiteral("10 MB of lines (%1 MB UTF-8)").arg(megabytesOf(lines), 0, 'f', 1), lines);
        wordCounter(heart, QStringLiteral("10 MB on one line (%1 MB UTF-8)").arg(megabytesOf(line), 0, 'f', 1), line);
        commaColumn(heart);
        for (const Row& row : rows) {
            worstGap[busy] = std::max(worstGap[busy], row.gapMs);
            if (row.isKeys)
                worstKey[busy] = std::max(worstKey[busy], row.actionMs);
        }
    }
    std::printf("\n");
    memory(heart, QStringLiteral("10 MB of lines"), lines);
    memory(heart, QStringLiteral("10 MB on one line"), line);

    std::printf("\nLongest gap over all steps: %.1f ms quiet, %.1f ms busy (at most 50)\n", worstGap[0], worstGap[1]);
    std::printf("Slowest key, event to repainted frame: %.1f ms quiet, %.1f ms busy (at most 16)\n", worstKey[0],
                worstKey[1]);
    return 0;
}
