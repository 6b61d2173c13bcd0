/*
 * Shows a regex's match list in a list view. Row 0 is a caption with the match count and each
 * later row is one match. RegexMatchModel turns the match list into these rows and their display
 * and accessible text, and remembers which row was last copied. RegexMatchRow measures each match
 * row and paints it as one slice of a rounded card: a number badge, the wrapped and elided match
 * text, one chip per capture group and a painted copy icon. RegexMatchListView joins the two,
 * copies a match on a click in the icon's box or on a copy key, and clears the copied mark after
 * 1.5 seconds or when the model resets.
 */
#include "tools/developer-encoders/screens/RegexMatchRow.h"

#include "platform/Icons.h"
#include "platform/Pasteboard.h"
#include "theme/Style.h"
#include "toolkit/ToolServices.h"
#include "tools/developer-encoders/screens/EncoderScreenParts.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QTimer>

#include <climits>
#include <utility>

namespace {

constexpr int rowPaddingV = 10;
constexpr int badgeSize = 20;
constexpr int spacing = 10;
constexpr int minimumGap = 4;
constexpr int chipGap = 6;
constexpr int cardRadius = 8;
// A chip shows the start of its group's text; the rest is in the match's own text anyway.
constexpr qsizetype chipTextLimit = 120;

QFont captionFont() { return Style::font(12, QFont::DemiBold); }
QFont textFont() { return Style::monospaceFont(12); }
QFont badgeFont() { return Style::font(10, QFont::Bold); }
QFont chipLabelFont() { return Style::font(9, QFont::DemiBold); }
QFont chipTextFont() { return Style::monospaceFont(10); }

int chipHeight()
{
    // The chip's label and text use different fonts, so the row reserves the taller of the two
    // plus 4 pixels.
    return std::max(QFontMetrics(chipLabelFont()).height(), QFontMetrics(chipTextFont()).height()) + 4;
}

// Line breaks of every kind become breaks the text layout honours.
QString withLineBreaks(QString text)
{
    // Pairs are replaced first, so "\r\n" becomes one break rather than two.
    text.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
    text.replace(QLatin1Char('\r'), QChar::LineSeparator);
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return text;
}

// As much of a match's text as three lines of `width` can show (with room to spare), so a match of
// megabytes costs no more to lay out than a short one.
QString visibleSlice(const QString& text, int width, int advance, bool* truncated)
{
    // Characters per line plus one spare. At width 300 and advance 7 that is 43; with three lines
    // the limit is 3 × 43 + 1 = 130 characters.
    const qsizetype capacity = std::max(1, width / advance) + 1;
    qsizetype limit = RegexMatchRow::maxTextLines * capacity + 1;
    *truncated = text.size() > limit;
    if (!*truncated)
        return text;
    // If the cut would split a surrogate pair, the high half is dropped too.
    if (text[limit - 1].isHighSurrogate())
        --limit;
    return text.left(limit);
}

bool fitsOnOneLine(const QString& text, int width, const QFontMetrics& metrics, int advance)
{
    // Plain ASCII in a monospaced font: its width is a multiplication away.
    if (qsizetype(width / advance) < text.size())
        return false;
    for (QChar c : text) {
        // Any character outside printable ASCII falls back to a real measurement, and any line
        // break rules out a single line.
        if (c.unicode() < 0x20 || c.unicode() >= 0x7F)
            return metrics.horizontalAdvance(text) <= width && !text.contains(QLatin1Char('\n'))
                   && !text.contains(QLatin1Char('\r'));
    }
    return true;
}

// Lays out up to three lines of `slice`; returns the lines' start offsets and whether text is left over.
struct LaidOut {
    QList<int> starts;
    bool more = false;
};
LaidOut layOut(const QString& slice, int width, const QFont& font)
{
    LaidOut result;
    QTextLayout layout(slice, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        // A valid line after the last one kept means text is left over. That extra line is never
        // given a width.
        if (result.starts.size() == RegexMatchRow::maxTextLines) {
            result.more = true;
            break;
        }
        // Setting the width is what wraps the line and fixes where the next one starts.
        line.setLineWidth(width);
        result.starts << line.textStart();
    }
    layout.endLayout();
    return result;
}

QString chipText(const QString& group)
{
    // Capped to the limit, with breaks turned into spaces, so a chip stays one short line.
    QString text = group.left(chipTextLimit);
    for (QChar& c : text) {
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::LineSeparator)
            c = QLatin1Char(' ');
    }
    return text;
}

