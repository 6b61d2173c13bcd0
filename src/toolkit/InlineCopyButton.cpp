/*
 * A 16×16 icon button that copies its value through CopyFeedback on click and repaints whenever
 * the copied state changes. It is enabled only while its value is non-empty. Its accessible name
 * comes from the subject, and its description reads "Copied" while a copy is shown.
 */
#include "toolkit/InlineCopyButton.h"

#include "theme/Style.h"
#include "toolkit/CopyFeedback.h"
#include "platform/Icons.h"
#include "theme/FocusRing.h"

#include <QPainter>

InlineCopyButton::InlineCopyButton(const QString& subject, QWidget* parent) : QAbstractButton(parent)
{
    setFixedSize(16, 16);
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral("Copy to clipboard"));
    setSubject(subject);
    setFocusPolicy(Qt::StrongFocus);
    FocusRing::setShape(this, 4);
    // Stays disabled until setValue gives a non-empty value, so an empty result cannot be copied.
    setEnabled(false);
    m_feedback = new CopyFeedback(this);
    connect(this, &QAbstractButton::clicked, this, [this] { m_feedback->copyAndNotify(m_value); });
    connect(m_feedback, &CopyFeedback::copiedChanged, this, [this](bool copied) {
        setAccessibleDescription(copied ? QStringLiteral("Copied") : QString());
        update();
    });
}

void InlineCopyButton::setSubject(const QString& subject)
{
    setAccessibleName(subject.isEmpty() ? QStringLiteral("Copy to clipboard") : QStringLiteral("Copy ") + subject);
}

void InlineCopyButton::setValue(const QString& value)
{
    m_value = value;
    setEnabled(!value.isEmpty());
    update();
}

bool InlineCopyButton::copied() const { return m_feedback->copied(); }

void InlineCopyButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const Palette& palette = Palette::of(this);
    const bool copied = m_feedback->copied();
    QColor color = copied ? palette.accent : palette.secondary;
    // The disabled colour overrides the copied accent.
    if (!isEnabled())
        color = palette.tertiary;
    const QPixmap icon = Icons::pixmap(copied ? Icons::symbolName("checkmark") : Icons::symbolName("doc.on.doc"), 11, color,
                                       Icons::Weight::regular, devicePixelRatioF());
    // Centres the 11-pixel icon: in 16 pixels, (16 − 11) / 2 = 2 on each axis with integer
    // division.
    painter.drawPixmap(QPoint((width() - 11) / 2, (height() - 11) / 2), icon);
}
