/*
 * Provides the pomodoro screen's parts: a capsule badge for each period, a dial with an animated
 * progress ring, a row of cycle dots, and a settings sheet built from labelled spin boxes. The
 * painted widgets keep their state in members and read the palette afresh on each paint. A palette
 * watcher asks each of them to repaint. The dial's setState feeds progress into a Tween that
 * paintEvent reads, so the ring drawn trails the progress set. The settings sheet reads its four
 * rows only when Apply is clicked, emits them through applied, and then closes.
 */
#include "tools/clock/screens/PomodoroParts.h"

#include "toolkit/ToneLabel.h"
#include "tools/clock/engine/PomodoroModel.h"
#include "tools/clock/screens/Tween.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

SessionBadge::SessionBadge(const QString& label, Tint tint, QWidget* parent) : QWidget(parent), m_label(label), m_tint(tint)
{
    setAccessibleName(label);
    // The capsule fits its name and no less: a short window scrolls rather than squashing it.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    Style::watchPalette(this, [this] { update(); });
}

void SessionBadge::setActive(bool active)
{
    m_active = active;
    const QString name = m_active ? m_label + QStringLiteral(", current") : m_label;
    if (accessibleName() != name)
        setAccessibleName(name);
    update();
}

// Measured with the demi-bold weight whatever the state, so the hint does not change when the
// badge becomes active. The padding is 12 px on each side and 5 px above and below.
QSize SessionBadge::sizeHint() const
{
    const QFontMetrics metrics(Style::font(11, QFont::DemiBold));
    return {metrics.horizontalAdvance(m_label) + 24, metrics.height() + 10};
}

void SessionBadge::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Palette& palette = Palette::of(this);
    const QColor tint = tintColor(m_tint, palette);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_active ? Palette::faded(tint, 0.15) : Palette::faded(palette.secondary, 0.08));
    // A radius of half the height turns both ends into semicircles.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.setFont(Style::font(11, m_active ? QFont::DemiBold : QFont::Medium));
    painter.setPen(m_active ? tint : palette.secondary);
    painter.drawText(rect(), Qt::AlignCenter, m_label);
}

PomodoroDial::PomodoroDial(QWidget* parent) : QWidget(parent), m_arc(new Tween(this, 100, QEasingCurve::Linear))
{
    setFixedSize(220, 220);
    Style::watchPalette(this, [this] { update(); });
}

QString PomodoroDial::spokenText() const { return m_session + QStringLiteral(": ") + m_time + QStringLiteral(" left"); }

void PomodoroDial::setState(double progress, const QString& time, const QString& session, Tint tint, bool timeInTint)
{
    // Checked before the members change, so the accessible name is rewritten only when the time or
    // session text changes, not on every progress tick.
    const bool spokenChanged = time != m_time || session != m_session;
    m_progress = progress;
    // The tick comes every 0.1 s, so each step of the arc runs into the next and it sweeps evenly.
    m_arc->animateTo(progress);
    m_time = time;
    m_session = session;
    m_tint = tint;
    m_timeInTint = timeInTint;
    if (spokenChanged)
        setAccessibleName(spokenText());
    update();
}

void PomodoroDial::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Palette& palette = Palette::of(this);
    const QColor tint = tintColor(m_tint, palette);
    // A 5-pixel inset keeps the 10-pixel pen inside the widget, since half the stroke falls on
    // each side of the ring line.
    const QRectF ring = QRectF(rect()).adjusted(5, 5, -5, -5);
    painter.setPen(QPen(Palette::faded(tint, 0.15), 10));
    painter.drawEllipse(ring);
    // The tween's value is clamped to 0..1, so the arc never exceeds a full ring.
    const double shown = std::clamp(m_arc->value(), 0.0, 1.0);
    // Nothing is drawn at zero. For example, shown = 0.25 gives a span of −1440 sixteenths, a
    // quarter turn clockwise.
    if (shown > 0) {
        painter.setPen(QPen(tint, 10, Qt::SolidLine, Qt::RoundCap));
        // From the top, clockwise: Qt counts angles anticlockwise in sixteenths of a degree.
        painter.drawArc(ring, 90 * 16, -static_cast<int>(std::lround(shown * 360 * 16)));
    }
    const QFont timeFont = Style::monospaceFont(48, QFont::Bold);
    const QFont sessionFont = Style::font(14, QFont::Medium);
    const int timeHeight = QFontMetrics(timeFont).height();
    const int sessionHeight = QFontMetrics(sessionFont).height();
    // Centres the time and the session as one block: their two heights plus a 6 px gap, with equal
    // space above and below.
    const int top = (height() - timeHeight - 6 - sessionHeight) / 2;
    painter.setFont(timeFont);
    painter.setPen(m_timeInTint ? tint : palette.label);
    painter.drawText(QRect(0, top, width(), timeHeight), Qt::AlignCenter, m_time);
    painter.setFont(sessionFont);
    painter.setPen(palette.secondary);
    painter.drawText(QRect(0, top + timeHeight + 6, width(), sessionHeight), Qt::AlignCenter, m_session);
}

