/*
 * Builds the UUID screen and keeps its widgets in step with the UUID history it owns. The newest
 * entry fills a card at the top, and every older entry gets its own row in the recent list. The
 * generate and clear actions change the history first and then call refresh, which rebuilds the
 * whole display from the entries. The clock and random source come from the services attached to
 * the widget. Two local label classes adapt the text to the width they are given: one shrinks its
 * font and only then wraps, the other elides the middle of the text.
 */
#include "tools/developer-encoders/screens/UUIDGeneratorView.h"

#include "platform/core/Clock.h"
#include "theme/Style.h"
#include "toolkit/Divider.h"
#include "toolkit/InlineCopyButton.h"
#include "toolkit/PlainTextButton.h"
#include "toolkit/ScreenLayout.h"
#include "toolkit/ToneLabel.h"
#include "toolkit/ToolServices.h"
#include "tools/developer-encoders/screens/EncoderScreenParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// Also sets the smallest size fit() may shrink to, which is 70 % of this value.
constexpr int currentPixelSize = 18;

// The newest UUID: as large as fits on one line, down to 70 % of its size, and only then wrapped.
class FittingLabel final : public ToneLabel {
public:
    explicit FittingLabel(QWidget* parent) : ToneLabel(QString(), Style::monospaceFont(currentPixelSize), TextTone::label, parent)
    {
        setAlignment(Qt::AlignCenter);
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        // Ignored width keeps a long UUID from forcing the card wider; fit() adapts the font to
        // whatever width the layout gives it.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }
    void setValue(const QString& text)
    {
        setText(text);
        fit();
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        ToneLabel::resizeEvent(event);
        // Every width change can make a different font size fit, so the size is worked out again.
        fit();
    }

private:
    void fit()
    {
        const int available = contentsRect().width();
        // This rounds 70 % up: (18 * 7 + 9) / 10 = 13, so the font can go from 18 down to 13 px.
        const int smallest = (currentPixelSize * 7 + 9) / 10;
        int size = currentPixelSize;
        // A zero width means the label has not been laid out yet, so it keeps its full size rather
        // than dropping to the smallest.
        while (size > smallest && available > 0
               && QFontMetrics(Style::monospaceFont(size)).horizontalAdvance(text()) > available)
            --size;
        // The font is set only when the size changes, which avoids a needless font change and the
        // relayout it brings.
        if (font().pixelSize() != size)
            setFont(Style::monospaceFont(size));
        // Wrapping starts only when even the font size chosen above does not fit, because the loop
        // stops at the smallest size.
        const bool wrap = available > 0 && QFontMetrics(font()).horizontalAdvance(text()) > available;
        if (wordWrap() != wrap)
            setWordWrap(wrap);
    }
};

// A UUID in a recent row: one line, cut in the middle when the row is narrow.
class MiddleElidedLabel final : public ToneLabel {
public:
    MiddleElidedLabel(const QString& text, QWidget* parent)
        : ToneLabel(text, Style::monospaceFont(12), TextTone::label, parent), m_full(text)
    {
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }
    // A zero minimum width lets the row shrink below the text's width; elision then shortens the
    // text.
    QSize minimumSizeHint() const override { return {0, ToneLabel::minimumSizeHint().height()}; }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        ToneLabel::resizeEvent(event);
        // Eliding always works from m_full, so when the row widens again the whole UUID comes
        // back.
        setText(fontMetrics().elidedText(m_full, Qt::ElideMiddle, contentsRect().width()));
    }

private:
    QString m_full;
};

}  // namespace