// The card behind the match rows: rounded at the top of the first row and the bottom of the last.
void fillCardPart(QPainter* painter, const QRect& card, bool first, bool last, const QColor& color)
{
    QPainterPath path;
    const QRectF r(card);
    if (first || last) {
        // A first row's shape runs 2 radii past its bottom, so the clip cuts off the lower round
        // corners and only the top ones show. A last row is extended upward instead. A row that is
        // both, a single match, keeps all four.
        const QRectF shape = r.adjusted(0, first ? 0 : -2 * cardRadius, 0, last ? 0 : 2 * cardRadius);
        path.addRoundedRect(shape, cardRadius, cardRadius);
        QPainterPath clip;
        clip.addRect(r);
        path = path.intersected(clip);
    } else {
        path.addRect(r);
    }
    painter->fillPath(path, color);
}

}  // namespace

// --- RegexMatchModel

void RegexMatchModel::setMatches(Regex::MatchList matches)
{
    beginResetModel();
    m_matches = std::move(matches);
    endResetModel();
}

QString RegexMatchModel::caption(qsizetype count)
{
    // Gives "1 match", otherwise for example "0 matches" or "12 matches".
    return QString::number(count) + (count == 1 ? QStringLiteral(" match") : QStringLiteral(" matches"));
}

int RegexMatchModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || m_matches.isEmpty())
        return 0;
    // One caption row plus one row per match. The count is capped at INT_MAX − 1 so the sum still
    // fits in an int. An empty list has no rows at all, caption included.
    return int(std::min<qsizetype>(m_matches.size(), INT_MAX - 1)) + 1;
}

QVariant RegexMatchModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    if (role == Qt::AccessibleDescriptionRole && !isCaption(index)) {
        // The painted copy button is no widget of its own: the row says how to use it, and that it did.
        return index.row() == m_copiedRow ? QStringLiteral("Copied") : QStringLiteral("Copy button: Return copies the match");
    }
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    if (isCaption(index))
        return caption(m_matches.size());
    // Called only for match rows.
    const qsizetype match = matchIndex(index);
    const QString text = m_matches.fullMatch(match);
    // Reads, for example, "Match 2: abc; $1: a; $2: bc".
    QString spoken = QStringLiteral("Match %1: ").arg(match + 1)
                     + (text.isEmpty() ? QStringLiteral("(empty match)") : spokenValue(text));
    const QStringList groups = m_matches.groups(match);
    for (qsizetype g = 0; g < groups.size(); ++g)
        spoken += QStringLiteral("; $%1: ").arg(g + 1) + spokenValue(groups[g]);
    return spoken;
}

void RegexMatchModel::setCopiedRow(int row)
{
    // Both the row losing the mark and the row gaining it are told to update. Row 0 is the caption
    // and −1 means none, so neither is signalled.
    const int old = std::exchange(m_copiedRow, row);
    for (const int r : {old, row})
        if (r > 0 && r < rowCount())
            emit dataChanged(index(r), index(r), {Qt::AccessibleDescriptionRole});
}

Qt::ItemFlags RegexMatchModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // The caption can never be selected.
    return isCaption(index) ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

// --- RegexMatchRow

// Rows are measured a million times for a long list: the fonts are measured once here.
RegexMatchRow::RegexMatchRow(QObject* parent)
    : QStyledItemDelegate(parent), m_textMetrics(textFont()),
      m_textAdvance(std::max(1, m_textMetrics.horizontalAdvance(QLatin1Char('0')))),
      m_digitAdvance(QFontMetrics(badgeFont()).horizontalAdvance(QLatin1Char('0'))),
      m_captionHeight(QFontMetrics(captionFont()).height()), m_chipHeight(chipHeight())
{
}

