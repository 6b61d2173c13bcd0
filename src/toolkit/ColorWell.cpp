#include "toolkit/ColorWell.h"

#include "theme/Style.h"

#include <QColorDialog>
#include <QPainter>
#include <QPainterPath>
#include <QSignalBlocker>

#include <algorithm>

#include <cmath>

namespace {

// Opaque and in RGB: the well has no opacity, and a colour from the dialog's other models compares
// equal to the same colour given in RGB.
QColor opaque(const QColor& color)
{
    QColor rgb = color.toRgb();
    rgb.setAlpha(255);
    return rgb;
}

QString hexText(const QColor& color)
{
    auto channel = [](float value) { return int(std::lround(std::clamp(double(value), 0.0, 1.0) * 255.0)); };
    return QStringLiteral("#%1%2%3")
        .arg(channel(color.redF()), 2, 16, QLatin1Char('0'))
        .arg(channel(color.greenF()), 2, 16, QLatin1Char('0'))
        .arg(channel(color.blueF()), 2, 16, QLatin1Char('0'))
        .toUpper();
}

}  // namespace

ColorWell::ColorWell(const QString& caption, QWidget* parent) : PlainButton(parent), m_caption(caption), m_color(Qt::white)
{
    setFixedSize(sizeHint());
    connect(this, &QAbstractButton::clicked, this, &ColorWell::openDialog);
    describe();
}

ColorWell::~ColorWell() = default;

void ColorWell::setColor(const QColor& color)
{
    const QColor next = opaque(color);
    if (next == m_color)
        return;
    m_color = next;
    if (m_dialog) {
        // The dialog shows the colour too, but must not hand it back as the user's choice.
        const QSignalBlocker blocker(m_dialog);
        m_dialog->setCurrentColor(m_color);
    }
    describe();
    update();
}

void ColorWell::pick(const QColor& color)
{
    const QColor next = opaque(color);
    if (next == m_color)
        return;
    setColor(next);
    emit colorPicked(m_color);
}

void ColorWell::openDialog()
{
    if (!m_dialog) {
        m_dialog = new QColorDialog(m_color, this);
        m_dialog->setAttribute(Qt::WA_DeleteOnClose);
        m_dialog->setWindowTitle(m_caption.isEmpty() ? QStringLiteral("Colors") : m_caption);
        // Our own dialog on every desktop, so the live updates and the eyedropper behave the same.
        m_dialog->setOptions(QColorDialog::DontUseNativeDialog | QColorDialog::NoButtons);
        connect(m_dialog, &QColorDialog::currentColorChanged, this, &ColorWell::pick);
    }
    if (m_dialog->isVisible()) {
        m_dialog->raise();
        m_dialog->activateWindow();
        return;
    }
    m_dialog->open();
}

QColorDialog* ColorWell::dialog() const { return m_dialog.data(); }

void ColorWell::describe()
{
    const QString hex = hexText(m_color);
    setAccessibleName(m_caption.isEmpty() ? hex : m_caption + QStringLiteral(": ") + hex);
    setAccessibleDescription(hex);
}

void ColorWell::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Palette& palette = Palette::of(this);

    // The bezel: a small rounded button on the control colour, outlined like the text fields.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath bezel;
    bezel.addRoundedRect(frame, 5, 5);
    QColor fill = palette.control;
    if (isDown())
        fill = palette.isDark ? fill.lighter(140) : fill.darker(110);
    else if (isHovering())
        fill = palette.isDark ? fill.lighter(120) : fill.darker(104);
    painter.fillPath(bezel, fill);
    painter.setPen(QPen(palette.separator, 1));
    painter.drawPath(bezel);

    // The colour itself, inset, with a hairline so white and black stay visible on either theme.
    const QRectF inner = QRectF(rect()).adjusted(4, 4, -4, -4);
    QPainterPath swatch;
    swatch.addRoundedRect(inner, 3, 3);
    painter.fillPath(swatch, m_color);
    painter.setPen(QPen(palette.separator, 1));
    painter.drawRoundedRect(inner.adjusted(0.5, 0.5, -0.5, -0.5), 2.5, 2.5);
}
