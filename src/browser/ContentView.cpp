#include "browser/ContentView.h"

#include "app/AppState.h"
#include "app/SettingsStore.h"
#include "theme/ProgramStyle.h"
#include "theme/Style.h"
#include "browser/CardGrid.h"
#include "toolkit/CategoryPill.h"
#include "browser/FavoritesPage.h"
#include "browser/DragTip.h"
#include "browser/MaxFavoritesBanner.h"
#include "browser/ScreenTransition.h"
#include "toolkit/SearchField.h"
#include "toolkit/SymbolButton.h"
#include "browser/ToolCardView.h"
#include "platform/Icons.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

bool g_animations = true;

// A scroll area whose content follows the viewport's width and keeps its own height.
QScrollArea* makeScrollArea(QWidget* content, QWidget* parent)
{
    auto* scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // Its pills and cards take the focus and scroll themselves into view; the area is no Tab stop.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    scroll->setWidget(content);
    return scroll;
}

// A page of cards: its scroll bar lies over the cards' right margin instead of taking width of its own,
// so the cards keep the same margins, and stay where they are, whether the page scrolls or not.
QScrollArea* makePageScrollArea(QWidget* content, QWidget* parent)
{
    QScrollArea* scroll = makeScrollArea(content, parent);
    ProgramStyle::overlayVerticalScrollBar(scroll);
    return scroll;
}

// Hands keyboard focus on to the first card of a page when the user tabs into it.
class PageContainer : public QWidget {
public:
    using QWidget::QWidget;
};

}  // namespace

void ContentView::setAnimationsEnabled(bool enabled) { g_animations = enabled; }

ContentView::ContentView(AppState& appState, SettingsStore& settings, ToolViewFactory makeToolView, QWidget* parent)
    : QWidget(parent), m_makeToolView(std::move(makeToolView)), m_appState(appState), m_settings(settings)
{
    setMinimumSize(560, 440);
    m_doNotShowDragTipAgain = m_settings.hidesFavoriteDragTip();
    m_home = buildHome();
    m_home->setParent(this);
    m_lastFavoritesEmpty = m_appState.favoriteTools().isEmpty();

    // Only a browser on screen takes a request as it comes. One in a closed window leaves it pending:
    // the window opens with a fresh browser, which takes it when it is shown.
    connect(&appState, &AppState::pendingToolChanged, this, [this] {
        if (isVisible())
            openPendingTool();
    });
    connect(&appState, &AppState::pendingShowFavoritesChanged, this, [this] {
        if (isVisible())
            showPendingFavorites();
    });
    connect(&appState, &AppState::favoriteNamesChanged, this, [this] {
        forgetHomePicture();
        const bool empty = m_appState.favoriteTools().isEmpty();
        if (empty != m_lastFavoritesEmpty) {
            m_lastFavoritesEmpty = empty;
            updateDragTip();
        }
    });
    connect(&appState, &AppState::showMaxFavoritesMessageChanged, this, [this] {
        forgetHomePicture();
        const bool shown = m_appState.showMaxFavoritesMessage();
        if (!shown && !m_banner->isVisible())
            return;
        m_banner->present(shown, m_home->height() - 20);
        if (!g_animations && !shown)
            m_banner->hide();
    });
}

ContentView::~ContentView() = default;

