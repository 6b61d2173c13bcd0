#include "theme/EmojiPresentation.h"

#include "theme/Style.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QRawFont>
#include <QTextBoundaryFinder>

namespace {

constexpr char16_t variationSelector16 = 0xFE0F;

// The colour emoji face itself, or an invalid one where it is not installed (the font system would
// hand over its default face under that name). One per thread: a text may be laid out off the UI thread.
const QRawFont& emojiFace()
{
    thread_local const QRawFont face = [] {
        QFont font(Style::emojiFamily());
        font.setStyleStrategy(QFont::NoFontMerging);
        QRawFont raw = QRawFont::fromFont(font);
        return raw.familyName() == Style::emojiFamily() ? raw : QRawFont();
    }();
    return face;
}

QTextCharFormat emojiFormat()
{
    QTextCharFormat format;
    format.setFontFamilies(QStringList{Style::emojiFamily()});
    // That face alone: with fallback the font system would again take U+FE0F from another face and
    // split the character there. Everything else in the character (joiners, modifiers, the keycap
    // mark) the emoji font has, and harfbuzz hides the selector it lacks.
    format.setFontStyleStrategy(QFont::NoFontMerging);
    return format;
}

}  // namespace

bool asksForEmoji(QStringView text) { return text.contains(QChar(variationSelector16)); }

QList<QTextLayout::FormatRange> emojiPresentation(QStringView text, const std::function<qsizetype(qsizetype)>& shift)
{
    QList<QTextLayout::FormatRange> ranges;
    if (!asksForEmoji(text))
        return ranges;
    const QRawFont& face = emojiFace();
    if (!face.isValid())
        return ranges;
    const QTextCharFormat format = emojiFormat();
    const auto at = [&shift](qsizetype offset) { return shift ? shift(offset) : offset; };
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text.constData(), text.size());
    qsizetype start = 0;
    for (qsizetype end = clusters.toNextBoundary(); end > 0; start = end, end = clusters.toNextBoundary()) {
        const QStringView cluster = text.sliced(start, end - start);
        if (!cluster.contains(QChar(variationSelector16)))
            continue;
        // A character the emoji font lacks ("A" with the selector) keeps its own font rather than
        // drawing as a box.
        const char32_t base = cluster.toUcs4().value(0);
        if (base == variationSelector16 || !face.supportsCharacter(base))
            continue;
        QTextLayout::FormatRange range;
        range.start = int(at(start));
        range.length = int(at(end) - at(start));
        range.format = format;
        ranges.append(range);
    }
    return ranges;
}

namespace {

// A field's text is laid out by the field itself, out of reach but for the formats an input method
// may give its text. These are given that way, as an input method event that commits nothing.
class EmojiFieldKeeper final : public QObject {
public:
    explicit EmojiFieldKeeper(QLineEdit* field) : QObject(field), m_field(field)
    {
        field->installEventFilter(this);
        connect(field, &QLineEdit::textChanged, this, &EmojiFieldKeeper::present);
        present();
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::InputMethod && !m_sending)
            m_composing = !static_cast<QInputMethodEvent*>(event)->preeditString().isEmpty();
        return false;
    }

private:
    void present()
    {
        // While the input method composes, the formats are its own (underlines of what is composed).
        if (m_composing)
            return;
        const QList<QTextLayout::FormatRange> ranges = emojiPresentation(m_field->text());
        if (ranges.isEmpty() && !m_presented)
            return;
        // The event places formats from the cursor on.
        const int cursor = m_field->cursorPosition();
        QList<QInputMethodEvent::Attribute> attributes;
        for (const QTextLayout::FormatRange& range : ranges)
            attributes.append({QInputMethodEvent::TextFormat, range.start - cursor, range.length, range.format});
        QInputMethodEvent event(QString(), attributes);
        m_sending = true;
        QCoreApplication::sendEvent(m_field, &event);
        m_sending = false;
        m_presented = !ranges.isEmpty();
    }

    QLineEdit* m_field;
    bool m_composing = false;
    bool m_sending = false;
    bool m_presented = false;
};

}  // namespace

void keepEmojiWhole(QLineEdit* field)
{
    // Once per field, however often it is asked (a field is polished again when its style changes).
    static const QString name = QStringLiteral("emoji presentation");
    if (field->findChild<QObject*>(name, Qt::FindDirectChildrenOnly) == nullptr)
        (new EmojiFieldKeeper(field))->setObjectName(name);
}
