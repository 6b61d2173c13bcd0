#include "tools/text/screens/EmojiSearchView.h"

#include "support/ScreenTesting.h"
#include "support/TestSupport.h"
#include "toolkit/CopyFeedback.h"
#include "toolkit/EmojiText.h"
#include "tools/text/screens/EmojiGrid.h"
#include "tools/text/engine/EmojiStore.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <optional>

namespace {

using Content = EmojiSearchView::Content;
using Kind = EmojiGridModel::Kind;

class EmojiSearchTest : public ::testing::Test {
protected:
    std::unique_ptr<EmojiSearchView> open(const QByteArray& json)
    {
        const QString path = dir.filePath(QStringLiteral("emoji%1.json").arg(++files));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(json);
        file.close();
        auto view = std::make_unique<EmojiSearchView>(toolContext(QStringLiteral("Emoji Search")), path);
        view->resize(780, 520);
        EXPECT_EQ(view->content(), Content::loading);
        EXPECT_EQ(view->searchField()->placeholderText(), "Search emoji…");
        view->show();
        QApplication::setActiveWindow(view.get());
        EXPECT_TRUE(testing_support::waitUntil([&] { return view->content() != Content::loading; }));
        return view;
    }

    // The grid's rows as text: headers in brackets, cells by name.
    static QStringList rows(const EmojiSearchView& view)
    {
        QStringList result;
        const EmojiGridModel* model = view.grid()->gridModel();
        for (int i = 0; i < model->rowCount(); ++i) {
            const EmojiGridModel::Row& row = model->row(i);
            if (row.kind == Kind::header)
                result << "[" + row.title + "]";
            else if (row.kind == Kind::cell)
                result << row.item->name;
        }
        return result;
    }

    static QStringList pillTitles(const EmojiSearchView& view)
    {
        QStringList titles;
        for (const EmojiCategoryPill* pill : view.pills())
            titles << pill->text();
        return titles;
    }

    QTemporaryDir dir;
    int files = 0;
    MemoryClipboard clipboard;
};

const QByteArray sample = R"([
{"codes":"1F600","char":"😀","name":"grinning face","group":"Smileys & Emotion","subgroup":"face-smiling"},
{"codes":"1F63A","char":"😺","name":"grinning cat","group":"Smileys & Emotion","subgroup":"cat-face"},
{"codes":"1F3FB","char":"🏻","name":"light skin tone","group":"Component","subgroup":"skin-tone"},
{"codes":"1F436","char":"🐶","name":"dog face","group":"Animals & Nature","subgroup":"animal-mammal"},
{"codes":"1F408","char":"🐈","name":"cat","group":"Animals & Nature","subgroup":"animal-mammal"},
{"codes":"1F3C1","char":"🏁","name":"chequered flag","group":"Flags","subgroup":"flag"}
])";

TEST_F(EmojiSearchTest, BrowsesSectionsAndNarrowsByQueryAndPill)
{
    auto view = open(sample);
    ASSERT_EQ(view->content(), Content::grid);
    EXPECT_TRUE(view->searchField()->hasFocus());
    EXPECT_EQ(view->searchField()->placeholderText(), "Search 5 emoji…");  // components left out
    EXPECT_EQ(pillTitles(*view), QStringList({"All", "Smileys", "Animals", "Flags"}));
    EXPECT_TRUE(view->pills().first()->isSelected());
    EXPECT_EQ(rows(*view), QStringList({"[Smileys & Emotion]", "grinning face", "grinning cat", "[Animals & Nature]",
                                        "dog face", "cat", "[Flags]", "chequered flag"}));
    EXPECT_FALSE(view->clearSearchButton()->isVisible());

    QTest::keyClicks(view->searchField(), "CAT");
    EXPECT_EQ(rows(*view), QStringList({"[2 emoji]", "grinning cat", "cat"}));
    EXPECT_TRUE(view->clearSearchButton()->isVisible());

    view->pills()[2]->click();
    EXPECT_EQ(view->selectedGroup(), "Animals & Nature");
    EXPECT_TRUE(view->pills()[2]->isSelected());
    EXPECT_FALSE(view->pills()[0]->isSelected());
    EXPECT_EQ(rows(*view), QStringList({"[1 emoji]", "cat"}));

    view->clearSearchButton()->click();
    EXPECT_EQ(view->query(), "");
    EXPECT_FALSE(view->clearSearchButton()->isVisible());
    EXPECT_EQ(rows(*view), QStringList({"[2 emoji]", "dog face", "cat"}));  // a pill alone never finds nothing

    view->pills()[0]->click();
    EXPECT_EQ(rows(*view).first(), "[Smileys & Emotion]");
}

