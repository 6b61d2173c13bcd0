#include "EveryToolScreen.h"

#include "theme/Style.h"
#include "toolkit/ElidedLabel.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpression>
#include <QStyleOptionFrame>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextDocument>

#include <algorithm>
#include <functional>
#include <tuple>
#include <utility>

namespace {

constexpr QSize smallest(560, 440);
constexpr QSize usual(780, 520);

// Where every shown widget of `screen` is.
QList<QRect> geometries(QWidget* screen)
{
    QList<QRect> found;
    for (QWidget* widget : screen->findChildren<QWidget*>())
        if (widget->isVisible())
            found << QRect(widget->mapTo(screen, QPoint()), widget->size());
    return found;
}

// The tool's screen at `size`, laid out: some screens build long lists a little at a time, so this waits
// until nothing moves any more.
std::unique_ptr<QWidget> openAt(StillWorld& world, const Tool& tool, QSize size)
{
    std::unique_ptr<QWidget> screen = world.open(tool);
    screen->resize(size);
    QList<QRect> last;
    testing_support::waitUntil([&] {
        testing_support::drainEvents(50);
        return std::exchange(last, geometries(screen.get())) == last;
    });
    return screen;
}

// The theme the program runs in, for as long as it lives.
class Theme {
public:
    explicit Theme(bool dark) : m_previous(QApplication::palette())
    {
        QApplication::setPalette(Palette::forTheme(dark).toQPalette());
    }
    ~Theme() { QApplication::setPalette(m_previous); }

private:
    QPalette m_previous;
};

QString describe(const QWidget* widget)
{
    QString name = widget->accessibleName();
    if (const auto* label = qobject_cast<const QLabel*>(widget); label && name.isEmpty())
        name = label->text();
    return QString::fromLatin1(widget->metaObject()->className()) + QStringLiteral(" \"") + name.left(60) + u'"';
}

// The widgets a layout of `parent` places, through nested layouts.
QList<QWidget*> laidOut(QLayout* layout)
{
    QList<QWidget*> widgets;
    for (int i = 0; layout && i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (QWidget* widget = item->widget())
            widgets << widget;
        else if (QLayout* inner = item->layout())
            widgets << laidOut(inner);
    }
    return widgets;
}

// The least size the layout owes a widget, as the layout itself works it out.
QSize owedMinimum(const QWidget* widget)
{
    const QSizePolicy policy = widget->sizePolicy();
    const QSize hint = widget->sizeHint();
    const QSize minimumHint = widget->minimumSizeHint();
    QSize owed(0, 0);
    if (policy.horizontalPolicy() != QSizePolicy::Ignored)
        owed.setWidth(policy.horizontalPolicy() & QSizePolicy::ShrinkFlag ? minimumHint.width()
                                                                           : qMax(hint.width(), minimumHint.width()));
    if (policy.verticalPolicy() != QSizePolicy::Ignored)
        owed.setHeight(policy.verticalPolicy() & QSizePolicy::ShrinkFlag ? minimumHint.height()
                                                                         : qMax(hint.height(), minimumHint.height()));
    owed = owed.boundedTo(widget->maximumSize());
    if (widget->minimumWidth() > 0)
        owed.setWidth(widget->minimumWidth());
    if (widget->minimumHeight() > 0)
        owed.setHeight(widget->minimumHeight());
    return owed.expandedTo(QSize(0, 0));
}

// Whether `widget` lies in the content of a vertically scrolling area.
bool isInScrollingColumn(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (const auto* area = qobject_cast<const QScrollArea*>(w))
            return area->widgetResizable() && area->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
    return false;
}

// What is wrong with how `screen` is laid out: a widget smaller than its layout owes it, a label whose
// text does not fit, two widgets of one layout on top of each other.
QStringList layoutFaults(QWidget* screen)
{
    QStringList faults;
    std::function<void(QWidget*)> walk = [&](QWidget* parent) {
        const QList<QWidget*> placed = laidOut(parent->layout());
        QList<QWidget*> shown;
        for (QWidget* widget : placed)
            if (widget->isVisible() && widget->parentWidget() == parent)
                shown << widget;
        // A pixel may go where nested layouts round their shares differently; more is a widget cut.
        constexpr int rounding = 2;
        for (QWidget* widget : shown) {
            // A button's own minimum keeps a margin around its text; what matters, that the text shows
            // whole, is looked at below.
            if (qobject_cast<QAbstractButton*>(widget))
                continue;
            const QSize owed = owedMinimum(widget);
            if (widget->width() + rounding < owed.width() || widget->height() + rounding < owed.height())
                faults << QStringLiteral("%1 squashed to %2×%3 (needs %4×%5)")
                              .arg(describe(widget))
                              .arg(widget->width())
                              .arg(widget->height())
                              .arg(owed.width())
                              .arg(owed.height());
        }
        // A column that scrolls can grow: nothing in it needs to be shorter than it asks to be.
        if (isInScrollingColumn(parent)) {
            for (QWidget* widget : shown) {
                // An editor or a list scrolls what it holds itself.
                if (qobject_cast<QAbstractScrollArea*>(widget) || widget->findChild<QAbstractScrollArea*>() ||
                    widget->sizePolicy().verticalPolicy() == QSizePolicy::Ignored)
                    continue;
                const int asked = widget->hasHeightForWidth() ? widget->heightForWidth(widget->width()) : widget->sizeHint().height();
                if (widget->height() + rounding < qMin(asked, widget->maximumHeight()))
                    faults << QStringLiteral("%1 squashed to %2 px high in a scrolling column (asks for %3)")
                                  .arg(describe(widget))
                                  .arg(widget->height())
                                  .arg(asked);
            }
        }
        for (qsizetype i = 0; i < shown.size(); ++i)
            for (qsizetype j = i + 1; j < shown.size(); ++j) {
                const QRect overlap = shown[i]->geometry() & shown[j]->geometry();
                if (overlap.width() > 1 && overlap.height() > 1)
                    faults << describe(shown[i]) + QStringLiteral(" overlaps ") + describe(shown[j]);
            }
        for (QObject* child : parent->children())
            if (auto* widget = qobject_cast<QWidget*>(child); widget && widget->isVisible() && !widget->isWindow())
                walk(widget);
    };
    walk(screen);
    for (QLabel* label : screen->findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty() || !label->pixmap().isNull() ||
            qobject_cast<ElidedLabel*>(label) || label->textFormat() == Qt::RichText ||
            (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text())))
            continue;
        const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
        if (label->wordWrap()) {
            if (label->heightForWidth(label->width()) > label->height())
                faults << describe(label) + QStringLiteral(" is cut off below");
            continue;
        }
        const QFontMetrics metrics(label->font());
        for (const QString& line : label->text().split(u'\n'))
            if (metrics.horizontalAdvance(line) > room.width() + 1)
                faults << QStringLiteral("%1 is cut off: %2 px of text in %3 px")
                              .arg(describe(label))
                              .arg(metrics.horizontalAdvance(line))
                              .arg(room.width());
    }
    for (QAbstractButton* button : screen->findChildren<QAbstractButton*>()) {
        const QString text = QString(button->text()).remove(QRegularExpression(QStringLiteral("&(?!&)")));
        if (!button->isVisible() || text.isEmpty())
            continue;
        const int needed = QFontMetrics(button->font()).horizontalAdvance(text) + (button->icon().isNull() ? 0 : button->iconSize().width());
        if (needed > button->width())
            faults << QStringLiteral("%1 is cut off: %2 px of text in %3 px").arg(describe(button)).arg(needed).arg(button->width());
    }
    return faults;
}

}  // namespace

