/*
 * The emoji screen: a search field, a strip of group pills and a stack of pages (loading, error,
 * grid, no results) over an EmojiStore, with a capsule badge that confirms each copy. The store
 * reads its list only after the screen has shown, on the header's first paint or after a 100 ms
 * timer. The store's signals lead to refresh, which picks the page and builds the grid's rows from
 * the store's search; the query, the selected group and the store's state are its only inputs.
 * Copying marks the grid's cell and shows the badge, and a timer started by each copy clears both.
 */
#include "tools/text/screens/EmojiSearchView.h"

#include "toolkit/ToolHeader.h"
#include "toolkit/Divider.h"
#include "toolkit/PillStrip.h"

#include "theme/Style.h"
#include "toolkit/CopyFeedback.h"
#include "toolkit/EmojiText.h"
#include "platform/Icons.h"
#include "tools/text/screens/EmojiGrid.h"
#include "tools/text/engine/EmojiStore.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <cmath>

namespace {

// The pseudo-group meaning "no group filter": it is always the first pill and the starting
// selection, and together with an empty query it switches refresh to browsing by sections.
const QString allGroups = QString::fromUtf16(EmojiData::allGroups);

QLabel* makeLabel(const QString& text, const QFont& font, QWidget* parent)
{
    auto* label = new EmojiLabel(text, parent);
    // Some of these labels repeat what the user typed: never read it as markup.
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

}  // namespace

// --- CopiedBadge

CopiedBadge::CopiedBadge(QWidget* parent) : QWidget(parent)
{
    // A fixed policy makes the layout give the badge exactly its sizeHint, which changes with the
    // width of the copied character.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_animation = new QVariantAnimation(this);
    // The animation only moves m_progress; paintEvent turns that into opacity and scale, so each
    // step asks for a repaint.
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_progress = value.toReal();
        update();
    });
}

// updateGeometry comes first because sizeHint depends on m_character. The animation starts from
// the current m_progress rather than 0, so a copy made while the badge is still showing or fading
// carries on from where it stands instead of jumping.
void CopiedBadge::showCharacter(const QString& character)
{
    m_character = character;
    setAccessibleName(character + QStringLiteral(" Copied!"));
    updateGeometry();
    show();
    m_animation->stop();
    m_animation->setStartValue(m_progress);
    m_animation->setEndValue(1.0);
    m_animation->setDuration(300);
    m_animation->setEasingCurve(Style::quickSpring());
    m_animation->start();
}

// Runs the same animation back to 0 from wherever it stands; the badge stays shown but paints
// nothing at 0, and its holder is hidden later by copyEmoji's second timer.
void CopiedBadge::dismiss()
{
    m_animation->stop();
    m_animation->setStartValue(m_progress);
    m_animation->setEndValue(0.0);
    m_animation->setDuration(Style::defaultAnimationMs);
    m_animation->setEasingCurve(QEasingCurve::InOutQuad);
    m_animation->start();
}

// The width is the emoji's width, a 6 px gap, the "Copied!" text and 28 px of padding (14 each
// side, the inset paintEvent uses). The height is the taller font plus 6 px above and below. For
// example, a 24 px emoji and 50 px of text give 24 + 6 + 50 + 28 = 108.
QSize CopiedBadge::sizeHint() const
{
    const QFontMetrics emoji(emojiFont(20));
    const QFontMetrics text(Style::font(12, QFont::Medium));
    const int emojiWidth = int(std::ceil(textWithEmojiSize(emojiFont(20), m_character).width()));
    return {emojiWidth + 6 + text.horizontalAdvance(QStringLiteral("Copied!")) + 28, std::max(emoji.height(), text.height()) + 12};
}

