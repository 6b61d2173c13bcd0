#include "BrowserFixture.h"
#include "browser/DragTip.h"
#include "browser/MaxFavoritesBanner.h"
#include "toolkit/SearchField.h"

#include "browser/CardGrid.h"
#include "toolkit/CategoryPill.h"
#include "browser/FavoritesPage.h"
#include "browser/ScreenTransition.h"
#include "theme/ProgramStyle.h"
#include "theme/Style.h"
#include "toolkit/PlaceholderToolView.h"
#include "browser/ToolCardView.h"
#include "toolkit/PlainTextButton.h"
#include "toolkit/ToolHeader.h"
#include "toolkit/TextView.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <algorithm>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVariantAnimation>

namespace {

QStringList cardNames(const QList<ToolCardView*>& cards)
{
    QStringList list;
    for (ToolCardView* card : cards)
        list.append(card->tool().name);
    return list;
}

QString selectedPill(const ContentView& view)
{
    QString selected;
    for (CategoryPill* pill : view.pills())
        if (pill->isSelected())
            selected += pill->text();
    return selected;
}

}  // namespace

TEST(ContentView, SearchSwitchesToGridAndFiltersByNameInCatalogOrder)
{
    BrowserFixture f;
    auto view = f.makeContentView();
    EXPECT_TRUE(view->showingFavorites());
    EXPECT_EQ(selectedPill(*view), "Favorites");

    QTest::keyClicks(view->searchField()->lineEdit(), "json");
    EXPECT_FALSE(view->showingFavorites());
    EXPECT_EQ(selectedPill(*view), "All");
    EXPECT_EQ(cardNames(view->visibleGridCards()),
              QStringList({"JSON Formatter", "JSON Diff", "YAML ↔ JSON", "CSV ↔ JSON"}));

    view->pills()[3 + 1]->click();  // Favorites, All, Text, Math, Images
    EXPECT_EQ(selectedPill(*view), "Images");
    EXPECT_TRUE(view->visibleGridCards().isEmpty());
    EXPECT_TRUE(view->showsNoToolsFound());

    ASSERT_TRUE(view->searchField()->clearButton()->isVisible());
    view->searchField()->clearButton()->click();
    EXPECT_FALSE(view->searchField()->clearButton()->isVisible());
    EXPECT_EQ(view->visibleGridCards().size(), 8);
    EXPECT_FALSE(view->showingFavorites());  // emptying the search does not switch back

    // The search text stays when the favourites come back; the next keystroke leaves them again.
    QTest::keyClicks(view->searchField()->lineEdit(), " ");
    view->pills()[0]->click();
    EXPECT_TRUE(view->showingFavorites());
    EXPECT_EQ(view->searchText(), " ");
    QTest::keyClicks(view->searchField()->lineEdit(), "c");
    EXPECT_FALSE(view->showingFavorites());
}

TEST(ContentView, OneSpaceMatchesEveryNameWithASpace)
{
    BrowserFixture f;
    auto view = f.makeContentView();
    view->setSearchText(" ");
    int expected = 0;
    for (const Tool& tool : Tool::allTools())
        expected += tool.name.contains(' ');
    EXPECT_EQ(view->visibleGridCards().size(), expected);
}

TEST(ContentView, CardOpensToolAndBackReturnsToTheGrid)
{
    BrowserFixture f;
    auto view = f.makeContentView();
    view->pills()[1]->click();
    ToolCardView* timer = nullptr;
    for (ToolCardView* card : view->visibleGridCards())
        if (card->tool().name == "Timer")
            timer = card;
    ASSERT_NE(timer, nullptr);
    QTest::mouseClick(timer, Qt::LeftButton, {}, timer->cardRect().center());
    ASSERT_TRUE(view->activeTool().has_value());
    EXPECT_EQ(view->activeTool()->name, "Timer");
    ASSERT_NE(view->toolScreen(), nullptr);
    EXPECT_FALSE(view->homeView()->isVisible());

    auto* header = view->toolScreen()->findChild<ToolHeader*>();
    ASSERT_NE(header, nullptr);
    header->backButton()->click();
    EXPECT_FALSE(view->activeTool().has_value());
    EXPECT_TRUE(view->homeView()->isVisible());
    EXPECT_FALSE(view->showingFavorites());
}