int RegexMatchRow::badgeWidth(qsizetype number) const
{
    // A circle, widened into a capsule once the number no longer fits in it.
    int digits = 1;
    // Counts decimal digits: 9 has 1, 123 has 3. With a 6-pixel digit, 123 needs 3 × 6 + 6 = 24,
    // wider than the 20-pixel circle, so the badge becomes a capsule.
    for (qsizetype n = number; n >= 10; n /= 10)
        ++digits;
    return std::max(badgeSize, digits * m_digitAdvance + 6);
}

int RegexMatchRow::textWidth(int rowWidth, int badge) const
{
    const int card = rowWidth - 2 * inset;
    // The card's width minus both paddings, the badge, the gaps around the text and the copy box,
    // but never below 20.
    return std::max(20, card - 2 * padding - badge - spacing - spacing - minimumGap - spacing - copyBox);
}

int RegexMatchRow::textLineCount(const QString& text, int width) const
{
    // The common case is answered without building a text layout.
    if (fitsOnOneLine(text, width, m_textMetrics, m_textAdvance))
        return 1;
    bool truncated = false;
    const LaidOut laid = layOut(withLineBreaks(visibleSlice(text, width, m_textAdvance, &truncated)), width, textFont());
    // At least one line, even when the layout yields none, and at most maxTextLines.
    return std::clamp(int(laid.starts.size()), 1, maxTextLines);
}

QRect RegexMatchRow::copyRect(const QRect& rowRect)
{
    return QRect(rowRect.right() - inset - padding - copyBox + 1, rowRect.top() + rowPaddingV, copyBox, copyBox);
}

QSize RegexMatchRow::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto* model = static_cast<const RegexMatchModel*>(index.model());
    // When the view gives no width yet, 400 is assumed.
    const int width = option.rect.width() > 0 ? option.rect.width() : 400;
    if (model->isCaption(index))
        return {width, inset + m_captionHeight + spacing};
    const qsizetype match = RegexMatchModel::matchIndex(index);
    const int lines = textLineCount(model->matches().fullMatch(match), textWidth(width, badgeWidth(match + 1)));
    // The text block is never shorter than the badge beside it.
    int height = rowPaddingV + std::max(badgeSize, lines * m_textMetrics.lineSpacing());
    // When the pattern has groups, every match row reserves the chip line.
    if (model->matches().groupCount() > 0)
        height += chipGap + m_chipHeight;
    height += rowPaddingV;
    // Only the last row carries the inset below the card.
    if (model->isLast(index))
        height += inset;
    return {width, height};
}