TEST_F(EmojiSearchTest, NoMatchShowsTheQueryAsTyped)
{
    auto view = open(sample);
    for (const int pill : {0, 3}) {
        view->pills()[pill]->click();
        view->setQuery("zebra ");
        EXPECT_EQ(view->content(), Content::noResults);
        EXPECT_EQ(view->noResultsLabel()->text(), "No emoji found for \"zebra \"");
        view->setQuery("");
        EXPECT_EQ(view->content(), Content::grid);
    }
    // Markup in the query is shown as the characters typed.
    view->setQuery("<b>x</b>");
    EXPECT_EQ(view->noResultsLabel()->textFormat(), Qt::PlainText);
    EXPECT_EQ(view->noResultsLabel()->text(), "No emoji found for \"<b>x</b>\"");

    // A message that wraps shows every line whole, inside the page.
    view->setQuery(QStringLiteral("wheelchair facing right ").repeated(5));
    QLabel* message = view->noResultsLabel();
    ASSERT_TRUE(testing_support::waitUntil([&] { return message->isVisible(); }));
    testing_support::drainEvents();
    const int needed = message->heightForWidth(message->width());
    EXPECT_GT(needed, message->fontMetrics().height()) << "the query is meant to wrap";
    EXPECT_GE(message->height(), needed);
    EXPECT_TRUE(message->parentWidget()->rect().contains(message->geometry()));
}

TEST_F(EmojiSearchTest, UnreadableListShowsTheErrorWhateverIsTyped)
{
    auto view = open(R"([{"codes":"1F600","char":"😀","name":"grinning face","group":"Smileys & Emotion"}])");
    EXPECT_EQ(view->content(), Content::error);
    EXPECT_EQ(pillTitles(*view), QStringList({"All"}));
    EXPECT_EQ(view->searchField()->placeholderText(), "Search emoji…");
    QTest::keyClicks(view->searchField(), "face");
    EXPECT_EQ(view->content(), Content::error);
}

TEST_F(EmojiSearchTest, EmptyListShowsAnEmptyGrid)
{
    auto view = open("[]");
    EXPECT_EQ(view->content(), Content::grid);
    EXPECT_TRUE(rows(*view).isEmpty());
    EXPECT_EQ(pillTitles(*view), QStringList({"All"}));
    EXPECT_EQ(view->searchField()->placeholderText(), "Search 0 emoji…");
}

TEST_F(EmojiSearchTest, ClickingACellCopiesItsEmojiForAMoment)
{
    auto view = open(sample);
    EmojiGridView* grid = view->grid();
    testing_support::drainEvents(20);
    const QModelIndex cat = grid->gridModel()->index(5);  // "cat", in the second section
    ASSERT_EQ(grid->gridModel()->row(5).item->name, "cat");
    const QRect rect = grid->visualRect(cat);
    ASSERT_TRUE(grid->viewport()->rect().contains(rect.center()));
    EXPECT_EQ(cat.data(Qt::ToolTipRole).toString(), "cat");
    EXPECT_EQ(cat.data(Qt::AccessibleTextRole).toString(), "cat");

    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, rect.center());
    EXPECT_EQ(clipboard.board.string(), "🐈");
    EXPECT_EQ(view->copiedChar(), "🐈");
    EXPECT_EQ(grid->copiedCharacter(), "🐈");
    EXPECT_TRUE(view->badge()->isVisible());
    EXPECT_EQ(view->badge()->character(), "🐈");

    // A second copy within the 1.5 s: the first copy's reset ends both (a timer of its length started
    // between the copies fires after that reset, before the other).
    std::optional<QString> copiedAfterFirstReset;
    QTimer::singleShot(CopyFeedback::resetMs, view.get(), [&] { copiedAfterFirstReset = view->copiedChar(); });
    view->copyEmoji("🐶");
    EXPECT_EQ(view->copiedChar(), "🐶");
    EXPECT_TRUE(testing_support::waitUntil([&] { return copiedAfterFirstReset.has_value(); }));
    EXPECT_EQ(copiedAfterFirstReset, QString());
    EXPECT_TRUE(testing_support::waitUntil([&] { return view->copiedChar().isEmpty(); }));
    EXPECT_EQ(grid->copiedCharacter(), "");
    EXPECT_TRUE(testing_support::waitUntil([&] { return !view->badge()->isVisible(); }));
}

