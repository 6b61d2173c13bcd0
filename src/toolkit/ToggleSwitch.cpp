/*
 * Draws a checkable button as a label on the left and, at the right edge, a rounded track with a
 * round knob. The knob sits at the track's right end while checked and at its left end otherwise.
 * QAbstractButton supplies clicking, keyboard toggling and the checked state, and paintEvent only
 * reads that state.
 */
#include "toolkit/ToggleSwitch.h"

#include "theme/Style.h"

#include <QPainter>

namespace {
constexpr int trackWidth = 26;
constexpr int trackHeight = 15;
}  // namespace

ToggleSwitch::ToggleSwitch(const QString& text, QWidget* parent) : QAbstractButton(parent)
{
    setText(text);
    setAccessibleName(text);
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setFont(Style::font(13));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize ToggleSwitch::sizeHint() const
{
    // Width is the label's advance plus 16 for gaps plus the track. Height is the taller of the
    // track and the text line, plus 4; a 17-pixel line gives 21.
    return {fontMetrics().horizontalAdvance(text()) + 16 + trackWidth, std::max(trackHeight, fontMetrics().height()) + 4};
}

void ToggleSwitch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Palette& palette = Palette::of(this);
    const qreal opacity = isEnabled() ? 1.0 : 0.45;

    painter.setPen(Palette::faded(palette.label, opacity));
    painter.drawText(QRect(0, 0, width() - trackWidth - 8, height()), Qt::AlignLeft | Qt::AlignVCenter, text());

    const QRectF track(width() - trackWidth - 1, (height() - trackHeight) / 2.0, trackWidth, trackHeight);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Palette::faded(isChecked() ? palette.accent : palette.quaternary, opacity));
    // While off, the track instead takes translucent white on a dark theme or translucent black on
    // a light one.
    if (!isChecked())
        painter.setBrush(Palette::faded(palette.isDark ? QColor(255, 255, 255, 60) : QColor(0, 0, 0, 40), opacity));
    painter.drawRoundedRect(track, trackHeight / 2.0, trackHeight / 2.0);
    // A 12-pixel knob placed 1.5 in from the edges leaves 1.5 pixels of track on every side: 1.5 +
    // 12 + 1.5 = 15.
    const qreal knob = trackHeight - 3;
    const qreal x = isChecked() ? track.right() - knob - 1.5 : track.left() + 1.5;
    painter.setBrush(QColor(255, 255, 255, int(255 * (isEnabled() ? 1.0 : 0.7))));
    painter.drawEllipse(QRectF(x, track.top() + 1.5, knob, knob));
}