void RegexMatchRow::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto* model = static_cast<const RegexMatchModel*>(index.model());
    const Palette& palette = Palette::of(option.widget);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect rect = option.rect;

    if (model->isCaption(index)) {
        painter->setFont(captionFont());
        painter->setPen(palette.secondary);
        painter->drawText(QRect(rect.left() + inset, rect.top() + inset, rect.width() - 2 * inset, rect.height() - inset),
                          Qt::AlignLeft | Qt::AlignTop, index.data().toString().section(QLatin1Char('\n'), 0, 0));
        painter->restore();
        return;
    }

    const qsizetype match = RegexMatchModel::matchIndex(index);
    // Row 1 is the first match, since row 0 is the caption.
    const bool first = index.row() == 1;
    const bool last = model->isLast(index);
    const QRect card(rect.left() + inset, rect.top(), rect.width() - 2 * inset, rect.height() - (last ? inset : 0));
    fillCardPart(painter, card, first, last, palette.control);
    // A one-pixel separator tops every match row except the first.
    if (!first)
        painter->fillRect(QRect(card.left(), card.top(), card.width(), 1), palette.separator);
    if (option.state & QStyle::State_HasFocus) {
        painter->setPen(QPen(Palette::faded(palette.accent, 0.6), 1.5));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(QRectF(card).adjusted(1, 1, -1, -1), 4, 4);
    }

    // The number badge.
    const int top = card.top() + rowPaddingV;
    const int badgeExtent = badgeWidth(match + 1);
    const QRectF badge(card.left() + padding, top, badgeExtent, badgeSize);
    painter->setPen(Qt::NoPen);
    painter->setBrush(Palette::faded(palette.accent, 0.85));
    // A corner radius of half the height gives a circle at 20 wide and a capsule when wider.
    painter->drawRoundedRect(badge, badgeSize / 2.0, badgeSize / 2.0);
    painter->setFont(badgeFont());
    painter->setPen(Qt::white);
    painter->drawText(badge, Qt::AlignCenter, QString::number(match + 1));

    // The match's text: up to three lines, cut with an ellipsis.
    const int x = card.left() + padding + badgeExtent + spacing;
    const int width = textWidth(rect.width(), badgeExtent);
    // Must be the same string that sizeHint measured, so the lines painted here match the height
    // reserved there.
    const QString full = model->matches().fullMatch(match);
    const QFont font = textFont();
    const QFontMetrics metrics(font);
    painter->setFont(font);
    painter->setPen(palette.accent);
    int y = top;
    if (full.isEmpty()) {
        painter->drawText(QRect(x, y, width, metrics.lineSpacing()), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("(empty match)"));
        y += metrics.lineSpacing();
    } else {
        bool truncated = false;
        const QString slice = withLineBreaks(visibleSlice(full, width, m_textAdvance, &truncated));
        const LaidOut laid = layOut(slice, width, font);
        for (qsizetype i = 0; i < laid.starts.size(); ++i) {
            const bool lastLine = i + 1 == laid.starts.size();
            // A line runs from its start to the next line's start; the last one runs to the
            // slice's end.
            const int end = lastLine ? int(slice.size()) : laid.starts[i + 1];
            QString line = slice.mid(laid.starts[i], end - laid.starts[i]);
            // The last line is cut when layout had text left over or the slice itself was
            // shortened.
            const bool cut = lastLine && (laid.more || truncated);
            if (cut) {
                // The last line shown ends where its own line ends, with an ellipsis for the rest.
                const qsizetype lineBreak = line.indexOf(QChar::LineSeparator);
                if (lineBreak >= 0)
                    line.truncate(lineBreak);
                const QString elided = metrics.elidedText(line, Qt::ElideRight, width);
                // When the cut line already fits, elidedText returns it unchanged. An ellipsis is
                // then appended and the line elided again, so the cut always shows.
                line = elided == line ? metrics.elidedText(line + QChar(0x2026), Qt::ElideRight, width) : elided;
            } else {
                // Uncut lines drop their break markers, since each is drawn as a single line.
                line.remove(QChar::LineSeparator);
            }
            painter->drawText(QRect(x, y, width, metrics.lineSpacing()), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, line);
            y += metrics.lineSpacing();
        }
    }

    // A chip per capture group, on one line; what does not fit is cut off.
    const QStringList groups = model->matches().groups(match);
    if (!groups.isEmpty()) {
        // Chips go below whichever is lower, the text or the badge.
        y = std::max(y, top + badgeSize) + chipGap;
        const int height = m_chipHeight;
        const QFontMetrics labelMetrics(chipLabelFont());
        const QFontMetrics textMetrics(chipTextFont());
        painter->save();
        // Clipped to the text column, so a chip crossing its right edge is cut off.
        painter->setClipRect(QRect(x, y, width, height));
        int chipX = x;
        // Stops once a chip would start at or past the column's right edge.
        for (qsizetype g = 0; g < groups.size() && chipX < x + width; ++g) {
            const QString label = QStringLiteral("$") + QString::number(g + 1);
            const QString text = chipText(groups[g]);
            const int labelWidth = labelMetrics.horizontalAdvance(label);
            // 6 + label + 3 + text + 6. A 12-pixel label with 30 pixels of text gives a 57-pixel
            // chip. The text rect below, chipWidth − labelWidth − 15, is exactly the text's width.
            const int chipWidth = 6 + labelWidth + 3 + textMetrics.horizontalAdvance(text) + 6;
            const QRectF chip(chipX, y, chipWidth, height);
            painter->setPen(Qt::NoPen);
            painter->setBrush(palette.quaternary);
            painter->drawRoundedRect(chip, height / 2.0, height / 2.0);
            painter->setFont(chipLabelFont());
            painter->setPen(palette.secondary);
            painter->drawText(QRectF(chipX + 6, y, labelWidth, height), Qt::AlignLeft | Qt::AlignVCenter, label);
            painter->setFont(chipTextFont());
            painter->setPen(palette.label);
            painter->drawText(QRectF(chipX + 6 + labelWidth + 3, y, chipWidth - labelWidth - 15, height),
                              Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
            chipX += chipWidth + chipGap;
        }
        painter->restore();
    }

    // The copy button: the match's own text, so an empty match has nothing to copy.
    const QRect copy = copyRect(rect);
    const bool copied = static_cast<const RegexMatchModel*>(index.model())->copiedRow() == index.row();
    // An empty match gets the faintest colour, since copyMatch refuses it.
    const QColor color = copied ? palette.accent : (full.isEmpty() ? palette.tertiary : palette.secondary);
    const QPixmap icon = Icons::pixmap(copied ? Icons::symbolName("checkmark") : Icons::symbolName("doc.on.doc"), 11, color,
                                       Icons::Weight::regular, painter->device()->devicePixelRatioF());
    // Centres the 11-pixel icon in the copy box.
    painter->drawPixmap(copy.topLeft() + QPoint((copyBox - 11) / 2, (copyBox - 11) / 2), icon);
    painter->restore();
}

