/*
 * Keeps a widget's WindowText, Text and ButtonText roles at a theme tone's colour, and applies it
 * again whenever the widget's palette changes. A ToneLabel does this itself in changeEvent. For
 * any other widget, followTone installs a filter object, a child found again by its object name,
 * that repaints on PaletteChange. paintText returns early when all three roles already match, so
 * the PaletteChange that its own setPalette raises ends there instead of repeating.
 */
#include "toolkit/ToneLabel.h"

#include <QEvent>

namespace {

void paintText(QWidget* widget, TextTone tone)
{
    const QColor color = toneColor(tone, Palette::of(widget));
    const QPalette current = widget->palette();
    if (current.color(QPalette::WindowText) == color && current.color(QPalette::Text) == color
        && current.color(QPalette::ButtonText) == color)
        return;
    QPalette p = current;
    p.setColor(QPalette::WindowText, color);
    p.setColor(QPalette::Text, color);
    p.setColor(QPalette::ButtonText, color);
    widget->setPalette(p);
}

const QString toneFilterName = QStringLiteral("farrowbyToneFilter");

// Found again by its object name: it has no meta-object of its own for findChild to cast by.
class ToneFilter final : public QObject {
public:
    // As the widget's child it is deleted with it, and painting at once shows the tone before any
    // palette change.
    ToneFilter(QWidget* widget, TextTone tone) : QObject(widget), m_tone(tone)
    {
        setObjectName(toneFilterName);
        paintText(widget, tone);
    }
    void setTone(QWidget* widget, TextTone tone)
    {
        m_tone = tone;
        paintText(widget, tone);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::PaletteChange)
            paintText(static_cast<QWidget*>(watched), m_tone);
        // Returning false lets the widget handle every event as usual.
        return false;
    }

private:
    TextTone m_tone;
};

}  // namespace

ToneLabel::ToneLabel(const QString& text, const QFont& font, TextTone tone, QWidget* parent)
    : EmojiLabel(text, parent), m_tone(tone)
{
    setFont(font);
    setTextFormat(Qt::PlainText);
    applyTone();
}

ToneLabel::ToneLabel(const QString& text, int pixelSize, QFont::Weight weight, TextTone tone, QWidget* parent)
    : ToneLabel(text, Style::font(pixelSize, weight), tone, parent)
{
}

void ToneLabel::setTone(TextTone tone)
{
    m_tone = tone;
    applyTone();
}

void ToneLabel::changeEvent(QEvent* event)
{
    EmojiLabel::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        applyTone();
}

void ToneLabel::applyTone() { paintText(this, m_tone); }

void followTone(QWidget* widget, TextTone tone)
{
    // A ToneLabel already applies its own tone again on palette changes, so it needs only the new
    // value.
    if (auto* label = qobject_cast<ToneLabel*>(widget)) {
        label->setTone(tone);
        return;
    }
    // Only direct children are searched, so a filter belonging to a child widget is not mistaken
    // for this widget's own. A repeated call retones the existing filter instead of stacking
    // another.
    if (auto* found = widget->findChild<QObject*>(toneFilterName, Qt::FindDirectChildrenOnly)) {
        static_cast<ToneFilter*>(found)->setTone(widget, tone);
        return;
    }
    widget->installEventFilter(new ToneFilter(widget, tone));
}
