#include "toolkit/ElidedLabel.h"

#include "theme/Style.h"
#include "toolkit/TextInputPanel.h"
#include "toolkit/ToolScreen.h"
#include "platform/Icons.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>

ElidedLabel::ElidedLabel(QWidget* parent) : EmojiLabel(parent)
{
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setTextFormat(Qt::PlainText);
}

void ElidedLabel::setFullText(const QString& text)
{
    m_full = text;
    // Only the start can show, so a long text costs no more than a short one.
    constexpr qsizetype shown = 400;
    qsizetype cut = m_full.indexOf(u'\n');
    const qsizetype carriage = m_full.indexOf(u'\r');
    if (carriage >= 0 && (cut < 0 || carriage < cut))
        cut = carriage;
    bool truncated = cut >= 0;
    m_line = truncated ? m_full.first(cut) : m_full;
    if (m_line.size() > shown) {
        m_line.truncate(shown);
        truncated = true;
    }
    if (truncated)
        m_line += QChar(0x2026);
    m_lineWidth = -1;
    setToolTip(QString());
    // A label not on screen yet has no width of its own: it shows the line whole until it is laid out.
    if (isVisible())
        refresh();
    else
        setText(m_line);
    updateGeometry();
}

QSize ElidedLabel::sizeHint() const
{
    // One line of the font, whatever the text: a label's own hint would shape the whole line on every
    // pass of its layout, and the width it gives is ignored here anyway (the line takes what it is given).
    const QMargins margins = contentsMargins();
    return {margins.left() + margins.right() + 2 * margin(),
            fontMetrics().height() + margins.top() + margins.bottom() + 2 * margin()};
}

QSize ElidedLabel::minimumSizeHint() const { return {0, sizeHint().height()}; }

void ElidedLabel::resizeEvent(QResizeEvent* event)
{
    EmojiLabel::resizeEvent(event);
    refresh();
}

void ElidedLabel::showEvent(QShowEvent* event)
{
    EmojiLabel::showEvent(event);
    refresh();
}

void ElidedLabel::changeEvent(QEvent* event)
{
    EmojiLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        m_lineWidth = -1;
        refresh();
    }
}

void ElidedLabel::refresh()
{
    // Cutting a text shapes all of it, and a label is resized several times while its screen is laid out:
    // the line's width is measured once, and a line that fits, or a label with no room at all, needs no cut.
    const int room = std::max(0, width());
    if (m_line.isEmpty() || room == 0) {
        setText(QString());
        return;
    }
    if (m_lineWidth < 0)
        m_lineWidth = fontMetrics().horizontalAdvance(m_line);
    setText(m_lineWidth <= room ? m_line : fontMetrics().elidedText(m_line, Qt::ElideRight, room));
}

QStringList elidedLines(const QString& text, const QFont& font, int width, int maxLines)
{
    QStringList lines;
    const QFontMetrics metrics(font);
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (int n = 0; n < maxLines; ++n) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        if (n == maxLines - 1 && line.textStart() + line.textLength() < text.size()) {
            // Only what can fit is handed to the eliding, however long the value goes on.
            const qsizetype reach = 4 * qsizetype(width / std::max(1, metrics.horizontalAdvance(QLatin1Char('0'))) + 1);
            lines.append(metrics.elidedText(text.mid(line.textStart(), reach), Qt::ElideRight, width));
            break;
        }
        lines.append(text.mid(line.textStart(), line.textLength()));
    }
    layout.endLayout();
    return lines;
}