// --- RegexMatchListView

RegexMatchListView::RegexMatchListView(QWidget* parent) : QListView(parent)
{
    m_model = new RegexMatchModel(this);
    m_delegate = new RegexMatchRow(this);
    setModel(m_model);
    setItemDelegate(m_delegate);
    setFrameShape(QFrame::NoFrame);
    setUniformItemSizes(false);
    // Rows are measured a batch at a time between events, so a list of a million matches appears
    // at once and keeps the window responsive while the rest is measured.
    setLayoutMode(QListView::Batched);
    setBatchSize(2000);
    setResizeMode(QListView::Adjust);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    // Transparent, so only the painted card shows over the screen's background.
    setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    setAccessibleName(QStringLiteral("Matches"));
    m_copiedReset = new QTimer(this);
    m_copiedReset->setSingleShot(true);
    m_copiedReset->setInterval(1500);
    // The copied mark clears 1.5 seconds after the last copy.
    connect(m_copiedReset, &QTimer::timeout, this, [this] { setCopiedRow(-1); });
    // After a reset the old row numbers no longer name the same matches, so the mark is cleared at
    // once.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        m_copiedReset->stop();
        setCopiedRow(-1);
    });
}

bool RegexMatchListView::copyMatch(qsizetype index)
{
    // Takes a match index, not a row index. Out-of-range indexes copy nothing and return false.
    if (index < 0 || index >= m_model->matches().size())
        return false;
    const QString text = m_model->matches().fullMatch(index);
    // An empty match is never copied.
    if (text.isEmpty())
        return false;
    ToolServices::of(this).clipboard().setString(text);
    // A match's row is its index plus one, because of the caption row.
    setCopiedRow(int(index + 1));
    // Restarting the timer gives the newest copy the full 1.5 seconds.
    m_copiedReset->start();
    return true;
}

void RegexMatchListView::setCopiedRow(int row)
{
    // The model's change repaints the rows it touches.
    m_model->setCopiedRow(row);
}

void RegexMatchListView::mouseReleaseEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    // Only a left-button release inside a match row's copy box copies. Every other release goes to
    // the list view as usual.
    if (event->button() == Qt::LeftButton && index.isValid() && !m_model->isCaption(index)
        && RegexMatchRow::copyRect(visualRect(index)).contains(event->position().toPoint())) {
        copyMatch(RegexMatchModel::matchIndex(index));
        event->accept();
        return;
    }
    QListView::mouseReleaseEvent(event);
}

void RegexMatchListView::keyPressEvent(QKeyEvent* event)
{
    const QModelIndex index = currentIndex();
    // The platform Copy shortcut, Return, Enter and Space each copy the current match.
    const bool copyKey = event->matches(QKeySequence::Copy) || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter
                         || event->key() == Qt::Key_Space;
    if (copyKey && index.isValid() && !m_model->isCaption(index)) {
        copyMatch(RegexMatchModel::matchIndex(index));
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}
