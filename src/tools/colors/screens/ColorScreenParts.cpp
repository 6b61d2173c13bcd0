/*
 * Shared builders for the colour screens. They make a padded scrolling column added to a screen's
 * body, caption and hex-label factories, a hex field, an accent button style, a
 * run-once-on-first-show hook, and a caption-plus-value accessible name. Most builders return
 * after configuring a widget. styleProminentButton registers a palette callback and whenFirstShown
 * installs an event filter, so those two keep acting after the call returns.
 */
#include "tools/colors/screens/ColorScreenParts.h"

#include "platform/Icons.h"
#include "theme/Style.h"
#include "toolkit/ScreenLayout.h"
#include "toolkit/ToolScreen.h"

#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace colorui {

QVBoxLayout* addColorColumn(ToolScreen* screen, int spacing)
{
    // The returned layout belongs to the column's content widget, which callers reach through
    // parentWidget() to parent their children.
    const ScrollingColumn column = makeScrollingColumn(screen->body(), spacing);
    column.layout->setContentsMargins(20, 20, 20, 20);
    // Stretch 1 gives the scroll area all the spare height in the screen body.
    screen->bodyLayout()->addWidget(column.area, 1);
    return column.layout;
}

ToneLabel* sectionCaption(const QString& text, QWidget* parent)
{
    return new ToneLabel(text, Style::font(11, QFont::DemiBold), TextTone::secondary, parent);
}

ToneLabel* hexCaption(QWidget* parent, int pixelSize, QFont::Weight weight)
{
    auto* label = new ToneLabel(QString(), Style::monospaceFont(pixelSize, weight), TextTone::secondary, parent);
    // Mouse-selectable so a hex shown under a swatch can be copied by hand.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QLineEdit* makeHexField(const QString& accessibleName, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setPlaceholderText(QStringLiteral("HEX"));
    field->setFont(Style::monospaceFont(13, QFont::Medium));
    field->setAccessibleName(accessibleName);
    return field;
}

void styleProminentButton(QPushButton* button, const QString& symbol, int height)
{
    button->setCursor(Qt::PointingHandCursor);
    // Reached with Tab; a click does not leave a focus ring on it.
    button->setFocusPolicy(Qt::TabFocus);
    button->setFixedHeight(height);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // A widget with a style sheet takes its palette from the application, not from its window: the
    // theme is read from, and watched on, its parent.
    QWidget* watched = button->parentWidget() ? button->parentWidget() : button;
    Style::watchPalette(watched, [button, symbol] {
        // The palette is read inside the callback, so each theme switch builds the sheet from the
        // current colours.
        const Palette& palette = Palette::of(button->parentWidget() ? button->parentWidget() : button);
        if (!symbol.isEmpty())
            button->setIcon(Icons::icon(symbol, QColor(Qt::white), Icons::Weight::medium));
        const QString sheet =
            QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 6px; padding: 0 12px; }"
                           "QPushButton:pressed { background: %2; }"
                           "QPushButton:focus { outline: none; border: 1.5px solid %3; }")
                .arg(palette.accent.name(), palette.accent.darker(120).name(), palette.label.name(QColor::HexArgb));
        // Setting a style sheet makes Qt restyle the widget, so an unchanged sheet is not set
        // again.
        if (button->styleSheet() != sheet)
            button->setStyleSheet(sheet);
    });
}

namespace {

// Parented to the watched widget, so it is destroyed with it even if the widget is never shown.
class FirstShow final : public QObject {
public:
    FirstShow(QWidget* widget, std::function<void()> action) : QObject(widget), m_action(std::move(action))
    {
        widget->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        // A window restored from the task bar shows its widgets again spontaneously; that is not a
        // new opening of the tool.
        if (event->type() == QEvent::Show && !event->spontaneous() && m_action) {
            // The action is moved out first, which empties m_action, so a second Show arriving
            // before deleteLater takes effect fails the check and cannot run it twice.
            auto action = std::move(m_action);
            // deleteLater rather than delete, because this object is still inside its own
            // eventFilter call.
            deleteLater();
            action();
        }
        // Returning false lets the Show event reach the widget as usual.
        return false;
    }

private:
    std::function<void()> m_action;
};

}  // namespace

// Ownership passes to widget through the QObject parent set in FirstShow's constructor.
void whenFirstShown(QWidget* widget, std::function<void()> action) { new FirstShow(widget, std::move(action)); }

void describeValue(QWidget* widget, const QString& caption, const QString& value)
{
    // For example, caption "HEX" with value "#FF0000" gives the name "HEX: #FF0000".
    widget->setAccessibleName(caption + QStringLiteral(": ") + value);
}

}  // namespace colorui
