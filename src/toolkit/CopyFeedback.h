#pragma once

#include <QObject>
#include <QString>

class QWidget;

// The "copied" state of a copy button: true for 1.5 s after a copy. Every copy schedules its own reset
// and none is cancelled, so two quick copies end the feedback 1.5 s after the first.
class CopyFeedback : public QObject {
    Q_OBJECT
public:
    static constexpr int resetMs = 1500;

    using QObject::QObject;

    // Replaces everything on the clipboard of the screen `from` belongs to with one plain-text item.
    // Empty text copies nothing.
    static bool copy(const QWidget* from, const QString& text);

    bool copied() const { return m_copied; }
    // Copies (through the clipboard of the screen the feedback's parent belongs to) and shows the
    // feedback; returns whether anything was copied.
    bool copyAndNotify(const QString& text);
    // Shows the feedback for a copy the caller made itself (a secret one, say).
    void notifyCopied();

signals:
    void copiedChanged(bool copied);

private:
    void setCopied(bool copied);
    bool m_copied = false;
};
