#include "toolkit/ActionButton.h"

#include "platform/Icons.h"
#include "theme/Style.h"

#include <QEvent>
#include <QTimer>

namespace {

struct Metrics {
    int fontSize;
    int padX;
    int padY;
    int radius;
    int iconSize;
};

Metrics metricsFor(ActionButton::Size size)
{
    switch (size) {
    case ActionButton::Size::small: return {11, 8, 2, 5, 10};
    case ActionButton::Size::regular: return {13, 12, 4, 6, 13};
    case ActionButton::Size::large: return {13, 16, 7, 7, 14};
    }
    return {13, 12, 4, 6, 13};
}

}  // namespace

ActionButton::ActionButton(const QString& text, Kind kind, Size size, QWidget* parent)
    : QPushButton(parent), m_kind(kind), m_size(size)
{
    setTitle(text);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAutoDefault(false);
    const Metrics metrics = metricsFor(size);
    setFont(Style::font(metrics.fontSize, kind == Kind::prominent ? QFont::Medium : QFont::Normal));
    setIconSize(QSize(metrics.iconSize, metrics.iconSize));
    restyle();
}

void ActionButton::setTitle(const QString& title)
{
    m_title = title;
    setText(QString(title).replace(QLatin1Char('&'), QStringLiteral("&&")));
    setAccessibleName(title);
}

void ActionButton::setSymbol(const QString& symbol)
{
    m_symbol = symbol;
    restyle();
}

void ActionButton::setPadding(int horizontal, int vertical)
{
    m_padX = horizontal;
    m_padY = vertical;
    restyle();
}

void ActionButton::changeEvent(QEvent* event)
{
    QPushButton::changeEvent(event);
    // A style sheet set here sends a palette change of its own: that one is not a theme switch.
    if ((event->type() == QEvent::PaletteChange || event->type() == QEvent::EnabledChange) && !m_restyling)
        restyle();
}

void ActionButton::showEvent(QShowEvent* event)
{
    // Made before it had a window, it only now knows which theme it is drawn in. A style sheet keeps
    // theme switches from reaching the button itself, so its window is watched for them.
    if (m_window != window()) {
        if (m_window)
            m_window->removeEventFilter(this);
        m_window = window();
        m_window->installEventFilter(this);
    }
    restyle();
    QPushButton::showEvent(event);
}

bool ActionButton::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && event->type() == QEvent::PaletteChange) {
        restyle();
        // The switch reaches the widgets in no set order: look again once it has reached them all.
        QTimer::singleShot(0, this, [this] { restyle(); });
    }
    return QPushButton::eventFilter(watched, event);
}

void ActionButton::restyle()
{
    m_restyling = true;
    // A widget with a style sheet takes its palette from the application, not from its window: the
    // theme is read from the parent.
    const Palette& palette = Palette::of(parentWidget() ? parentWidget() : this);
    const Metrics metrics = metricsFor(m_size);
    const int padX = m_padX >= 0 ? m_padX : metrics.padX;
    const int padY = m_padY >= 0 ? m_padY : metrics.padY;
    QColor fill;
    QColor text;
    QColor border;
    QColor pressed;
    if (m_kind == Kind::prominent) {
        fill = isEnabled() ? palette.accent : Palette::faded(palette.label, 0.12);
        text = isEnabled() ? QColor(Qt::white) : palette.tertiary;
        border = fill;
        pressed = palette.accent.darker(120);
    } else {
        fill = palette.isDark ? Palette::faded(QColor(Qt::white), 0.12) : palette.control;
        text = isEnabled() ? palette.label : palette.tertiary;
        border = palette.isDark ? Palette::faded(QColor(Qt::white), 0.06) : Palette::faded(QColor(Qt::black), 0.16);
        pressed = palette.isDark ? Palette::faded(QColor(Qt::white), 0.2) : Palette::faded(QColor(Qt::black), 0.08);
    }
    // On the accent fill an accent ring would vanish: there it is drawn in the label colour.
    const QColor focus = m_kind == Kind::prominent ? palette.label : Palette::faded(palette.accent, 0.8);
    if (!m_symbol.isEmpty())
        setIcon(Icons::icon(m_symbol, text, Icons::Weight::medium));
    // The focus ring replaces the border: without it a keyboard user cannot tell which button Space
    // would press.
    const QString sheet = QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: %4px;"
                                 " padding: %5px %6px; }"
                                 "QPushButton:pressed { background: %7; }"
                                 "QPushButton:focus { outline: none; border: 1px solid %8; }")
                      .arg(fill.name(QColor::HexArgb), text.name(QColor::HexArgb), border.name(QColor::HexArgb))
                      .arg(metrics.radius)
                      .arg(padY)
                      .arg(padX)
                      .arg(pressed.name(QColor::HexArgb), focus.name(QColor::HexArgb));
    if (styleSheet() != sheet)
        setStyleSheet(sheet);
    m_restyling = false;
}
