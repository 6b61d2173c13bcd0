/*
 * Builds the menu-bar popover: a header, a scrolling list of favourite tools with their shortcuts,
 * and rows to open the app, open settings and quit. PopoverActions turns row clicks and global or
 * per-tool shortcut notifications into pending requests on AppState plus signals asking for the
 * main window, settings or quit. The favourite rows are rebuilt whenever the favourites or tool
 * shortcuts change, after which fitFavorites caps the list's height to what fitWithin allows and
 * resizes the hosting window. The view emits finished after most choices so its host can close it.
 */
#include "browser/MenuBarPopoverView.h"
#include "toolkit/Divider.h"

#include "app/AppState.h"
#include "app/SettingsStore.h"
#include "theme/Style.h"
#include "toolkit/ToolScreen.h"
#include "platform/Icons.h"
#include "platform/NotificationCenter.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

PopoverActions::PopoverActions(AppState& appState, QObject* parent) : QObject(parent), m_appState(appState)
{
    NotificationCenter& center = NotificationCenter::defaultCenter();
    // The global shortcut opens the favourites; a tool shortcut opens the tool named in its user
    // info, ignoring names that yield no tool.
    center.addObserver(Notifications::globalShortcut, this, [this](const QVariantMap&) { openFavorites(); });
    center.addObserver(Notifications::toolShortcut, this, [this](const QVariantMap& info) {
        if (auto tool = toolFromNotification(info))
            openTool(*tool);
    });
}

// Returns nullopt unless the tool-name key holds a QString; otherwise the tool lookup by that name
// decides the result.
std::optional<Tool> PopoverActions::toolFromNotification(const QVariantMap& userInfo)
{
    const QVariant name = userInfo.value(Notifications::toolNameKey);
    if (!name.isValid() || name.typeId() != QMetaType::QString)
        return std::nullopt;
    return Tool::named(name.toString());
}

void PopoverActions::openTool(const Tool& tool)
{
    // The pending request is stored before the signal so whoever opens the main window can read
    // it.
    m_appState.setPendingTool(tool);
    emit mainWindowRequested();
}

void PopoverActions::openFavorites()
{
    m_appState.setPendingShowFavorites(true);
    emit mainWindowRequested();
}

void PopoverActions::openSettings() { emit settingsRequested(); }
void PopoverActions::quit() { emit quitRequested(); }

PopoverRow::PopoverRow(Content content, QWidget* parent) : PlainButton(parent), m_content(std::move(content))
{
    setText(m_content.title);
    setAccessibleName(m_content.title);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void PopoverRow::setShortcut(const QString& shortcut)
{
    m_content.shortcut = shortcut;
    setAccessibleDescription(shortcut);
    update();
}

// Height is the taller of text and symbol plus padding on both sides, e.g. 16 px text, a 13 px
// symbol and padding 7 give 30.
QSize PopoverRow::sizeHint() const
{
    const int text = QFontMetrics(Style::font(13, m_content.titleWeight)).height();
    return {MenuBarPopoverView::fixedWidth, qMax(text, m_content.symbolSize) + 2 * m_content.verticalPadding};
}

// Lays out left to right for the leading symbol and right to left for the trailing symbol and
// shortcut; the title gets what is left between them.
void PopoverRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Palette& palette = Palette::of(this);
    if (isHovering() || hasFocus()) {
        QPainterPath highlight;
        highlight.addRoundedRect(QRectF(rect()).adjusted(8, 0, -8, 0), 6, 6);
        painter.fillPath(highlight, Palette::faded(palette.label, 0.06));
    }
    const qreal dpr = devicePixelRatioF();
    int x = 16;
    const int centreY = height() / 2;
    if (!m_content.symbol.isEmpty()) {
        // The symbol is centred in its column, e.g. a 13 px symbol in a 20 px column is offset by
        // 3; without a column the symbol's own size is used.
        const int column = m_content.symbolColumn > 0 ? m_content.symbolColumn : m_content.symbolSize;
        const QPixmap icon = Icons::pixmap(m_content.symbol, m_content.symbolSize, palette.label, Icons::Weight::regular, dpr);
        painter.drawPixmap(QPoint(x + (column - m_content.symbolSize) / 2, centreY - m_content.symbolSize / 2), icon);
        x += column + m_content.spacing;
    }
    int right = width() - 16;
    if (!m_content.trailingSymbol.isEmpty()) {
        const QColor color = m_content.trailingTertiary ? palette.tertiary : palette.secondary;
        const QPixmap icon = Icons::pixmap(m_content.trailingSymbol, m_content.trailingSize, color,
                                           Icons::Weight(m_content.trailingWeight), dpr);
        right -= m_content.trailingSize;
        painter.drawPixmap(QPoint(right, centreY - m_content.trailingSize / 2), icon);
        right -= m_content.spacing;
    }
    if (!m_content.shortcut.isEmpty()) {
        const QFont font = Style::monospaceFont(10);
        const int w = QFontMetrics(font).horizontalAdvance(m_content.shortcut);
        right -= w;
        painter.setFont(font);
        painter.setPen(palette.secondary);
        painter.drawText(QRect(right, 0, w, height()), Qt::AlignVCenter | Qt::AlignLeft, m_content.shortcut);
        right -= m_content.spacing;
    }
    const QFont titleFont = Style::font(13, m_content.titleWeight);
    painter.setFont(titleFont);
    painter.setPen(palette.label);
    // Clamped to 0 so crowded trailing items give an empty elision rather than a negative width.
    const QString title = QFontMetrics(titleFont).elidedText(m_content.title, Qt::ElideRight, qMax(0, right - x));
    painter.drawText(QRect(x, 0, right - x, height()), Qt::AlignVCenter | Qt::AlignLeft, title);
}