QWidget* ContentView::buildHome()
{
    auto* home = new QWidget;
    home->setObjectName(QStringLiteral("home"));
    auto* column = new QVBoxLayout(home);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // Header: search field and settings button.
    auto* header = new QHBoxLayout;
    header->setContentsMargins(20, 20, 20, 16);
    header->setSpacing(10);
    m_search = new SearchField(home);
    header->addWidget(m_search, 1);
    auto* gear = new SymbolButton(Icons::symbolName("gear"), 16, 32, QStringLiteral("Settings"), home);
    connect(gear, &QAbstractButton::clicked, this, &ContentView::settingsRequested);
    header->addWidget(gear);
    column->addLayout(header);
    connect(m_search, &SearchField::textChanged, this, [this](const QString& text) {
        forgetHomePicture();
        if (!text.isEmpty() && m_showingFavorites)
            setShowingFavorites(false);
        refreshGrid();
    });

    // Category pills in a row that scrolls sideways without bars.
    auto* pillRow = new QWidget;
    auto* pills = new QHBoxLayout(pillRow);
    pills->setContentsMargins(20, 0, 20, 0);
    pills->setSpacing(8);
    auto* favorites = new CategoryPill(QStringLiteral("Favorites"), pillRow);
    connect(favorites, &QAbstractButton::clicked, this, [this] { setShowingFavorites(true); });
    m_pills.append(favorites);
    pills->addWidget(favorites);
    for (ToolCategory category : ToolCategories::allCases()) {
        auto* pill = new CategoryPill(ToolCategories::rawValue(category), pillRow);
        connect(pill, &QAbstractButton::clicked, this, [this, category] { selectCategory(category); });
        m_pills.append(pill);
        pills->addWidget(pill);
    }
    pills->addStretch(1);
    auto* pillScroll = makeScrollArea(pillRow, home);
    pillScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pillScroll->setFixedHeight(pillRow->sizeHint().height());
    column->addWidget(pillScroll);
    column->addSpacing(12);

    m_dragTip = new DragTip(home);
    m_dragTip->setChecked(m_doNotShowDragTipAgain);
    m_dragTip->hide();
    connect(m_dragTip, &DragTip::doNotShowAgainToggled, this, &ContentView::setDoNotShowDragTipAgain);
    connect(m_dragTip, &DragTip::closeRequested, this, [this] { setShowFavoriteDragTip(false, true); });
    column->addWidget(m_dragTip);

    // The page: favourites or the grid.
    m_pages = new QStackedWidget(home);
    m_favoritesPage = new FavoritesPage(m_appState, [this](const Tool& tool) { setActiveTool(tool); });
    m_favoritesScroll = makePageScrollArea(m_favoritesPage, m_pages);
    m_pages->addWidget(m_favoritesScroll);

    column->addWidget(m_pages, 1);

    m_banner = new MaxFavoritesBanner(home);
    refreshPills();
    refreshPage();
    return home;
}

void ContentView::ensureGridPage()
{
    // The grid is built the first time it is wanted; the window opens on the favourites.
    if (m_gridScroll)
        return;
    auto* gridPage = new QWidget;
    auto* gridLayout = new QVBoxLayout(gridPage);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    m_grid = new CardGrid(gridPage);
    gridLayout->addWidget(m_grid);
    m_noTools = new QWidget(gridPage);
    auto* noTools = new QVBoxLayout(m_noTools);
    noTools->setSpacing(12);
    auto* glass = new QLabel(m_noTools);
    glass->setAlignment(Qt::AlignCenter);
    auto* noToolsText = new QLabel(QStringLiteral("No tools found"), m_noTools);
    noToolsText->setFont(Style::font(14));
    noToolsText->setAlignment(Qt::AlignCenter);
    noTools->addStretch(1);
    noTools->addWidget(glass);
    noTools->addWidget(noToolsText);
    noTools->addStretch(1);
    m_noTools->setMinimumHeight(200);
    m_noTools->hide();
    Style::watchPalette(m_noTools, [this, glass, noToolsText] {
        const Palette& palette = Palette::of(this);
        glass->setPixmap(Icons::pixmap(QStringLiteral("magnifyingglass"), 32, palette.tertiary, Icons::Weight::regular,
                                       devicePixelRatioF()));
        Style::setTextColor(noToolsText, palette.secondary);
    });
    gridLayout->addWidget(m_noTools);
    gridLayout->addStretch(1);
    m_gridScroll = makePageScrollArea(gridPage, m_pages);
    m_pages->addWidget(m_gridScroll);
}

QString ContentView::searchText() const { return m_search->text(); }
void ContentView::setSearchText(const QString& text) { m_search->setText(text); }

void ContentView::setShowingFavorites(bool showing)
{
    if (m_showingFavorites == showing)
        return;
    m_showingFavorites = showing;
    forgetHomePicture();
    refreshPills();
    refreshPage();
    updateDragTip();
}

