/*
 * Puts a magnifier icon, a frameless line edit and a clear button in a row over a self-painted
 * rounded box. The clear button shows only while there is text and empties the edit, and each text
 * change is passed on through textChanged. Focus changes on the edit, caught by an event filter,
 * recolour the magnifier and animate m_focusProgress from its current value to 1 or 0. paintEvent
 * uses that value to fade an accent outline in and out.
 */
#include "toolkit/SearchField.h"

#include "theme/FocusRing.h"
#include "toolkit/SymbolButton.h"

#include "theme/Style.h"
#include "platform/Icons.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

SearchField::SearchField(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 8, 12, 8);
    layout->setSpacing(8);
    m_glass = new QLabel(this);
    m_glass->setFixedSize(14, 14);
    layout->addWidget(m_glass);
    m_edit = new QLineEdit(this);
    m_edit->setFrame(false);
    m_edit->setPlaceholderText(QStringLiteral("Search tools..."));
    m_edit->setAccessibleName(QStringLiteral("Search tools..."));
    m_edit->setFont(Style::font(14));
    // The platform's focus rectangle is turned off, and the painted accent outline takes its
    // place.
    m_edit->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_edit->installEventFilter(this);
    // Its own accent stroke, eased in and out, is the field's focus ring.
    FocusRing::setShownByWidget(m_edit);
    layout->addWidget(m_edit, 1);
    m_clear = new SymbolButton(Icons::symbolName("xmark.circle.fill"), 14, 16, QStringLiteral("Clear search"), this);
    m_clear->hide();
    layout->addWidget(m_clear);
    connect(m_clear, &QAbstractButton::clicked, this, [this] { m_edit->clear(); });
    connect(m_edit, &QLineEdit::textChanged, this, [this](const QString& text) {
        // Visibility follows the text, so clearing with the button hides the button too.
        m_clear->setVisible(!text.isEmpty());
        emit textChanged(text);
    });
    m_focusAnimation = new QVariantAnimation(this);
    m_focusAnimation->setDuration(150);
    m_focusAnimation->setEasingCurve(QEasingCurve::OutQuad);
    connect(m_focusAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_focusProgress = v.toReal();
        update();
    });
    Style::watchPalette(this, [this] { refresh(); });
}

QString SearchField::text() const { return m_edit->text(); }
void SearchField::setText(const QString& text) { m_edit->setText(text); }

bool SearchField::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_edit && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        m_focused = event->type() == QEvent::FocusIn;
        // Starting from the current progress lets a reversal mid-animation turn back smoothly:
        // losing focus at 0.4 animates 0.4 → 0 over 150 ms instead of jumping.
        m_focusAnimation->stop();
        m_focusAnimation->setStartValue(m_focusProgress);
        m_focusAnimation->setEndValue(m_focused ? 1.0 : 0.0);
        m_focusAnimation->start();
        refresh();
    }
    return QWidget::eventFilter(watched, event);
}

void SearchField::refresh()
{
    const Palette& palette = Palette::of(this);
    m_glass->setPixmap(Icons::pixmap(QStringLiteral("magnifyingglass"), 14, m_focused ? palette.accent : palette.secondary,
                                     Icons::Weight::regular, devicePixelRatioF()));
    QPalette p = m_edit->palette();
    // A transparent base lets the painted box show through the edit.
    p.setColor(QPalette::Base, Qt::transparent);
    p.setColor(QPalette::Text, palette.label);
    p.setColor(QPalette::PlaceholderText, palette.tertiary);
    m_edit->setPalette(p);
    update();
}

void SearchField::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Palette& palette = Palette::of(this);
    QPainterPath box;
    box.addRoundedRect(QRectF(rect()), 6, 6);
    painter.fillPath(box, Palette::faded(palette.quaternary, 0.5));
    // The fill is always drawn; the outline only while progress is above zero.
    if (m_focusProgress > 0) {
        QPainterPath inner;
        // Inset by half the 1.5 pen, with the radius reduced by the same 0.75, so the stroke
        // follows the 6-point corners inside the widget.
        inner.addRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), 5.25, 5.25);
        // The fade amount runs from 0 to 0.5 with progress; halfway through the animation it is
        // 0.25.
        painter.setPen(QPen(Palette::faded(palette.accent, 0.5 * m_focusProgress), 1.5));
        painter.drawPath(inner);
    }
}
