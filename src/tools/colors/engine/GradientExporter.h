#pragma once

#include "tools/colors/engine/ColorValues.h"

#include <QByteArray>
#include <QObject>
#include <QSize>

#include <cstdint>

// Draws and encodes the gradient export on a worker thread, one export at a time, and hands the PNG
// back on the UI thread. The answer travels through the application object and is checked against
// this object and its generation there, so a screen dropped meanwhile is never touched by it.
class GradientExporter : public QObject {
    Q_OBJECT
public:
    struct Request {
        ColorF color1;
        ColorF color2;
        double angle = 90;
        QSize size;
    };

    explicit GradientExporter(QObject* parent = nullptr);

    // False, and nothing started, while an export is still running: one click, one export.
    bool start(const Request& request);
    bool isBusy() const { return m_busy; }

signals:
    void pngReady(const QByteArray& png, QSize size);
    // Drawing or encoding failed: the user is told the file could not be saved.
    void failed();

private:
    void finished(std::uint64_t generation, const std::optional<QByteArray>& png, QSize size);

    std::uint64_t m_generation = 0;
    bool m_busy = false;
};