CycleDots::CycleDots(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    Style::watchPalette(this, [this] { update(); });
}

void CycleDots::setCounts(qint64 done, qint64 total)
{
    m_done = done;
    // The total is clamped to 0..1000, so the size hint and the paint loop stay bounded. done is
    // not clamped, but only dots below the total are drawn.
    m_total = std::clamp<qint64>(total, 0, 1000);
    // The spoken count caps done at total; for example, 5 done of 4 reads "Cycle: 4 of 4".
    setAccessibleName(QStringLiteral("Cycle: ") + QString::number(std::min(done, total)) + QStringLiteral(" of ") + QString::number(total));
    // The size hint depends on the count, so the layout is asked to query it again.
    updateGeometry();
    update();
}

// Dots are 12 px wide and 18 px apart, so n dots take 18n − 6 px. For example, 4 dots take 66 px,
// and zero dots give a width of 0.
QSize CycleDots::sizeHint() const { return {static_cast<int>(std::max<qint64>(0, m_total * 18 - 6)), 12}; }

void CycleDots::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Palette& palette = Palette::of(this);
    painter.setPen(Qt::NoPen);
    // Centres the dots when the widget is wider than its hint.
    const qreal left = (width() - sizeHint().width()) / 2.0;
    for (qint64 i = 0; i < m_total; ++i) {
        painter.setBrush(i < m_done ? palette.red : Palette::faded(palette.secondary, 0.2));
        painter.drawEllipse(QRectF(left + static_cast<qreal>(i) * 18, 0, 12, 12));
    }
}

SettingRow::SettingRow(const QString& label, qint64 value, const QString& unit, int minimum, int maximum, QWidget* parent)
    : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(new ToneLabel(label, Style::font(13), TextTone::label, this));
    row->addStretch(1);
    m_field = new QSpinBox(this);
    m_field->setRange(minimum, maximum);
    // A stored value outside the range is clamped before narrowing to int; for example, 200 focus
    // minutes shows as 120.
    m_field->setValue(static_cast<int>(std::clamp<qint64>(value, minimum, maximum)));
    m_field->setFixedWidth(70);
    m_field->setAccessibleName(label);
    row->addWidget(m_field);
    if (!unit.isEmpty())
        row->addWidget(new ToneLabel(unit, Style::font(12), TextTone::secondary, this));
}

// The spin box's range keeps this value within minimum..maximum.
qint64 SettingRow::value() const { return m_field->value(); }

PomodoroSettingsSheet::PomodoroSettingsSheet(const PomodoroSettings& settings, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Pomodoro Settings"));
    setWindowModality(Qt::WindowModal);
    setFixedWidth(340);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(16);
    column->addWidget(new ToneLabel(QStringLiteral("Pomodoro Settings"), Style::font(14, QFont::DemiBold), TextTone::label, this));
    auto* rows = new QVBoxLayout;
    rows->setSpacing(12);
    const QString minutes = QStringLiteral("min");
    m_focus = new SettingRow(QStringLiteral("Focus Duration"), settings.focusDuration, minutes, 1, 120, this);
    m_shortBreak = new SettingRow(QStringLiteral("Short Break"), settings.shortBreakDuration, minutes, 1, 60, this);
    m_longBreak = new SettingRow(QStringLiteral("Long Break"), settings.longBreakDuration, minutes, 1, 60, this);
    m_sessions = new SettingRow(QStringLiteral("Sessions before long break"), settings.sessionsBeforeLongBreak, QString(), 1, 10, this);
    for (SettingRow* row : {m_focus, m_shortBreak, m_longBreak, m_sessions})
        rows->addWidget(row);
    column->addLayout(rows);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    buttons->addStretch(1);
    m_cancel = new TintedButton(QStringLiteral("Cancel"), QString(), Tint::accent, false, this);
    m_apply = new TintedButton(QStringLiteral("Apply"), QString(), Tint::accent, true, this);
    m_cancel->setAutoDefault(false);
    m_apply->setAutoDefault(false);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_apply);
    buttons->addStretch(1);
    column->addLayout(buttons);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The brace list fills PomodoroSettings in member order, so it must list focus, short break,
    // long break and sessions in that order.
    connect(m_apply, &QPushButton::clicked, this, [this] {
        emit applied(PomodoroSettings{m_focus->value(), m_shortBreak->value(), m_longBreak->value(), m_sessions->value()});
        // applied is emitted before accept() closes the sheet.
        accept();
    });
}