UUIDGeneratorView::UUIDGeneratorView(const ToolContext& context, QWidget* parent) : ToolScreen(context, parent)
{
    m_clear = addClearButton([this] { clearHistory(); });
    m_clear->setText(QStringLiteral("Clear History"));

    // The body scrolls, so a long recent list does not push the buttons off screen.
    const ScrollingColumn scroll = makeScrollingColumn(body(), 16);
    scroll.layout->setContentsMargins(0, 16, 0, 16);
    bodyLayout()->addWidget(scroll.area, 1);
    QWidget* content = scroll.content;

    // The newest UUID.
    auto* cardRow = new QHBoxLayout;
    cardRow->setContentsMargins(16, 0, 16, 0);
    auto* card = new RoundedCard(10, content);
    auto* cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(20, 20, 20, 20);
    cardColumn->setSpacing(8);
    auto* current = new FittingLabel(card);
    m_current = current;
    cardColumn->addWidget(m_current);
    cardColumn->addWidget(new ToneLabel(QStringLiteral("UUID v4"), 11, QFont::Normal, TextTone::tertiary, card), 0, Qt::AlignHCenter);
    m_currentCopy = new InlineCopyButton(QStringLiteral("UUID"), card);
    cardColumn->addWidget(m_currentCopy, 0, Qt::AlignHCenter);
    cardRow->addWidget(card);
    scroll.layout->addLayout(cardRow);

    // Generate New and Generate 5 share the row.
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(16, 0, 16, 0);
    buttons->setSpacing(10);
    m_generateNew = new QPushButton(QStringLiteral("Generate New"), content);
    m_generateNew->setFont(Style::font(14, QFont::DemiBold));
    m_generateFive = new QPushButton(QStringLiteral("Generate 5"), content);
    m_generateFive->setFont(Style::font(13, QFont::Medium));
    for (QPushButton* button : {m_generateNew, m_generateFive}) {
        button->setCursor(Qt::PointingHandCursor);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        buttons->addWidget(button, 1);
    }
    connect(m_generateNew, &QPushButton::clicked, this, &UUIDGeneratorView::generateOne);
    connect(m_generateFive, &QPushButton::clicked, this, &UUIDGeneratorView::generateFive);
    scroll.layout->addLayout(buttons);

    // The earlier ones.
    m_recent = new QWidget(content);
    auto* recentColumn = new QVBoxLayout(m_recent);
    recentColumn->setContentsMargins(0, 0, 0, 0);
    recentColumn->setSpacing(0);
    auto* captionRow = new QHBoxLayout;
    captionRow->setContentsMargins(16, 0, 16, 6);
    captionRow->addWidget(spacedCaption(QStringLiteral("RECENT"), m_recent));
    captionRow->addStretch(1);
    recentColumn->addLayout(captionRow);
    auto* listRow = new QHBoxLayout;
    listRow->setContentsMargins(16, 0, 16, 0);
    auto* list = new RoundedCard(8, m_recent);
    m_rows = new QVBoxLayout(list);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(0);
    listRow->addWidget(list);
    recentColumn->addLayout(listRow);
    scroll.layout->addWidget(m_recent);
    scroll.layout->addStretch(1);

    // The button style sheets contain palette colours, so they must be built again whenever the
    // palette changes.
    Style::watchPalette(this, [this] { refreshColors(); });
    // With an empty history this shows "-" and hides the recent section until the first UUID is
    // generated.
    refresh();
}

void UUIDGeneratorView::showEvent(QShowEvent* event)
{
    ToolScreen::showEvent(event);
    // Every opening starts with a fresh UUID; a window coming back from the taskbar is no opening.
    if (!event->spontaneous())
        generateOne();
}

void UUIDGeneratorView::generateOne()
{
    const ToolServices& services = ToolServices::of(this);
    // The history stamps each new entry with this clock's time, which the recent rows later turn
    // into relative times.
    m_history.generateOne(services.clock(), services.random());
    refresh();
}

void UUIDGeneratorView::generateFive()
{
    const ToolServices& services = ToolServices::of(this);
    m_history.generateFive(services.clock(), services.random());
    refresh();
}

void UUIDGeneratorView::clearHistory()
{
    m_history.clear();
    refresh();
}