// At the smallest size the window allows, every screen still shows every control and text whole: what
// does not fit scrolls, nothing is squashed, cut off or drawn over its neighbour.
TEST(EveryToolScreen, NothingIsSquashedOrCutAtTheSmallestSize)
{
    for (const Tool& tool : Tool::allTools()) {
        SCOPED_TRACE(tool.name.toStdString());
        StillWorld world;
        std::unique_ptr<QWidget> screen = openAt(world, tool, smallest);
        for (const QString& fault : layoutFaults(screen.get()))
            ADD_FAILURE() << fault.toStdString();
    }
}

// Scrolling content keeps the same margin on the right as on the left, whether or not there is
// anything to scroll: a scroll bar takes no room of its own.
TEST(EveryToolScreen, ScrollingContentKeepsEqualMarginsLeftAndRight)
{
    for (const QSize size : {smallest, usual}) {
        for (const Tool& tool : Tool::allTools()) {
            SCOPED_TRACE(tool.name.toStdString() + " at " + std::to_string(size.width()));
            StillWorld world;
            std::unique_ptr<QWidget> screen = openAt(world, tool, size);
            for (QAbstractScrollArea* area : screen->findChildren<QAbstractScrollArea*>()) {
                // Only what scrolls up and down: a strip that scrolls sideways has no bar to place.
                if (!area->isVisible() || area->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff ||
                    area->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff)
                    continue;
                SCOPED_TRACE(describe(area).toStdString());
                const QRect inner = area->contentsRect();
                const QRect viewport = area->viewport()->geometry();
                EXPECT_EQ(viewport.left() - inner.left(), inner.right() - viewport.right());
                const auto* scroll = qobject_cast<QScrollArea*>(area);
                if (!scroll || !scroll->widget() || !scroll->widget()->layout())
                    continue;
                const QRect column = scroll->widget()->layout()->contentsRect();
                if (!column.isValid())
                    continue;  // built later, as the list is scrolled to
                const QPoint topLeft = scroll->widget()->mapTo(area, column.topLeft());
                const QPoint bottomRight = scroll->widget()->mapTo(area, column.bottomRight());
                EXPECT_EQ(topLeft.x() - inner.left(), inner.right() - bottomRight.x());
            }
        }
    }
}