void CopiedBadge::paintEvent(QPaintEvent*)
{
    if (m_progress <= 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Opacity is clamped in case the easing curve carries progress past 0 or 1; the scale below is
    // not clamped.
    painter.setOpacity(std::clamp(m_progress, 0.0, 1.0));
    const QPointF centre = QRectF(rect()).center();
    // The scale runs from 0.85 at progress 0 to 1.0 at progress 1, about the centre; at 0.5 it is
    // 0.925.
    const qreal scale = 0.85 + 0.15 * m_progress;
    painter.translate(centre);
    painter.scale(scale, scale);
    painter.translate(-centre);

    const Palette& palette = Palette::of(this);
    // The half-pixel inset keeps the antialiased outline inside the widget, and a radius of half
    // the height rounds the ends fully.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath capsule;
    capsule.addRoundedRect(r, r.height() / 2, r.height() / 2);
    painter.fillPath(capsule, palette.quaternary);

    const QFont emoji = emojiFont(20);
    const int emojiWidth = int(std::ceil(textWithEmojiSize(emoji, m_character).width()));
    // These insets must match the 28 and 12 px of padding that sizeHint adds.
    QRect content = rect().adjusted(14, 6, -14, -6);
    painter.setFont(emoji);
    painter.setPen(palette.label);
    drawTextWithEmoji(painter, QRect(content.left(), content.top(), emojiWidth, content.height()), Qt::AlignCenter, m_character);
    painter.setFont(Style::font(12, QFont::Medium));
    painter.setPen(palette.secondary);
    painter.drawText(content.adjusted(emojiWidth + 6, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Copied!"));
}

// --- EmojiSearchView

EmojiSearchView::EmojiSearchView(const ToolContext& context, QWidget* parent)
    : EmojiSearchView(context, QString::fromUtf16(EmojiData::resourcePath), parent)
{
}

// m_selectedGroup starts at allGroups, so the first pill is selected and refresh browses by
// sections until a pill or the query narrows the list.
EmojiSearchView::EmojiSearchView(const ToolContext& context, const QString& path, QWidget* parent)
    : ToolScreen(context, parent), m_selectedGroup(allGroups)
{
    m_store = new EmojiStore(path, this);
    build();
    connect(m_store, &EmojiStore::groupsChanged, this, &EmojiSearchView::rebuildPills);
    connect(m_store, &EmojiStore::itemsChanged, this, &EmojiSearchView::refresh);
    connect(m_store, &EmojiStore::isLoadedChanged, this, &EmojiSearchView::refresh);
    connect(m_store, &EmojiStore::loadErrorChanged, this, &EmojiSearchView::refresh);
    // The direct calls cover the store's state at construction, because its signals only report
    // later changes. refresh shows the loading page until the store reports loaded or an error.
    rebuildPills();
    refresh();
    Style::watchPalette(this, [this] { refreshColors(); });
}

EmojiSearchView::~EmojiSearchView() = default;

void EmojiSearchView::build()
{
    QVBoxLayout* layout = bodyLayout();

    // Search row.
    auto* searchOuter = new QVBoxLayout;
    searchOuter->setContentsMargins(20, 12, 20, 10);
    m_searchBox = new QWidget(body());
    m_searchBox->setObjectName(QStringLiteral("searchBox"));
    // Without this attribute a plain QWidget ignores the "#searchBox" background that
    // refreshColors sets in a stylesheet.
    m_searchBox->setAttribute(Qt::WA_StyledBackground);
    auto* searchRow = new QHBoxLayout(m_searchBox);
    searchRow->setContentsMargins(12, 8, 12, 8);
    searchRow->setSpacing(8);
    m_searchIcon = new QLabel(m_searchBox);
    m_searchIcon->setFixedSize(13, 13);
    searchRow->addWidget(m_searchIcon);
    m_search = new QLineEdit(m_searchBox);
    m_search->setFrame(false);
    m_search->setFont(Style::font(13));
    m_search->setAccessibleName(QStringLiteral("Search emoji"));
    searchRow->addWidget(m_search, 1);
    m_clearSearch = new QToolButton(m_searchBox);
    m_clearSearch->setAutoRaise(true);
    m_clearSearch->setCursor(Qt::PointingHandCursor);
    m_clearSearch->setIconSize(QSize(13, 13));
    m_clearSearch->setToolTip(QStringLiteral("Clear search"));
    m_clearSearch->setAccessibleName(QStringLiteral("Clear search"));
    m_clearSearch->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 0px; background: transparent; }"));
    searchRow->addWidget(m_clearSearch);
    searchOuter->addWidget(m_searchBox);
    layout->addLayout(searchOuter);
    // Each keystroke reruns refresh in full: a new search and a new set of grid rows.
    connect(m_search, &QLineEdit::textChanged, this, &EmojiSearchView::refresh);
    // setQuery only sets the text; the field's textChanged signal then reruns refresh.
    connect(m_clearSearch, &QToolButton::clicked, this, [this] { setQuery(QString()); });

    // Group pills, in a row that scrolls sideways; it keeps its height while the list loads.
    m_pillStrip = new PillStrip(QMargins(20, 0, 20, 8), 6, body());
    // The height is the pill height plus the strip's 8 px bottom margin, fixed so the strip keeps
    // its height while it has no pills before the groups load.
    m_pillStrip->setFixedHeight(EmojiCategoryPill::pillHeight() + 8);
    layout->addWidget(m_pillStrip);

    layout->addWidget(new Divider(Qt::Horizontal, body()));

    // The copied badge, shown only while its feedback lasts.
    m_badgeHolder = new QWidget(body());
    auto* badgeLayout = new QVBoxLayout(m_badgeHolder);
    badgeLayout->setContentsMargins(0, 10, 0, 0);
    m_badge = new CopiedBadge(m_badgeHolder);
    badgeLayout->addWidget(m_badge, 0, Qt::AlignHCenter);
    // Hidden until the first copy, so the empty holder leaves no gap above the pages.
    m_badgeHolder->hide();
    layout->addWidget(m_badgeHolder);

    // The content: loading, error, grid or no results.
    m_pages = new QStackedWidget(body());
    layout->addWidget(m_pages, 1);
    // The stretches above and below the widgets centre them vertically in the page; each page is
    // added to the stack in the order built.
    const auto makePage = [this](std::initializer_list<QWidget*> widgets, QWidget* page) {
        auto* column = new QVBoxLayout(page);
        column->setSpacing(10);
        column->addStretch(1);
        for (QWidget* widget : widgets) {
            // A message that may wrap takes the page's width, so the column gives it the height its
            // lines need at that width; it centres its lines itself.
            const auto* label = qobject_cast<QLabel*>(widget);
            column->addWidget(widget, 0, label && label->wordWrap() ? Qt::Alignment() : Qt::AlignHCenter);
        }
        column->addStretch(1);
        m_pages->addWidget(page);
        return page;
    };

    m_loadingPage = new QWidget(m_pages);
    auto* spinner = new QProgressBar(m_loadingPage);
    // A range of 0 to 0 turns the progress bar into a busy indicator with no value.
    spinner->setRange(0, 0);
    spinner->setTextVisible(false);
    spinner->setFixedSize(120, 6);
    spinner->setAccessibleName(QStringLiteral("Loading emoji…"));
    auto* loadingText = makeLabel(QStringLiteral("Loading emoji…"), Style::font(13), m_loadingPage);
    // Labels are collected by their tint, so refreshColors can recolour them when the palette
    // changes.
    m_secondaryLabels << loadingText;
    makePage({spinner, loadingText}, m_loadingPage);

    m_errorPage = new QWidget(m_pages);
    m_errorIcon = new QLabel(m_errorPage);
    auto* errorText = makeLabel(QStringLiteral("Could not load emoji data."), Style::font(13), m_errorPage);
    auto* errorHint = makeLabel(QStringLiteral("Please restart the app."), Style::font(12), m_errorPage);
    m_secondaryLabels << errorText;
    m_tertiaryLabels << errorHint;
    makePage({m_errorIcon, errorText, errorHint}, m_errorPage);

    // The grid is a page itself, not wrapped in one, so content() identifies it by comparing the
    // current page with m_grid.
    m_grid = new EmojiGridView(m_pages);
    m_pages->addWidget(m_grid);
    connect(m_grid, &EmojiGridView::emojiClicked, this, &EmojiSearchView::copyEmoji);

    m_noResultsPage = new QWidget(m_pages);
    auto* magnifier = makeLabel(QStringLiteral("🔍"), emojiFont(36), m_noResultsPage);
    m_noResultsMessage = makeLabel(QString(), Style::font(13), m_noResultsPage);
    // Word wrap must be set before makePage, which reads wordWrap() to choose the label's
    // alignment; the message repeats the query, which may be long.
    m_noResultsMessage->setWordWrap(true);
    m_secondaryLabels << m_noResultsMessage;
    makePage({magnifier, m_noResultsMessage}, m_noResultsPage);
}

QString EmojiSearchView::query() const { return m_search->text(); }

void EmojiSearchView::setQuery(const QString& query) { m_search->setText(query); }

void EmojiSearchView::selectGroup(const QString& group)
{
    // Choosing the group already selected rebuilds nothing.
    if (group == m_selectedGroup)
        return;
    m_selectedGroup = group;
    refresh();
}

void EmojiSearchView::copyEmoji(const QString& character)
{
    CopyFeedback::copy(this, character);
    m_copiedChar = character;
    m_grid->setCopiedCharacter(character);
    m_badgeHolder->show();
    m_badge->showCharacter(character);
    // Every copy schedules its own reset, which ends whatever feedback shows by then.
    QTimer::singleShot(CopyFeedback::resetMs, this, [this] {
        m_copiedChar.clear();
        m_grid->setCopiedCharacter(QString());
        m_badge->dismiss();
        // Waits for dismiss's fade, which has the same duration, before hiding the holder; a copy
        // made meanwhile sets m_copiedChar again, and then the holder stays visible.
        QTimer::singleShot(Style::defaultAnimationMs, this, [this] {
            if (m_copiedChar.isEmpty())
                m_badgeHolder->hide();
        });
    });
}

EmojiSearchView::Content EmojiSearchView::content() const
{
    QWidget* page = m_pages->currentWidget();
    if (page == m_errorPage)
        return Content::error;
    if (page == m_grid)
        return Content::grid;
    if (page == m_noResultsPage)
        return Content::noResults;
    // Anything other than the three named pages counts as loading, which includes the loading page
    // itself.
    return Content::loading;
}

void EmojiSearchView::showEvent(QShowEvent* event)
{
    ToolScreen::showEvent(event);
    // Focus goes to the search field on every show, while the load is started only on the first
    // show.
    m_search->setFocus(Qt::OtherFocusReason);
    if (!m_loadStarted) {
        // Once the screen has shown its first frame, so opening it costs no more than any other
        // screen and the loading state shows while the list is read; the timer stands in should no
        // frame be painted (a hidden window).
        header()->installEventFilter(this);
        QTimer::singleShot(100, this, [this] { startLoad(); });
    }
}

void EmojiSearchView::startLoad()
{
    // Whichever comes first, the header's paint or the 100 ms timer, starts the load; the flag
    // makes the other one return here.
    if (m_loadStarted)
        return;
    m_loadStarted = true;
    // The filter is no longer needed once loading has started, so later header paints pass through
    // without a check.
    header()->removeEventFilter(this);
    // The load is posted to the event loop instead of being called directly, so it runs after the
    // current paint event or timer returns; with m_store as the context, it does not run if the
    // store is gone.
    QTimer::singleShot(0, m_store, [store = m_store] { store->load(); });
}

bool EmojiSearchView::eventFilter(QObject* watched, QEvent* event)
{
    // The event is still passed on, so the header paints normally.
    if (watched == header() && event->type() == QEvent::Paint)
        startLoad();
    return ToolScreen::eventFilter(watched, event);
}

// Pills are deleted and made anew whenever the store's groups change. Their order, allGroups first
// and then the store's groups, is the order refresh relies on to match pills by index.
void EmojiSearchView::rebuildPills()
{
    qDeleteAll(m_pills);
    m_pills.clear();
    QStringList entries{allGroups};
    entries += m_store->groups();
    for (const QString& entry : entries) {
        auto* pill = new EmojiCategoryPill(EmojiData::shortGroupName(entry));
        pill->setSelected(entry == m_selectedGroup);
        connect(pill, &QAbstractButton::clicked, this, [this, entry] { selectGroup(entry); });
        m_pillStrip->addPill(pill);
        m_pills << pill;
    }
    if (!m_pills.isEmpty()) {
        // The tab order is chained from the search field through every pill to the grid.
        QWidget::setTabOrder(m_search, m_pills.first());
        for (int i = 1; i < m_pills.size(); ++i)
            QWidget::setTabOrder(m_pills[i - 1], m_pills[i]);
        QWidget::setTabOrder(m_pills.last(), m_grid);
    }
}

void EmojiSearchView::refresh()
{
    const QString query = m_search->text();
    const bool browsingAll = m_selectedGroup == allGroups && query.isEmpty();

    const QStringList entries = QStringList{allGroups} + m_store->groups();
    // The loop stops at the shorter of the two lists, so a pill list and a group list of different
    // lengths cannot index past either one.
    for (int i = 0; i < m_pills.size() && i < entries.size(); ++i)
        m_pills[i]->setSelected(entries[i] == m_selectedGroup);
    m_clearSearch->setVisible(!query.isEmpty());
    // Once loaded, the placeholder shows the total; a list of 42 items reads "Search 42 emoji…".
    m_search->setPlaceholderText(m_store->isLoaded()
                                     ? QStringLiteral("Search %1 emoji…").arg(m_store->items().size())
                                     : QStringLiteral("Search emoji…"));

    // An error is checked before loaded, so it takes precedence over every other page.
    if (m_store->loadError()) {
        m_pages->setCurrentWidget(m_errorPage);
        return;
    }
    if (!m_store->isLoaded()) {
        m_pages->setCurrentWidget(m_loadingPage);
        return;
    }

    const std::vector<int> found = m_store->search(query, m_selectedGroup);
    // An empty result while browsing all still shows the grid, holding only its footer, since
    // there is no query to name in a no-results message.
    if (found.empty() && !browsingAll) {
        m_noResultsMessage->setText(QStringLiteral("No emoji found for \"%1\"").arg(query));
        m_pages->setCurrentWidget(m_noResultsPage);
        return;
    }

    using Row = EmojiGridModel::Row;
    using Kind = EmojiGridModel::Kind;
    const std::vector<EmojiItem>& items = m_store->items();
    std::vector<Row> rows;
    // The 32 extra slots hold the headers and the footer; more groups than that only cost a
    // reallocation.
    rows.reserve(found.size() + 32);
    if (browsingAll) {
        m_grid->setAccessibleDescription(QString());
        // One section per run of a group; the list keeps each group together.
        const QString* group = nullptr;
        for (const int i : found) {
            const EmojiItem& item = items[static_cast<std::size_t>(i)];
            if (!group || item.group != *group) {
                group = &item.group;
                rows.push_back({Kind::header, nullptr, item.group, false});
            }
            rows.push_back({Kind::cell, &item, {}, false});
        }
    } else {
        // A search or a picked group gets one count header instead of group headers: 3 results
        // read "3 emoji", marked countHeader, and the same text becomes the grid's accessible
        // description.
        const QString count = QString::asprintf("%lld emoji", static_cast<long long>(found.size()));
        rows.push_back({Kind::header, nullptr, count, true});
        m_grid->setAccessibleDescription(count);
        for (const int i : found)
            rows.push_back({Kind::cell, &items[static_cast<std::size_t>(i)], {}, false});
    }
    // The footer is always the last row, after the headers and cells.
    rows.push_back({Kind::footer, nullptr, {}, false});
    // The cells point into the store's items vector; itemsChanged reruns refresh, which builds new
    // rows for any new items.
    m_grid->gridModel()->setRows(std::move(rows));
    m_pages->setCurrentWidget(m_grid);
}

// Runs whenever the palette changes. Icons are rendered again at the current device pixel ratio,
// and the search box's background is written as HexArgb so its half opacity survives.
void EmojiSearchView::refreshColors()
{
    const Palette& palette = Palette::of(this);
    m_searchBox->setStyleSheet(QStringLiteral("#searchBox { border-radius: 8px; background: %1; }")
                                   .arg(Palette::faded(palette.quaternary, 0.5).name(QColor::HexArgb)));
    m_search->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; }"));
    QPalette searchPalette = m_search->palette();
    searchPalette.setColor(QPalette::Text, palette.label);
    searchPalette.setColor(QPalette::PlaceholderText, palette.tertiary);
    m_search->setPalette(searchPalette);
    const qreal dpr = devicePixelRatioF();
    m_searchIcon->setPixmap(Icons::pixmap(QStringLiteral("magnifyingglass"), 13, palette.secondary, Icons::Weight::regular, dpr));
    m_clearSearch->setIcon(Icons::icon(QStringLiteral("xmark.circle.fill"), palette.secondary));
    m_errorIcon->setPixmap(Icons::pixmap(QStringLiteral("exclamationmark.triangle"), 32, palette.secondary, Icons::Weight::regular, dpr));
    for (QLabel* label : m_secondaryLabels)
        Style::setTextColor(label, palette.secondary);
    for (QLabel* label : m_tertiaryLabels)
        Style::setTextColor(label, palette.tertiary);
}