TEST_F(EmojiSearchTest, KeyboardReachesAndCopiesCells)
{
    auto view = open(sample);
    EmojiGridView* grid = view->grid();
    // Tab walks from the search field through the pills to the grid.
    ASSERT_TRUE(view->searchField()->hasFocus());
    QTest::keyClick(view->searchField(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), view->pills().first());
    for (int i = 0; i < view->pills().size(); ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), grid);
    testing_support::drainEvents(20);
    // The first cell, never a header, becomes current.
    ASSERT_TRUE(grid->currentIndex().isValid());
    EXPECT_EQ(grid->gridModel()->row(grid->currentIndex().row()).kind, Kind::cell);
    QTest::keyClick(grid, Qt::Key_Right);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(clipboard.board.string(), "😺");
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_Space);
    EXPECT_EQ(grid->gridModel()->row(grid->currentIndex().row()).kind, Kind::cell);
    EXPECT_NE(clipboard.board.string(), "😺");

    view->pills()[1]->setFocus(Qt::TabFocusReason);
    QTest::keyClick(view->pills()[1], Qt::Key_Space);
    EXPECT_EQ(view->selectedGroup(), "Smileys & Emotion");
    EXPECT_EQ(view->pills()[1]->accessibleName(), "Smileys");
}

TEST_F(EmojiSearchTest, TheBundledListLoads)
{
    EmojiSearchView view(toolContext(QStringLiteral("Emoji Search"), [] {}));
    view.resize(780, 520);
    view.show();
    ASSERT_TRUE(testing_support::waitUntil([&] { return view.content() == Content::grid; }));
    EXPECT_EQ(view.searchField()->placeholderText(),
              QStringLiteral("Search %1 emoji…").arg(view.store()->items().size()));
    EXPECT_EQ(view.pills().size(), view.store()->groups().size() + 1);
    EXPECT_EQ(view.pills()[1]->text(), "Smileys");
    view.setQuery("grinning face");
    EXPECT_EQ(rows(view).mid(0, 2), QStringList({"[4 emoji]", "grinning face"}));
}


// Every emoji of the list that carries a variation selector 16 (🏳️‍🌈, ❤️, 1️⃣) is drawn in the grid as
// one picture, all of it from the colour emoji font.
TEST(EmojiGridDrawing, EmojiWithAVariationSelectorAreDrawnWhole)
{
    EmojiStore store;
    store.load();
    ASSERT_TRUE(store.isLoaded());
    const QFont font = emojiFont(26);
    int checked = 0;
    for (const EmojiItem& item : store.items()) {
        if (!item.character.contains(QChar(0xFE0F)))
            continue;
        SCOPED_TRACE(item.name.toStdString());
        const std::unique_ptr<QTextLayout> layout = layoutWithEmoji(font, 0, item.character);
        int inked = 0;
        for (const QGlyphRun& run : layout->glyphRuns()) {
            if (run.glyphIndexes().isEmpty())
                continue;
            EXPECT_EQ(run.rawFont().familyName(), font.family());
            for (const quint32 glyph : run.glyphIndexes())
                inked += run.rawFont().boundingRect(glyph).isEmpty() ? 0 : 1;
        }
        EXPECT_EQ(inked, 1);
        ++checked;
    }
    EXPECT_GT(checked, 100);
}