QList<QLabel*> UUIDGeneratorView::recentLabels() const
{
    QList<QLabel*> labels;
    for (int i = 0; i < m_rows->count(); ++i) {
        // Only widgets tagged as UUID rows in refresh are counted, so the dividers between rows
        // are skipped.
        if (QWidget* row = m_rows->itemAt(i)->widget(); row && row->property("uuidRow").toBool())
            labels << row->findChild<QLabel*>(QStringLiteral("uuid"));
    }
    return labels;
}

QList<InlineCopyButton*> UUIDGeneratorView::recentCopyButtons() const
{
    QList<InlineCopyButton*> buttons;
    for (int i = 0; i < m_rows->count(); ++i) {
        if (QWidget* row = m_rows->itemAt(i)->widget(); row && row->property("uuidRow").toBool())
            buttons << row->findChild<InlineCopyButton*>();
    }
    return buttons;
}

void UUIDGeneratorView::refresh()
{
    const std::vector<UuidGenerator::Entry>& entries = m_history.entries();
    const bool empty = entries.empty();
    m_clear->setActive(!empty);

    // The front entry is the newest one; an empty history shows a "-" placeholder in the tertiary
    // tone.
    const QString current = empty ? QStringLiteral("-") : entries.front().uuid;
    // The static_cast is valid because the constructor created m_current as a FittingLabel.
    static_cast<FittingLabel*>(m_current)->setValue(current);
    static_cast<ToneLabel*>(m_current)->setTone(empty ? TextTone::tertiary : TextTone::label);
    m_current->setAccessibleName(QStringLiteral("Current UUID: ") + current);
    m_currentCopy->setValue(empty ? QString() : entries.front().uuid);
    m_currentCopy->setVisible(!empty);

    // The rows are few (nine at most) and their times are worked out afresh whenever the list
    // changes, so they are simply made again.
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // One entry fills only the card, so the recent section needs at least two entries.
    m_recent->setVisible(entries.size() >= 2);
    const Clock& clock = ToolServices::of(this).clock();
    // All rows are measured against one reading of the clock, so rows made in the same refresh
    // agree with each other.
    const QDateTime now = clock.now();
    QWidget* list = m_rows->parentWidget();
    // The loop starts at 1 because entry 0 is already shown in the card.
    for (std::size_t i = 1; i < entries.size(); ++i) {
        // A divider goes before every row except the first, so dividers only appear between rows.
        if (i > 1)
            m_rows->addWidget(insetDivider(list, 16));
        const UuidGenerator::Entry& entry = entries[i];
        const QString when = UuidGenerator::relativeTime(entry.timestamp, now, clock.timeZoneId());
        auto* row = new QWidget(list);
        row->setProperty("uuidRow", true);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(16, 10, 16, 10);
        layout->setSpacing(10);
        auto* uuid = new MiddleElidedLabel(entry.uuid, row);
        uuid->setObjectName(QStringLiteral("uuid"));
        // The accessible name carries both the full UUID and its time, even when the visible text
        // is elided.
        uuid->setAccessibleName(entry.uuid + QStringLiteral(", ") + when);
        layout->addWidget(uuid, 1);
        layout->addWidget(new ToneLabel(when, 11, QFont::Normal, TextTone::secondary, row));
        auto* copy = new InlineCopyButton(entry.uuid, row);
        copy->setValue(entry.uuid);
        layout->addWidget(copy);
        m_rows->addWidget(row);
        row->show();
    }
}

void UUIDGeneratorView::refreshColors()
{
    const Palette& palette = Palette::of(this);
    // Both buttons are styled from the current palette and share the same radius and padding.
    m_generateNew->setStyleSheet(prominentButtonSheet(palette, 8, QStringLiteral("10px 0px")));
    m_generateFive->setStyleSheet(borderedButtonSheet(palette, palette.secondary, 8, QStringLiteral("10px 0px")));
}