// Every single-line field of every screen that draws its own frame is drawn alike, in both themes:
// the text background inside a rounded rim that shows against the window.
TEST(EveryToolScreen, EveryFramedFieldHasTheProgramsFieldLook)
{
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        const Theme theme(dark);
        const Palette& palette = Palette::forTheme(dark);
        // Left edge, half-way down: the rim, then the fill; the top-left corner lies outside the rim.
        // The frame as the field's own style draws it, at rest (no focus, no text).
        auto look = [&](QLineEdit* field) {
            QImage image(field->size(), QImage::Format_ARGB32_Premultiplied);
            image.fill(palette.window);
            QPainter painter(&image);
            QStyleOptionFrame option;
            option.initFrom(field);
            option.state &= ~QStyle::State_HasFocus;
            option.rect = field->rect();
            option.lineWidth = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field);
            field->style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, field);
            painter.end();
            const int middle = field->height() / 2;
            return std::make_tuple(image.pixelColor(0, middle), image.pixelColor(2, middle), image.pixelColor(0, 0));
        };
        QWidget window;
        window.resize(200, 60);
        QLineEdit reference(&window);
        reference.resize(reference.sizeHint().width(), reference.sizeHint().height());
        window.show();
        testing_support::drainEvents();
        const auto [rim, fill, corner] = look(&reference);
        auto distance = [](const QColor& a, const QColor& b) {
            return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
        };
        EXPECT_EQ(fill, palette.control);
        EXPECT_EQ(corner, palette.window);
        EXPECT_GE(distance(rim, palette.window), 24) << "the rim does not show against the window";
        EXPECT_GE(distance(rim, fill), 24) << "the rim does not show against the field";

        for (const Tool& tool : Tool::allTools()) {
            SCOPED_TRACE(tool.name.toStdString());
            StillWorld world;
            std::unique_ptr<QWidget> screen = openAt(world, tool, usual);
            for (QLineEdit* field : screen->findChildren<QLineEdit*>()) {
                // A field inside its own box, a spin box or a pop-up is drawn by that.
                if (!field->isVisible() || !field->hasFrame() ||
                    qobject_cast<QAbstractSpinBox*>(field->parentWidget()) || qobject_cast<QComboBox*>(field->parentWidget()))
                    continue;
                SCOPED_TRACE((describe(field) + QStringLiteral(" / ") + field->placeholderText()).toStdString());
                const auto [fieldRim, fieldFill, fieldCorner] = look(field);
                EXPECT_EQ(fieldRim, rim);
                EXPECT_EQ(fieldFill, fill);
                EXPECT_EQ(fieldCorner, corner);
            }
        }
    }
}