void ContentView::selectCategory(ToolCategory category)
{
    m_selectedCategory = category;
    if (m_showingFavorites) {
        setShowingFavorites(false);
    } else {
        refreshPills();
        refreshPage();
    }
    refreshGrid();
}

void ContentView::refreshPills()
{
    m_pills[0]->setSelected(m_showingFavorites);
    const QList<ToolCategory>& categories = ToolCategories::allCases();
    for (int i = 0; i < categories.size(); ++i)
        m_pills[i + 1]->setSelected(!m_showingFavorites && m_selectedCategory == categories[i]);
}

void ContentView::refreshPage()
{
    if (m_showingFavorites) {
        m_pages->setCurrentWidget(m_favoritesScroll);
    } else {
        ensureGridPage();
        refreshGrid();
        m_pages->setCurrentWidget(m_gridScroll);
    }
}

QList<Tool> ContentView::filteredTools() const
{
    const QString search = m_search->text();
    QList<Tool> tools;
    for (const Tool& tool : Tool::allTools()) {
        if (m_selectedCategory != ToolCategory::all && tool.category != m_selectedCategory)
            continue;
        if (!search.isEmpty() && !tool.name.contains(search, Qt::CaseInsensitive))
            continue;
        tools.append(tool);
    }
    return tools;
}

ToolCardView* ContentView::gridCard(const Tool& tool)
{
    ToolCardView*& card = m_gridCards[tool.name];
    if (!card) {
        card = new ToolCardView(tool, m_appState, m_grid);
        connect(card, &QAbstractButton::clicked, this, [this, card] { setActiveTool(card->tool()); });
    }
    return card;
}

void ContentView::refreshGrid()
{
    if (m_showingFavorites || !m_gridScroll)
        return;
    forgetHomePicture();
    const QList<Tool> tools = filteredTools();
    QList<ToolCardView*> cards;
    cards.reserve(tools.size());
    for (const Tool& tool : tools)
        cards.append(gridCard(tool));
    m_grid->setCards(cards);
    m_grid->setVisible(!cards.isEmpty());
    m_noTools->setVisible(cards.isEmpty());
}

QList<ToolCardView*> ContentView::visibleGridCards() const
{
    if (m_showingFavorites || !m_grid || !m_grid->isVisibleTo(const_cast<ContentView*>(this)))
        return {};
    return m_grid->cards();
}

bool ContentView::showsNoToolsFound() const { return !m_showingFavorites && m_noTools && !m_noTools->isHidden(); }

void ContentView::setActiveTool(const std::optional<Tool>& tool)
{
    if (m_activeTool == tool)
        return;
    m_activeTool = tool;
    QWidget* old = m_toolScreen;
    if (tool) {
        QPointer<ContentView> self(this);
        QWidget* screen = m_makeToolView(*tool, [self] {
            if (self)
                self->setActiveTool(std::nullopt);
        });
        screen->setParent(this);
        m_toolScreen = screen;
        screen->setGeometry(rect());
        screen->show();
        // Asked before the browser leaves: hiding it passes its focus on along the chain, into the screen.
        const bool screenTookFocus = screen->focusWidget() != nullptr;
        if (old) {
            old->deleteLater();
            transition(nullptr, false, screen, false);
        } else {
            transition(m_home, true, screen, false);
            pictureHomeWhenSettled();
        }
        // The screen takes the keyboard so the user can type or tab straight into it, unless it already
        // put it where it belongs (its editor) while being shown. It holds the keyboard itself, so the
        // first Tab lands on its first control: handing that control the focus at once would mark it
        // (an underlined "Back") for someone who only clicked a card.
        if (!screenTookFocus)
            screen->setFocus(Qt::OtherFocusReason);
    } else {
        m_toolScreen = nullptr;
        m_home->show();
        transition(old, false, m_home, true);
        if (old)
            old->deleteLater();
        m_search->lineEdit()->setFocus(Qt::OtherFocusReason);
    }
}