// A cell whose paint comes late: what a busy machine does to every cell.
class SlowCellDelegate : public EmojiCellDelegate {
public:
    using EmojiCellDelegate::EmojiCellDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QElapsedTimer held;
        held.start();
        while (held.nsecsElapsed() < 300'000) {
        }
        EmojiCellDelegate::paint(painter, option, index);
    }
};

// Whether the cell of `index` shows its emoji: something is drawn where the emoji goes, above the name.
bool showsItsEmoji(const EmojiGridView& grid, const QImage& shot, const QModelIndex& index)
{
    const QRect cell = grid.visualRect(index);
    const QColor background = shot.pixelColor(cell.topLeft() + QPoint(1, 1));
    for (int y = cell.top() + 10; y < cell.top() + 32; ++y)
        for (int x = cell.center().x() - 12; x < cell.center().x() + 12; ++x)
            if (shot.rect().contains(x, y) && shot.pixelColor(x, y) != background)
                return true;
    return false;
}

// On a large window or a busy machine, painting the cells that already have their picture may use up
// the time a paint has for new pictures; the cells further down still get theirs in the paints that
// follow, all of them, and keep them.
TEST_F(EmojiSearchTest, EveryCellInViewOfALargeWindowShowsItsEmoji)
{
    EmojiSearchView view(toolContext(QStringLiteral("Emoji Search"), [] {}));
    view.grid()->setItemDelegate(new SlowCellDelegate(view.grid()));
    view.resize(1000, 700);
    view.show();
    ASSERT_TRUE(testing_support::waitUntil([&] { return view.content() == Content::grid; }));
    EmojiGridView& grid = *view.grid();
    const auto cellsWithoutEmoji = [&] {
        QCoreApplication::processEvents();
        const QImage shot = grid.viewport()->grab().toImage();
        QStringList missing;
        for (int row = 0; row < grid.gridModel()->rowCount(); ++row) {
            const QModelIndex index = grid.gridModel()->index(row);
            const QRect cell = grid.visualRect(index);
            if (grid.gridModel()->row(row).kind != Kind::cell || cell.top() < 0 || cell.bottom() > shot.height())
                continue;
            if (!showsItsEmoji(grid, shot, index))
                missing << grid.gridModel()->row(row).item->name;
        }
        return missing;
    };
    // Looked at each time the paints have caught up.
    EXPECT_TRUE(testing_support::waitUntil([&] { return !grid.picturesPending() && cellsWithoutEmoji().isEmpty(); }))
        << cellsWithoutEmoji().join(u", ").toStdString();
}

