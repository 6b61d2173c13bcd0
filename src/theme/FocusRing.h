#pragma once

#include <QMargins>
#include <QObject>
#include <QPointer>

class QWidget;
class FocusRingFrame;

// The one focus ring of the program. The program style draws it round whichever widget has the
// keyboard focus, standard or custom-painted alike, so no control has to remember to: text fields
// and editors show it whenever they have the focus (the caret alone is easy to lose), everything
// else once the keyboard is in use in its window (a click does not leave a ring behind). The ring
// lies just outside the widget's edge where there is room and along the inside of it where the
// widget's container ends there, so it is never cut away.
namespace FocusRing {

// A ring that follows a widget's own outline: its corner radius (`capsule` for a pill or a circle),
// and how far inside the widget's edges that outline lies (room kept for a shadow or a hover).
// Widgets that say nothing get a rounded rectangle with the fields' corner.
inline constexpr qreal capsule = -1;
void setShape(QWidget* widget, qreal cornerRadius, QMargins inset = {});

// While `focusWidget` has the focus the ring goes round `outline` instead: a bare field drawn inside
// a box of its own.
void setOutline(QWidget* focusWidget, QWidget* outline);

// `widget` and everything in it show their focus themselves, as their design asks; the program's
// ring is not drawn there.
void setShownByWidget(QWidget* widget, bool shown = true);

}  // namespace FocusRing

// Watches the focus over the whole application and keeps the ring in place. The program style owns
// one while it is the application's style.
class ProgramFocusRing final : public QObject {
    Q_OBJECT
public:
    explicit ProgramFocusRing(QObject* parent = nullptr);
    ~ProgramFocusRing() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void scheduleUpdate();
    void update();

    QPointer<QWidget> m_frame;  // a FocusRingFrame
    bool m_updateQueued = false;
};
