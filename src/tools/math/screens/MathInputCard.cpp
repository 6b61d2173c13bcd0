/*
 * Builds the outlined number field and the captioned card that wraps it. MathField holds a
 * frameless, transparent line edit and watches that edit's focus changes through an event filter,
 * so its own painted outline can follow both focus and validity. The card puts a caption above one
 * field, turns the caption into the edit's spoken name, and re-emits every text change of the edit
 * as textEdited.
 */
#include "tools/math/screens/MathInputCard.h"

#include "theme/FocusRing.h"
#include "theme/Style.h"
#include "toolkit/ToneLabel.h"
#include "tools/math/screens/MathScreenParts.h"

#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

MathField::MathField(const QFont& font, QWidget* parent) : QFrame(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 10, 14, 10);
    m_edit = new QLineEdit(this);
    m_edit->setFrame(false);
    m_edit->setFont(font);
    m_edit->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; padding: 0px; }"));
    // The frame hands its focus to the edit, so it never receives focus events itself; the filter
    // is how it learns that the edit gained or lost focus.
    m_edit->installEventFilter(this);
    layout->addWidget(m_edit);
    setFocusProxy(m_edit);
    // Its accent outline, on its own rounded edge, is the field's focus ring.
    FocusRing::setShownByWidget(this);
}

void MathField::setInvalid(bool invalid)
{
    // A repeated call with the same state causes no repaint.
    if (m_invalid == invalid)
        return;
    m_invalid = invalid;
    update();
}

bool MathField::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        m_focused = event->type() == QEvent::FocusIn;
        update();
    }
    // The event is passed on rather than consumed, so the edit still handles its own focus
    // changes.
    return QFrame::eventFilter(watched, event);
}

void MathField::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Palette& palette = Palette::of(this);
    QColor stroke = Palette::faded(palette.separator, 0.5);
    qreal width = 0.5;
    if (m_invalid) {
        // Red comes first; a focused field still shows its focus, in a bolder red.
        stroke = m_focused ? palette.red : Palette::faded(palette.red, 0.6);
        width = m_focused ? 2.5 : 1.5;
    } else if (m_focused) {
        stroke = Palette::faded(palette.accent, 0.7);
        width = 1.5;
    }
    painter.setBrush(palette.control);
    painter.setPen(QPen(stroke, width));
    // The outline lies inside the box.
    painter.drawRoundedRect(QRectF(rect()).adjusted(width / 2, width / 2, -width / 2, -width / 2), 10, 10);
}

MathInputCard::MathInputCard(const QString& label, const QString& placeholder, QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    m_caption = makeCaption(label, this);
    layout->addWidget(m_caption);
    m_field = new MathField(Style::font(20, QFont::Medium), this);
    layout->addWidget(m_field);
    setFocusProxy(m_field);
    // Going through setLabel rather than setting the caption text gives the edit its spoken name
    // at once, e.g. "VALUE A" becomes "Value A".
    setLabel(label);
    setPlaceholder(placeholder);
    connect(m_field->lineEdit(), &QLineEdit::textChanged, this, &MathInputCard::textEdited);
}

QString MathInputCard::label() const { return m_caption->text(); }

void MathInputCard::setLabel(const QString& label)
{
    m_caption->setText(label);
    m_field->lineEdit()->setAccessibleName(spokenCaption(label));
}

void MathInputCard::setPlaceholder(const QString& placeholder) { m_field->lineEdit()->setPlaceholderText(placeholder); }

QString MathInputCard::text() const { return m_field->lineEdit()->text(); }

void MathInputCard::setText(const QString& text) { m_field->lineEdit()->setText(text); }

void MathInputCard::focusField() { m_field->lineEdit()->setFocus(Qt::OtherFocusReason); }
