#pragma once

#include "catalog/Tool.h"
#include "platform/FilePanels.h"
#include "platform/HttpClient.h"
#include "platform/NotificationCenter.h"
#include "platform/Pasteboard.h"
#include "platform/UserDefaults.h"
#include "platform/core/Clock.h"
#include "platform/core/SecureRandom.h"
#include "support/TestSupport.h"
#include "toolkit/DeferredComputation.h"
#include "toolkit/LatestTask.h"
#include "toolkit/ToolServices.h"
#include "tools/ToolRouter.h"

#include <QAccessible>
#include <QApplication>
#include <QTimeZone>
#include <QWidget>

#include <memory>

// Everything a tool screen takes from the world, standing still: a fixed clock, a random source that
// plays the same bytes from the start, an in-memory clipboard and preferences, a network that never
// answers and file panels that are always cancelled. Two screens of one tool opened in two such worlds
// show the same, so whatever one way in does to the first can be held against another way on the second.
class StillWorld {
public:
    StillWorld()
        : clock(QDateTime(QDate(2024, 3, 15), QTime(10, 30), Qt::UTC), "Europe/Berlin"),
          services(ToolServices::Parts{&clipboard, &defaults, &http, &files, &random, &clock, &notifications})
    {
    }

    // The tool's screen as the router makes it, shown in a window of the main window's size.
    std::unique_ptr<QWidget> open(const Tool& tool)
    {
        std::unique_ptr<QWidget> screen(ToolRouter::toolView(tool, [] {}, &services));
        screen->resize(780, 520);
        screen->show();
        testing_support::drainEvents();
        return screen;
    }

    class CountingRandom final : public SecureRandom {
    public:
        bool fill(void* data, std::size_t size) override
        {
            auto* bytes = static_cast<unsigned char*>(data);
            for (std::size_t i = 0; i < size; ++i)
                bytes[i] = static_cast<unsigned char>(m_next++ * 37 + 11);
            return true;
        }

    private:
        unsigned m_next = 0;
    };
    class SilentHttp final : public HttpClient {
    public:
        void get(const HttpRequest&, QObject*, std::function<void(const HttpResponse&)>) override {}
    };
    class CancelledPanels final : public FilePanels {
    public:
        void chooseFilesToOpen(QWidget*, const OpenRequest&, std::function<void(const QStringList&)> done) override
        {
            done({});
        }
        void chooseSaveFile(QWidget*, const SaveRequest&, std::function<void(const QString&)> done) override
        {
            done({});
        }
    };

    FixedClock clock;
    CountingRandom random;
    MemoryPasteboard clipboard;
    MemoryUserDefaults defaults;
    SilentHttp http;
    CancelledPanels files;
    NotificationCenter notifications;
    ToolServices services;
};

// What a screen reader finds on the screen: every shown object's role, name, value, description,
// checked state and text, one line each, in tree order (what has focus is left out, and so is what is
// hidden: a list behind another page may still hold what a search typed letter by letter found on
// its way).
inline QStringList accessibleSnapshot(QWidget* screen)
{
    QStringList lines;
    std::function<void(QAccessibleInterface*, int)> walk = [&](QAccessibleInterface* iface, int depth) {
        if (!iface || depth > 60)
            return;
        const QAccessible::State state = iface->state();
        if (state.invisible)
            return;
        QString line = QString(depth, u' ') + QString::number(iface->role(), 16) + u'|' + iface->text(QAccessible::Name) +
                       u'|' + iface->text(QAccessible::Value) + u'|' + iface->text(QAccessible::Description) + u'|' +
                       (state.checked ? u'x' : u'-') + (state.disabled ? u'd' : u'-');
        if (QAccessibleTextInterface* text = iface->textInterface())
            line += u'|' + text->text(0, std::min(text->characterCount(), 4000));
        lines << line;
        for (int i = 0; i < iface->childCount(); ++i)
            walk(iface->child(i), depth + 1);
    };
    walk(QAccessible::queryAccessibleInterface(screen), 0);
    return lines;
}

// Whether nothing the screen started is still pending: no result waiting for a pause in typing or
// being worked out on another thread.
inline bool nothingPending(QWidget* screen)
{
    for (QObject* object : screen->findChildren<QObject*>()) {
        if (const auto* task = dynamic_cast<const LatestTask*>(object); task && task->isBusy())
            return false;
        if (const auto* computation = dynamic_cast<const DeferredComputation*>(object); computation && computation->isBusy())
            return false;
    }
    return true;
}

// The first line where two snapshots part, for a failure message: its number and the lines as they
// stand, with the indent that tells how deep each lies in its tree.
inline QString firstDifference(const QStringList& a, const QStringList& b)
{
    for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i)
        if (a[i] != b[i])
            return QStringLiteral("\n  line %1\n  one:   \"%2\"\n  other: \"%3\"").arg(i + 1).arg(a[i], b[i]);
    return QStringLiteral("\n  one has %1 lines, the other %2").arg(a.size()).arg(b.size());
}

// Widgets of one kind a user can reach on the screen, in the order they were made.
template <typename W>
QList<W*> reachable(QWidget* screen)
{
    QList<W*> found;
    for (W* widget : screen->findChildren<W*>())
        if (widget->isVisible() && widget->isEnabled())
            found << widget;
    return found;
}
