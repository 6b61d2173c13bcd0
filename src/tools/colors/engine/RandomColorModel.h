#pragma once

#include "tools/colors/engine/ColorValues.h"

#include <QList>
#include <QObject>

class SecureRandom;

// Random Color: the colour shown and the colours shown before it, newest first, at most ten. The
// history lives only as long as the screen and empties whenever all tool history is cleared.
class RandomColorModel : public QObject {
    Q_OBJECT
public:
    static constexpr qsizetype historyLimit = 10;

    explicit RandomColorModel(QObject* parent = nullptr);

    Rgb currentColor() const { return m_current; }
    const QList<Rgb>& history() const { return m_history; }

    // A new colour when the screen comes into view; the history stays.
    bool drawCurrent(SecureRandom& random);
    // "Generate Another": the colour shown moves to the front of the history and a new one is drawn.
    // The colour may repeat. False when the random source fails; nothing changes then.
    bool generate(SecureRandom& random);
    // Empties the history; the current colour stays. Clearing twice is harmless.
    void clearHistory();

signals:
    void currentColorChanged(Rgb color);
    void historyChanged();

private:
    void setCurrent(Rgb color);

    Rgb m_current = defaultBaseColor;
    QList<Rgb> m_history;
};