void ContentView::transition(QWidget* leaving, bool leavingToLeading, QWidget* entering, bool enteringFromLeading)
{
    entering->setGeometry(rect());
    const bool animate = g_animations && isVisible();
    // Taken before anything changes, while the window still shows the leaving screen (or the frame a
    // slide still running left on it).
    QPixmap leavingPicture = animate && leaving ? ScreenTransition::shownPicture(this, leaving) : QPixmap();
    delete m_transition;
    if (leaving)
        leaving->hide();
    if (!animate)
        return;
    entering->show();
    QPixmap enteringPicture;
    if (entering == m_home && m_homePicture.size() == m_home->size() * m_home->devicePixelRatio()
        && m_homePicture.devicePixelRatio() == m_home->devicePixelRatio())
        enteringPicture = std::exchange(m_homePicture, QPixmap());
    else
        enteringPicture = entering->grab();
    m_transition = new ScreenTransition(this, std::move(leavingPicture), leavingToLeading, std::move(enteringPicture),
                                        enteringFromLeading,
                                        [this](QPainter& painter, const QRect& area) { paintBackdrop(painter, area); });
    m_transition->start(Style::springDurationMs, Style::smoothSpring());
}

void ContentView::pictureHomeWhenSettled()
{
    forgetHomePicture();
    if (!g_animations)
        return;
    // Drawn while the user looks at the tool, once the slide and the left card's hover spring (started
    // together) have ended, so that Back starts its slide at once instead of painting the whole browser
    // on the click.
    QTimer::singleShot(Style::springDurationMs + 50, this, [this, generation = m_homePictureGeneration] {
        if (generation == m_homePictureGeneration && m_activeTool && isVisible())
            m_homePicture = m_home->grab();
    });
}

void ContentView::forgetHomePicture()
{
    m_homePicture = QPixmap();
    ++m_homePictureGeneration;
}

void ContentView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange
        || event->type() == QEvent::StyleChange)
        forgetHomePicture();
}

void ContentView::openPendingTool()
{
    const std::optional<Tool> pending = m_appState.pendingTool();
    if (!pending)
        return;
    m_appState.setPendingTool(std::nullopt);
    setActiveTool(pending);
}

void ContentView::showPendingFavorites()
{
    if (!m_appState.pendingShowFavorites())
        return;
    m_appState.setPendingShowFavorites(false);
    // The page first, so the slide back shows the favourites rather than the page left behind.
    setShowingFavorites(true);
    setActiveTool(std::nullopt);
}

void ContentView::updateDragTip()
{
    const bool hidden = m_settings.hidesFavoriteDragTip();
    if (m_showingFavorites && !hidden && !m_appState.favoriteTools().isEmpty())
        setShowFavoriteDragTip(true, true);
    else
        setShowFavoriteDragTip(false, false);
}

void ContentView::setShowFavoriteDragTip(bool show, bool animated)
{
    m_showFavoriteDragTip = show;
    forgetHomePicture();
    m_dragTip->reveal(show, animated && g_animations && isVisible() ? (show ? 250 : 200) : 0);
}

void ContentView::setDoNotShowDragTipAgain(bool value)
{
    m_doNotShowDragTipAgain = value;
    // Ticking keeps the tip away from the next visit on; unticking changes nothing stored.
    if (value)
        m_settings.setHidesFavoriteDragTip();
}

void ContentView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintBackdrop(painter, rect());
}

void ContentView::paintBackdrop(QPainter& painter, const QRect& area) const
{
    const Palette& palette = Palette::of(this);
    painter.fillRect(area, palette.window);
    QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
    gradient.setColorAt(0, Palette::faded(palette.accent, 0.03));
    gradient.setColorAt(1, Qt::transparent);
    painter.fillRect(area, gradient);
}

void ContentView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_home->setGeometry(rect());
    if (m_toolScreen)
        m_toolScreen->setGeometry(rect());
    // The slide's pictures have the old size; the screens are already where they end.
    delete m_transition;
    forgetHomePicture();
    if (m_banner->isVisible())
        m_banner->move((m_home->width() - m_banner->width()) / 2, m_home->height() - 20 - m_banner->height());
}

void ContentView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_home->setGeometry(rect());
    openPendingTool();
    showPendingFavorites();
    updateDragTip();
}
