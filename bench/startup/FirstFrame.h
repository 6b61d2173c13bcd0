#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QObject>
#include <QSet>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdlib>

// Writes what the process holds at its first frame to the file named by FARROWBY_FIRST_FRAME_REPORT:
// a line "threads N", then every shared library mapped, one a line.
inline void reportFirstFrame()
{
    const QByteArray target = qgetenv("FARROWBY_FIRST_FRAME_REPORT");
    if (target.isEmpty())
        return;
    QByteArray report;
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("Threads:"))
                report += "threads " + line.mid(8).trimmed() + '\n';
        }
    }
    QFile maps(QStringLiteral("/proc/self/maps"));
    QSet<QByteArray> seen;
    if (maps.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : maps.readAll().split('\n')) {
            const int slash = line.indexOf('/');
            if (slash < 0 || !line.contains(".so"))
                continue;
            const QByteArray path = line.mid(slash);
            if (!seen.contains(path)) {
                seen.insert(path);
                report += path + '\n';
            }
        }
    }
    QFile out(QString::fromLocal8Bit(target));
    if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        out.write(report);
}

// Ends the program once `window` has been exposed and painted for the first time.
inline void exitAfterFirstFrame(QWidget* window)
{
    struct Watcher : QObject {
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed())
                // Widgets paint while handling the expose; quit on the turn after it.
                QTimer::singleShot(0, [] {
                    reportFirstFrame();
                    QCoreApplication::exit(0);
                });
            return false;
        }
    };
    window->winId();
    window->windowHandle()->installEventFilter(new Watcher);
}