// Counts the paints a widget gets.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) : QObject(widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// What the grid's viewport shows on the screen: the window's pixels as they stand, not a new paint.
QImage onScreen(const EmojiGridView& grid)
{
    QWidget* window = grid.window();
    const QRect area(grid.viewport()->mapTo(window, QPoint()), grid.viewport()->size());
    return window->screen()
        ->grabWindow(window->winId(), area.x(), area.y(), area.width(), area.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The smallest rectangle holding every pixel in which the two pictures differ; empty when they are the same.
QRect differingArea(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return a.rect() | b.rect();
    QRect area;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                area |= QRect(x, y, 1, 1);
    return area;
}

// One notch of the mouse wheel at a time, each answered by the window's next frame before anything else
// queued runs: the wheel turns on while cells whose picture that frame put off still wait for it.
void turnWheel(EmojiGridView& grid, int notches)
{
    PaintCounter counter(grid.viewport());
    for (int i = 0; i < std::abs(notches); ++i) {
        const int before = counter.paints;
        const int value = grid.verticalScrollBar()->value();
        const QPoint at = grid.viewport()->rect().center();
        QWheelEvent wheel(at, grid.viewport()->mapToGlobal(at), QPoint(), QPoint(0, notches > 0 ? -120 : 120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(grid.viewport(), &wheel);
        ASSERT_NE(grid.verticalScrollBar()->value(), value);
        QCoreApplication::sendPostedEvents(grid.window(), QEvent::UpdateRequest);
        ASSERT_GT(counter.paints, before) << "no frame followed the wheel";
    }
}

// However the grid got to where it stands, once the cells it put off are drawn the screen shows what a
// new grid scrolled there paints: every cell with its emoji and one header at the top, wherever the
// scrolling stopped.
TEST_F(EmojiSearchTest, AScrolledGridShowsWhatAFreshPaintShows)
{
    for (const QSize size : {QSize(780, 520), QSize(1280, 760)}) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height()).toStdString());
        const auto openAt = [&](EmojiSearchView& view) {
            view.resize(size);
            view.show();
            ASSERT_TRUE(testing_support::waitUntil([&] { return view.content() == Content::grid; }));
        };
        EmojiSearchView view(toolContext(QStringLiteral("Emoji Search"), [] {}));
        EmojiGridView& grid = *view.grid();
        PaintCounter painted(grid.viewport());
        ASSERT_NO_FATAL_FAILURE(openAt(view));
        EmojiSearchView fresh(toolContext(QStringLiteral("Emoji Search"), [] {}));
        EmojiGridView& freshGrid = *fresh.grid();
        ASSERT_NO_FATAL_FAILURE(openAt(fresh));
        ASSERT_TRUE(testing_support::waitUntil([&] { return painted.paints > 0 && !grid.picturesPending(); }));
        ASSERT_TRUE(testing_support::waitUntil(
            [&] { return freshGrid.verticalScrollBar()->maximum() == grid.verticalScrollBar()->maximum(); }));

        const auto matchesAFreshPaint = [&](const char* step) {
            SCOPED_TRACE(step);
            ASSERT_TRUE(testing_support::waitUntil([&] { return !grid.picturesPending(); }));
            freshGrid.verticalScrollBar()->setValue(grid.verticalScrollBar()->value());
            QImage expected;
            // Drawn until a paint has every picture it needs.
            ASSERT_TRUE(testing_support::waitUntil([&] {
                expected = freshGrid.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
                return !freshGrid.picturesPending();
            }));
            const QRect differing = differingArea(onScreen(grid), expected);
            EXPECT_TRUE(differing.isEmpty())
                << "scrolled " << grid.verticalScrollBar()->value() << " px, the screen differs from a fresh paint in "
                << differing.width() << " x " << differing.height() << " at (" << differing.x() << ", "
                << differing.y() << ")";
        };
        ASSERT_NO_FATAL_FAILURE(turnWheel(grid, 12));
        matchesAFreshPaint("12 notches down");
        ASSERT_NO_FATAL_FAILURE(turnWheel(grid, -4));
        matchesAFreshPaint("4 notches up");
        while (grid.verticalScrollBar()->value() > 0)
            ASSERT_NO_FATAL_FAILURE(turnWheel(grid, -1));
        matchesAFreshPaint("back at the top");
    }
}

// A name too long for two lines under its emoji ends in "…" on the second; shorter ones show whole.
TEST(EmojiGridDrawing, ANameLongerThanTwoLinesEndsInAnEllipsis)
{
    const QString longName = QStringLiteral("man in motorized wheelchair facing right: medium-light skin tone");
    const QStringList lines = EmojiCellDelegate::shownNameLines(longName);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[1].endsWith(u'…')) << lines[1].toStdString();
    EXPECT_TRUE(longName.startsWith(lines[0] + lines[1].chopped(1))) << lines.join(u'|').toStdString();
    const QFontMetricsF metrics(EmojiCellDelegate::nameFont());
    for (const QString& line : lines)
        EXPECT_LE(metrics.horizontalAdvance(line.trimmed()), EmojiGridView::cellWidth);

    EXPECT_EQ(EmojiCellDelegate::shownNameLines(QStringLiteral("cat")), QStringList{"cat"});
    const QStringList two = EmojiCellDelegate::shownNameLines(QStringLiteral("smiling face with heart-eyes"));
    EXPECT_EQ(two.size(), 2);
    EXPECT_EQ(two.join(QString()), QStringLiteral("smiling face with heart-eyes"));
}

}  // namespace