FavoriteRow::FavoriteRow(const Tool& tool, const std::optional<QString>& shortcut, std::function<void()> action,
                         QWidget* parent)
    : PopoverRow(Content{tool.icon, 13, 20, tool.name, QFont::Normal, shortcut.value_or(QString()),
                         Icons::symbolName("star.fill"), 9, 0, false, 10, 7},
                 parent),
      m_tool(tool)
{
    // The accessible description is set only when a shortcut exists; without one the row shows an
    // empty shortcut string.
    if (shortcut)
        setAccessibleDescription(*shortcut);
    connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] { action(); });
}

MenuBarPopoverView::MenuBarPopoverView(AppState& appState, SettingsStore& settings, PopoverActions& actions,
                                       QWidget* parent)
    : QWidget(parent), m_appState(appState), m_settings(settings), m_actions(actions)
{
    // Same width that PopoverRow::sizeHint reports, so rows and column agree.
    setFixedWidth(fixedWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QWidget(this);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(16, 14, 16, 10);
    auto* logo = new QLabel(header);
    logo->setFixedSize(32, 32);
    logo->setAlignment(Qt::AlignCenter);
    auto* name = new QLabel(QStringLiteral("Farrowby"), header);
    name->setFont(Style::font(14, QFont::Bold));
    headerRow->addWidget(logo);
    headerRow->addWidget(name);
    headerRow->addStretch(1);
    column->addWidget(header);
    column->addWidget(new Divider(Divider::Spacing{12, 12, 0, 0}, this));

    auto* caption = new QLabel(QStringLiteral("FAVORITES"), this);
    caption->setFont(Style::font(10, QFont::DemiBold));
    caption->setContentsMargins(16, 10, 16, 4);
    column->addWidget(caption);
    column->addSpacing(2);
    m_noFavorites = new QLabel(QStringLiteral("No favorites yet"), this);
    m_noFavorites->setFont(Style::font(12));
    m_noFavorites->setContentsMargins(16, 0, 16, 6);
    column->addWidget(m_noFavorites);
    // Many favourites (a hand-edited preferences file has no limit) scroll, so the rows below them
    // always stay on the screen.
    m_favoritesArea = new FavoritesScroll(this);
    auto* favoritesContent = new QWidget(m_favoritesArea);
    favoritesContent->setAutoFillBackground(false);
    m_favorites = new QVBoxLayout(favoritesContent);
    m_favorites->setContentsMargins(0, 0, 0, 0);
    m_favorites->setSpacing(2);
    m_favoritesArea->setWidget(favoritesContent);
    column->addWidget(m_favoritesArea);

    column->addSpacing(6);
    column->addWidget(new Divider(Divider::Spacing{12, 12, 0, 0}, this));
    m_openApp = new PopoverRow({Icons::symbolName("macwindow"), 12, 0, QStringLiteral("Open App"), QFont::Medium, QString(),
                                Icons::symbolName("arrow.up.forward"), 10, int(Icons::Weight::semibold), true},
                               this);
    connect(m_openApp, &QAbstractButton::clicked, this, [this] {
        m_actions.openFavorites();
        emit finished();
    });
    column->addWidget(m_openApp);
    // Designated initialisers leave every other Content field at its default.
    m_settingsRow = new PopoverRow({.symbol = Icons::symbolName("gear"), .title = QStringLiteral("Settings")}, this);
    connect(m_settingsRow, &QAbstractButton::clicked, this, [this] {
        m_actions.openSettings();
        emit finished();
    });
    column->addWidget(m_settingsRow);
    column->addWidget(new Divider(Divider::Spacing{12, 12, 0, 0}, this));
    m_quit = new PopoverRow({.symbol = Icons::symbolName("power"), .title = QStringLiteral("Quit Farrowby")}, this);
    // Quitting goes straight to the actions without emitting finished.
    connect(m_quit, &QAbstractButton::clicked, this, [this] { m_actions.quit(); });
    column->addWidget(m_quit);
    column->addSpacing(6);

    Style::watchPalette(this, [this, logo, caption, m_noFavorites = m_noFavorites] {
        const Palette& palette = Palette::of(this);
        logo->setPixmap(Icons::pixmap(QStringLiteral("wrench.and.screwdriver"), 20, palette.label, Icons::Weight::medium,
                                      devicePixelRatioF()));
        Style::setTextColor(caption, palette.tertiary);
        Style::setTextColor(m_noFavorites, palette.tertiary);
    });

    // Favourite or tool-shortcut changes rebuild the rows; a global-shortcut change only updates
    // the Open App row.
    connect(&appState, &AppState::favoriteNamesChanged, this, &MenuBarPopoverView::rebuildFavorites);
    connect(&settings, &SettingsStore::toolShortcutsChanged, this, &MenuBarPopoverView::rebuildFavorites);
    connect(&settings, &SettingsStore::globalShortcutChanged, this, &MenuBarPopoverView::refreshOpenAppShortcut);
    rebuildFavorites();
    refreshOpenAppShortcut();
}

FavoritesScroll::FavoritesScroll(QWidget* parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    // Resizable content follows the viewport width; the unfilled viewport lets the popover
    // background show through.
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setAutoFillBackground(false);
}

// A height of 0 or less means no limit, so the list takes its full height.
void MenuBarPopoverView::fitWithin(int availableHeight)
{
    m_availableHeight = availableHeight;
    fitFavorites();
}

// Activating first makes the size hint include rows just added. rest is the column's hinted height
// minus the list area, i.e. everything else. With 400 available and rest 250, room is 150: 300 px
// of rows scroll in 150, 100 px stay 100. Room never drops below 60.
void MenuBarPopoverView::fitFavorites()
{
    m_favorites->activate();
    const int rows = m_favorites->sizeHint().height();
    const int rest = layout()->sizeHint().height() - m_favoritesArea->height();
    const int room = m_availableHeight > 0 ? std::max(60, m_availableHeight - rest) : rows;
    m_favoritesArea->setFixedHeight(std::min(rows, room));
    layout()->activate();
    adjustSize();
    // When embedded in another window, that window is resized too so it follows the new height.
    if (window() != this)
        window()->adjustSize();
}

QList<FavoriteRow*> MenuBarPopoverView::favoriteRows() const
{
    QList<FavoriteRow*> rows;
    // Only FavoriteRow widgets are collected; other layout items are skipped.
    for (int i = 0; i < m_favorites->count(); ++i)
        if (auto* row = qobject_cast<FavoriteRow*>(m_favorites->itemAt(i)->widget()))
            rows.append(row);
    return rows;
}

// isHidden rather than isVisible so the answer does not depend on whether the popover itself is on
// screen.
bool MenuBarPopoverView::showsNoFavorites() const { return !m_noFavorites->isHidden(); }

void MenuBarPopoverView::rebuildFavorites()
{
    // Old rows are hidden at once but deleted later, so a row is not destroyed while one of its
    // own events or signals is still being handled.
    while (QLayoutItem* item = m_favorites->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    const QList<Tool> tools = m_appState.favoriteTools();
    for (const Tool& tool : tools) {
        std::optional<QString> shortcut;
        if (auto stored = m_settings.toolShortcut(tool.name))
            shortcut = stored->displayString;
        // Each row captures its own tool by value, so clicking it opens that tool and then asks
        // the host to close.
        auto* row = new FavoriteRow(tool, shortcut, [this, tool] {
            m_actions.openTool(tool);
            emit finished();
        }, m_favoritesArea->widget());
        m_favorites->addWidget(row);
        // Shown now rather than on the next turn of the event loop, so the column is measured with it.
        row->show();
    }
    m_noFavorites->setVisible(tools.isEmpty());
    // Keyboard order follows the rows from top to bottom.
    QWidget* previous = nullptr;
    QList<QWidget*> order;
    for (FavoriteRow* row : favoriteRows())
        order.append(row);
    order << m_openApp << m_settingsRow << m_quit;
    for (QWidget* widget : order) {
        if (previous)
            setTabOrder(previous, widget);
        previous = widget;
    }
    // Refits after every rebuild since the number of rows decides the list height.
    fitFavorites();
}

void MenuBarPopoverView::focusFirstRow()
{
    const QList<FavoriteRow*> rows = favoriteRows();
    // Without favourites, focus starts on Open App.
    QWidget* first = rows.isEmpty() ? static_cast<QWidget*>(m_openApp) : rows.first();
    first->setFocus(Qt::TabFocusReason);
}

void MenuBarPopoverView::keyPressEvent(QKeyEvent* event)
{
    // Up and down walk the rows like a menu.
    if (event->key() == Qt::Key_Down) {
        // Follows the tab order set in rebuildFavorites.
        focusNextChild();
        return;
    }
    if (event->key() == Qt::Key_Up) {
        focusPreviousChild();
        return;
    }
    // Escape dismisses it like any menu, leaving everything as it was.
    if (event->key() == Qt::Key_Escape) {
        emit finished();
        return;
    }
    QWidget::keyPressEvent(event);
}

void MenuBarPopoverView::refreshOpenAppShortcut()
{
    const auto& shortcut = m_settings.globalShortcut();
    // An empty string clears the shortcut text when no global shortcut is set.
    m_openApp->setShortcut(shortcut ? shortcut->displayString : QString());
}
