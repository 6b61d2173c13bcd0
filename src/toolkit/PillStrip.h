#pragma once

#include <QScrollArea>

class QHBoxLayout;
class QWidget;

// A row of pills wider than the window: it scrolls sideways without bars. The wheel scrolls it (a
// vertical turn moves it sideways, the only way it can go), a pill that takes the keyboard focus is
// brought into view, and the edge past which more pills lie fades out, so the row shows it goes on.
class PillStrip : public QScrollArea {
    Q_OBJECT
public:
    // `margins` and `spacing` of the row of pills.
    PillStrip(const QMargins& margins, int spacing, QWidget* parent = nullptr);

    // Adds a pill at the end of the row; the strip takes the height of its pills.
    void addPill(QWidget* pill);
    // Whether the start or the end edge fades because more pills lie past it.
    bool fadesAtStart() const;
    bool fadesAtEnd() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refreshFades();

    QWidget* m_row = nullptr;
    QHBoxLayout* m_layout = nullptr;
    QWidget* m_startFade = nullptr;
    QWidget* m_endFade = nullptr;
};