TEST(ContentView, TheSlideRunsOverScreensAlreadyInPlaceAndLeavesNothingBehind)
{
    BrowserFixture f;
    ContentView::setAnimationsEnabled(true);
    auto view = f.makeContentView();
    view->activateWindow();
    ASSERT_TRUE(testing_support::waitUntil([&] { return view->isActiveWindow(); }));
    const auto tools = Tool::allTools();
    const auto named = [&](const QString& name) {
        return *std::find_if(tools.begin(), tools.end(), [&](const Tool& t) { return t.name == name; });
    };
    const auto slides = [&] { return view->findChildren<ScreenTransition*>(); };

    view->setActiveTool(named("Word Counter"));
    ASSERT_EQ(slides().size(), 1);
    // While the slide runs, the real screen already has its place and the keyboard, and the browser is gone.
    EXPECT_EQ(view->toolScreen()->geometry(), view->rect());
    EXPECT_TRUE(view->toolScreen()->isVisible());
    EXPECT_FALSE(view->homeView()->isVisible());
    EXPECT_TRUE(view->toolScreen()->isAncestorOf(view->window()->focusWidget()));
    EXPECT_TRUE(testing_support::waitUntil([&] { return slides().isEmpty(); }));

    // Going back, and opening again before that slide ends, replaces the slide rather than stacking one.
    QTest::qWait(Style::springDurationMs + 100);
    view->setActiveTool(std::nullopt);
    EXPECT_TRUE(view->homeView()->isVisible());
    view->setActiveTool(named("Timer"));
    view->setActiveTool(std::nullopt);
    EXPECT_EQ(slides().size(), 1);
    EXPECT_TRUE(testing_support::waitUntil([&] { return slides().isEmpty(); }));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(view->homeView()->isVisible());
    EXPECT_EQ(view->toolScreen(), nullptr);
    EXPECT_TRUE(view->findChildren<ToolHeader*>().isEmpty());

    // Typing during the slide goes to the screen and uncovers it at once; so does a press, which reaches
    // the real screen under the slide.
    view->setActiveTool(named("Slugify"));
    ASSERT_EQ(slides().size(), 1);
    QTest::keyClick(view->window()->focusWidget(), Qt::Key_A);
    EXPECT_TRUE(slides().isEmpty() || !slides().first()->isVisible());
    ASSERT_TRUE(testing_support::waitUntil([&] { return slides().isEmpty(); }));
    view->setActiveTool(std::nullopt);
    ASSERT_EQ(slides().size(), 1);
    QTest::mouseClick(view->homeView(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(slides().isEmpty() || !slides().first()->isVisible());
    EXPECT_TRUE(view->homeView()->isVisible());
    ContentView::setAnimationsEnabled(false);
}

TEST(ContentView, BackAfterAThemeChangeSlidesToTheBrowserInTheNewTheme)
{
    // The browser's picture drawn while a tool is open must not outlive a change of what it shows.
    BrowserFixture f;
    ContentView::setAnimationsEnabled(true);
    auto view = f.makeContentView();
    view->setPalette(Palette::light().toQPalette());
    QTest::qWait(20);
    const auto tools = Tool::allTools();
    view->setActiveTool(*std::find_if(tools.begin(), tools.end(), [](const Tool& t) { return t.name == "Timer"; }));
    // The slide to the tool ends (and goes) before the theme changes.
    ASSERT_TRUE(testing_support::waitUntil([&] { return !view->findChild<ScreenTransition*>(); }));
    view->setPalette(Palette::dark().toQPalette());
    view->setActiveTool(std::nullopt);
    auto* slide = view->findChild<ScreenTransition*>();
    ASSERT_NE(slide, nullptr);
    slide->animation()->pause();
    slide->animation()->setCurrentTime(Style::springDurationMs - 1);
    const QImage frame = slide->grab().toImage();
    slide->animation()->setCurrentTime(Style::springDurationMs);
    QTest::qWait(50);

    // Inside the first card, clear of its text: the slide's last frame shows what the browser shows.
    ToolCardView* card = nullptr;
    for (ToolCardView* candidate : view->findChildren<ToolCardView*>())
        if (candidate->isVisible() && (!card || candidate->mapTo(view.get(), QPoint()).x() < card->mapTo(view.get(), QPoint()).x()))
            card = candidate;
    ASSERT_NE(card, nullptr);
    const QPoint spot = card->mapTo(view.get(), QPoint(card->width() / 2, card->height() - 6));
    const QImage shown = view->grab().toImage();
    const qreal ratio = frame.devicePixelRatio();
    const QColor slid = frame.pixelColor(spot * ratio);
    const QColor real = shown.pixelColor(spot * shown.devicePixelRatio());
    EXPECT_LT(std::abs(slid.lightness() - real.lightness()), 12) << slid.name().toStdString() << " " << real.name().toStdString();
    ContentView::setAnimationsEnabled(false);
}

TEST(ContentView, AnOpenedTextToolHasItsEditorReadyForTyping)
{
    // Screens that focus their editor while being shown must keep it: the browser only hands the keyboard
    // to a screen's first control when the screen took none itself.
    BrowserFixture f;
    auto view = f.makeContentView();
    view->activateWindow();
    for (const QString name : {"Line Numbers", "Sort Lines", "Word Counter", "Slugify"}) {
        SCOPED_TRACE(name.toStdString());
        const auto tools = Tool::allTools();
        const auto tool = std::find_if(tools.begin(), tools.end(), [&](const Tool& t) { return t.name == name; });
        ASSERT_NE(tool, tools.end());
        view->setActiveTool(*tool);
        QTest::qWait(20);
        ASSERT_NE(view->toolScreen(), nullptr);
        QWidget* focused = view->window()->focusWidget();
        EXPECT_TRUE(qobject_cast<TextView*>(focused) && view->toolScreen()->isAncestorOf(focused))
            << (focused ? focused->metaObject()->className() : "nothing");
    }
}

TEST(ContentView, AScreenWithoutAnEditorOpensWithNoControlMarkedAndTabReachesBackFirst)
{
    // A click on a card must not leave a focus mark (the underline of "Back") on a control the user never
    // went to; the keyboard still starts at the screen, so the first Tab lands on Back.
    BrowserFixture f;
    auto view = f.makeContentView();
    view->activateWindow();
    for (const QString name : {"Color Picker", "Gradient Generator"}) {
        SCOPED_TRACE(name.toStdString());
        view->setActiveTool(*Tool::named(name));
        QTest::qWait(20);
        QWidget* screen = view->toolScreen();
        ASSERT_NE(screen, nullptr);
        QWidget* focused = view->window()->focusWidget();
        EXPECT_EQ(focused, screen) << (focused ? focused->metaObject()->className() : "nothing");
        QTest::keyClick(view->window()->focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(view->window()->focusWidget(), screen->findChild<ToolHeader*>()->backButton());
        view->setActiveTool(std::nullopt);
    }
}

TEST(ContentView, RequestsAreTakenClearedAndTheFavouritesWin)
{
    BrowserFixture f;
    // Requests made while the window was closed are acted on when it shows.
    f.appState->setPendingTool(*Tool::named("Slugify"));
    auto view = std::make_unique<ContentView>(*f.appState, *f.settings, [](const Tool& tool, std::function<void()> onBack) {
        return ToolRouter::toolView(tool, std::move(onBack));
    });
    view->show();
    EXPECT_EQ(view->activeTool()->name, "Slugify");
    EXPECT_FALSE(f.appState->pendingTool().has_value());

    // A new request replaces the open tool; opening it again after closing works too.
    f.appState->setPendingTool(*Tool::named("Timer"));
    EXPECT_EQ(view->activeTool()->name, "Timer");
    view->setActiveTool(std::nullopt);
    f.appState->setPendingTool(*Tool::named("Timer"));
    EXPECT_EQ(view->activeTool()->name, "Timer");

    view->selectCategory(ToolCategory::math);
    f.appState->setPendingShowFavorites(true);
    EXPECT_FALSE(view->activeTool().has_value());
    EXPECT_TRUE(view->showingFavorites());
    EXPECT_FALSE(f.appState->pendingShowFavorites());
    EXPECT_EQ(view->selectedCategory(), ToolCategory::math);

    // A browser that is not on screen leaves a request for the one that shows next.
    view->hide();
    f.appState->setPendingTool(*Tool::named("Stopwatch"));
    EXPECT_EQ(f.appState->pendingTool()->name, "Stopwatch");
    EXPECT_FALSE(view->activeTool().has_value());
    view->show();
    EXPECT_EQ(view->activeTool()->name, "Stopwatch");
    EXPECT_FALSE(f.appState->pendingTool().has_value());

    view->hide();
    f.appState->setPendingTool(*Tool::named("Timer"));
    f.appState->setPendingShowFavorites(true);
    EXPECT_TRUE(f.appState->pendingShowFavorites());
    view->show();
    EXPECT_FALSE(view->activeTool().has_value());
    EXPECT_TRUE(view->showingFavorites());
}

TEST(ContentView, DragTipFollowsPageFavouritesAndTheStoredFlag)
{
    BrowserFixture f(QStringList{});
    auto view = f.makeContentView();
    EXPECT_FALSE(view->showFavoriteDragTip());  // no favourites
    f.appState->toggleFavorite(*Tool::named("Timer"));
    EXPECT_TRUE(view->showFavoriteDragTip());
    view->selectCategory(ToolCategory::all);
    EXPECT_FALSE(view->showFavoriteDragTip());
    view->pills()[0]->click();
    EXPECT_TRUE(view->showFavoriteDragTip());

    // Closing without ticking: back at the next visit.
    view->dragTip()->closeButton()->click();
    EXPECT_FALSE(view->showFavoriteDragTip());
    view->selectCategory(ToolCategory::all);
    view->pills()[0]->click();
    EXPECT_TRUE(view->showFavoriteDragTip());

    // Ticking writes at once, keeps the tip up, and keeps it away from the next visit.
    view->dragTip()->checkBox()->click();
    EXPECT_EQ(f.defaults->boolValue("hideFavoriteDragTip"), true);
    EXPECT_TRUE(view->showFavoriteDragTip());
    view->selectCategory(ToolCategory::all);
    view->pills()[0]->click();
    EXPECT_FALSE(view->showFavoriteDragTip());
    view->dragTip()->checkBox()->click();  // unticking writes nothing
    EXPECT_EQ(f.defaults->boolValue("hideFavoriteDragTip"), true);

    // Clearing history brings it back at the next check.
    f.settings->clearAllToolHistory();
    view->updateDragTip();
    EXPECT_TRUE(view->showFavoriteDragTip());

    f.appState->removeFavorite(*Tool::named("Timer"));
    EXPECT_FALSE(view->showFavoriteDragTip());
    EXPECT_TRUE(view->favoritesPage()->showsEmptyState());
}

TEST(ContentView, BannerShowsWhileTheMaximumMessageIsUp)
{
    BrowserFixture f;
    auto view = f.makeContentView();
    EXPECT_EQ(view->banner()->text(), "Maximum 12 favorites reached");
    f.appState->setShowMaxFavoritesMessage(true);
    EXPECT_TRUE(view->banner()->isVisible());
    f.appState->setShowMaxFavoritesMessage(false);
    EXPECT_FALSE(view->banner()->isVisible());
}

// How fast the grid builds is the browser benchmark's figure; here, that "All" builds every card.
TEST(ContentView, TheFullGridShowsEveryTool)
{
    BrowserFixture f;
    auto view = f.makeContentView();
    view->selectCategory(ToolCategory::all);
    QCoreApplication::processEvents();
    view->grab();
    EXPECT_EQ(view->visibleGridCards().size(), 78);
}

// The grid keeps the same margin left and right, and the same whether its page scrolls (every tool) or
// not (a category of three): the cards stay where they are when the category changes. Measured on the
// cards of the first row, at the smallest window, where three columns fit either way.
TEST(ContentView, TheGridKeepsTheSameSideMarginsWhetherOrNotItScrolls)
{
    QApplication::setStyle(new ProgramStyle);
    BrowserFixture f;
    auto view = f.makeContentView();
    view->resize(560, 520);
    struct Row {
        int left = 0;
        int right = 0;
        bool scrolls = false;
    };
    const auto firstRow = [&](ToolCategory category) {
        view->selectCategory(category);
        testing_support::drainEvents();
        const QList<ToolCardView*> cards = view->visibleGridCards();
        Row row;
        if (cards.isEmpty())
            return row;
        for (QWidget* w = cards.first(); w; w = w->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(w)) {
                row.scrolls = area->verticalScrollBar()->maximum() > 0;
                break;
            }
        const auto shown = [&](ToolCardView* card) {
            return QRect(card->mapTo(view.get(), card->cardRect().topLeft()), card->cardRect().size());
        };
        const int top = shown(cards.first()).top();
        int left = view->width(), right = 0;
        for (ToolCardView* card : cards) {
            const QRect r = shown(card);
            if (r.top() == top) {
                left = std::min(left, r.left());
                right = std::max(right, r.right() + 1);
            }
        }
        row.left = left;
        row.right = view->width() - right;
        return row;
    };
    const Row all = firstRow(ToolCategory::all);
    const Row few = firstRow(ToolCategory::random);
    ASSERT_TRUE(all.scrolls);
    ASSERT_FALSE(few.scrolls);
    EXPECT_EQ(few.left, all.left);
    EXPECT_EQ(few.right, all.right);
    EXPECT_NEAR(all.left, CardGrid::sideMargin, 1);
    // Whole pixels left over by the columns are shared out, not all put on one side.
    EXPECT_LE(std::abs(all.left - all.right), 1) << all.left << " left, " << all.right << " right";
}

// No tool's name is cut on its card, at the smallest window, the usual one and any wider one: the
// columns are never narrower than the longest name needs.
TEST(ContentView, EveryToolNameShowsWholeOnItsCardAtEveryWidth)
{
    BrowserFixture f;
    auto view = f.makeContentView();
    view->selectCategory(ToolCategory::all);
    for (int width = 560; width <= 2000; width += 4) {
        view->resize(width, 520);
        QCoreApplication::sendPostedEvents();
        const QList<ToolCardView*> cards = view->visibleGridCards();
        ASSERT_EQ(cards.size(), 78);
        for (const ToolCardView* card : cards)
            ASSERT_EQ(card->shownName().toStdString(), card->tool().name.toStdString()) << "window " << width << " px wide";
    }
}

TEST(Favorites, DraggingOverCardsReordersAtOnce)
{
    const QString A = "Word Counter", B = "Case Converter", C = "JSON Formatter", D = "Color Converter";
    struct Case {
        QString dragged;
        QStringList over;
        QStringList expected;
    };
    const Case cases[] = {
        {A, {C}, {B, C, A, D}},
        {A, {C, D}, {B, C, D, A}},
        {D, {A}, {D, A, B, C}},
        {B, {C}, {A, C, B, D}},
        {B, {B}, {A, B, C, D}},
    };
    for (const Case& c : cases) {
        BrowserFixture f({A, B, C, D});
        FavoritesPage page(*f.appState, {});
        page.setDraggingFavorite(*Tool::named(c.dragged));
        for (const QString& target : c.over)
            page.dropEntered(*Tool::named(target));
        EXPECT_EQ(f.appState->favoriteNames(), c.expected) << c.dragged.toStdString();
        EXPECT_EQ(AppState::storedFavoriteNames(*f.defaults), c.expected);
        page.performDrop();
        EXPECT_FALSE(page.draggingFavorite().has_value());
    }
}

TEST(Favorites, PositionsCountNamesWithoutCardsAndForeignTextIsCopied)
{
    BrowserFixture f({"Word Counter", "No Such Tool", "Case Converter"});
    FavoritesPage page(*f.appState, {});
    EXPECT_EQ(page.cards().size(), 2);
    page.setDraggingFavorite(*Tool::named("Word Counter"));
    page.dropEntered(*Tool::named("Case Converter"));
    EXPECT_EQ(f.appState->favoriteNames(), QStringList({"No Such Tool", "Case Converter", "Word Counter"}));

    // Without a drag of ours, entering a card changes nothing.
    page.setDraggingFavorite(std::nullopt);
    page.dropEntered(*Tool::named("Word Counter"));
    EXPECT_EQ(f.appState->favoriteNames(), QStringList({"No Such Tool", "Case Converter", "Word Counter"}));
    EXPECT_EQ(FavoritesPage::dropActionFor(false), Qt::CopyAction);
    EXPECT_EQ(FavoritesPage::dropActionFor(true), Qt::MoveAction);
}

TEST(Favorites, DraggedCardFadesKeepsItsWidgetAndComesBack)
{
    BrowserFixture f;
    FavoritesPage page(*f.appState, {});
    const Tool tool = *Tool::named("Case Converter");
    ToolCardView* dragged = page.cards().at(1);
    page.setDraggingFavorite(tool);
    EXPECT_TRUE(dragged->isDimmed());
    EXPECT_FALSE(page.cards().at(0)->isDimmed());
    f.appState->moveFavorites({1}, 0);
    EXPECT_EQ(page.cards().first(), dragged);  // the very widget being dragged moves
    EXPECT_TRUE(dragged->isDimmed());
    page.setDraggingFavorite(std::nullopt);
    EXPECT_FALSE(dragged->isDimmed());
}
