/*
 * Shows the saved cities as `WorldCityRow`s, or an empty state with an add button when there are
 * none. A one-second timer runs only while the screen is shown; each tick reads the clock into
 * `m_currentTime` and redisplays every row. Adding or removing a city rebuilds all rows. Toggling
 * the format saves the choice under a program-wide preference key and redisplays. The add sheet is
 * held in a `QPointer`, so at most one is open.
 */
#include "tools/clock/screens/WorldClockView.h"

#include "platform/core/Clock.h"
#include "toolkit/ActionButton.h"
#include "toolkit/Divider.h"
#include "toolkit/ScreenLayout.h"
#include "toolkit/SymbolButton.h"
#include "toolkit/SymbolLabel.h"
#include "toolkit/ToneLabel.h"
#include "toolkit/ToolHeader.h"
#include "toolkit/ToolServices.h"
#include "tools/clock/screens/AddCitySheet.h"
#include "tools/clock/screens/ClockParts.h"
#include "tools/clock/screens/WorldCityRow.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// A program-wide key of its own, not one under the tool's namespace.
const QString use24HourKey = QStringLiteral("worldClock24Hour");

// Where earlier versions kept the choice, under the tool's namespace ("worldClock.24Hour"): read
// once when the new key is missing, then moved to it.
bool stored24Hour(const ToolServices& services)
{
    // An empty namespace selects the program-wide preferences.
    ToolPreferences preferences = services.preferences(QString());
    std::optional<bool> value = preferences.boolValue(use24HourKey);
    ToolPreferences earlier = services.preferences(QStringLiteral("worldClock"));
    const QString earlierKey = QStringLiteral("24Hour");
    // Acts only while the old key still exists; if both keys exist, the new key's value wins.
    if (!earlier.value(earlierKey).isUndefined()) {
        if (!value) {
            // The old value is copied only when it reads as a bool.
            value = earlier.boolValue(earlierKey);
            if (value)
                preferences.setBool(use24HourKey, *value);
        }
        // The old key is removed in every case, so this move runs at most once.
        earlier.remove(earlierKey);
    }
    // With no stored choice, the clock uses 12-hour format.
    return value.value_or(false);
}

}  // namespace

WorldClockView::WorldClockView(const ToolContext& context, QWidget* parent) : ToolScreen(context, parent)
{
    const ToolServices& services = ToolServices::of(this);
    // The first rows are filled with this time, before the timer's first tick.
    m_currentTime = services.clock().now();
    m_use24Hour = stored24Hour(services);

    auto* trailing = new QWidget(header());
    auto* trailingRow = new QHBoxLayout(trailing);
    trailingRow->setContentsMargins(0, 0, 0, 0);
    trailingRow->setSpacing(8);
    m_format = new ActionButton(QString(), ActionButton::Kind::bordered, ActionButton::Size::small, trailing);
    m_format->setToolTip(QStringLiteral("Toggle 12-hour / 24-hour format"));
    trailingRow->addWidget(m_format);
    m_plus = new SymbolButton(QStringLiteral("plus"), 13, 22, QStringLiteral("Add City"), trailing);
    trailingRow->addWidget(m_plus);
    header()->setTrailingWidget(trailing);

    m_emptyState = new QWidget(body());
    auto* empty = new QVBoxLayout(m_emptyState);
    empty->setSpacing(12);
    empty->addStretch(1);
    empty->addWidget(new SymbolLabel(QStringLiteral("globe"), 32, TextTone::tertiary, m_emptyState), 0, Qt::AlignHCenter);
    empty->addWidget(new ToneLabel(QStringLiteral("No cities added"), Style::font(14), TextTone::secondary, m_emptyState), 0,
                     Qt::AlignHCenter);
    m_emptyAdd = new TintedButton(QStringLiteral("Add City"), QString(), Tint::accent, true, m_emptyState);
    empty->addWidget(m_emptyAdd, 0, Qt::AlignHCenter);
    empty->addStretch(1);
    bodyLayout()->addWidget(m_emptyState, 1);

    // The scroll area and the empty state share the body; `rebuildRows` shows exactly one of them.
    const ScrollingColumn scroll = makeScrollingColumn(body(), 0);
    scroll.layout->setContentsMargins(0, 8, 0, 8);
    m_rows = new QVBoxLayout;
    m_rows->setSpacing(0);
    scroll.layout->addLayout(m_rows);
    scroll.layout->addStretch(1);
    m_list = scroll.area;
    bodyLayout()->addWidget(scroll.area, 1);

    m_timer = new QTimer(this);
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &WorldClockView::tick);
    connect(m_format, &QPushButton::clicked, this, &WorldClockView::toggle24Hour);
    connect(m_plus, &QAbstractButton::clicked, this, &WorldClockView::openAddSheet);
    connect(m_emptyAdd, &QPushButton::clicked, this, &WorldClockView::openAddSheet);

    rebuildRows();
}

void WorldClockView::showEvent(QShowEvent* event)
{
    ToolScreen::showEvent(event);
    // `QTimer::start` restarts a running timer, so the timer is started only when it is stopped.
    if (!m_timer->isActive())
        m_timer->start();
}

void WorldClockView::hideEvent(QHideEvent* event)
{
    m_timer->stop();
    ToolScreen::hideEvent(event);
}

bool WorldClockView::isTicking() const { return m_timer->isActive(); }

void WorldClockView::tick()
{
    m_currentTime = ToolServices::of(this).clock().now();
    refreshRows();
}

void WorldClockView::toggle24Hour()
{
    m_use24Hour = !m_use24Hour;
    // Saved under the program-wide key that `stored24Hour` reads.
    ToolServices::of(this).preferences(QString()).setBool(use24HourKey, m_use24Hour);
    refreshRows();
}

void WorldClockView::removeCity(qsizetype position)
{
    // Out-of-range positions are ignored.
    if (position < 0 || position >= m_cities.size())
        return;
    m_cities.removeAt(position);
    rebuildRows();
}

void WorldClockView::addCity(const WorldCity& entry)
{
    // A city that `isAlreadyAdded` matches is not added twice.
    if (isAlreadyAdded(m_cities, entry))
        return;
    // Each added city gets a fresh id, which its row's remove handler looks it up by.
    m_cities.append({QUuid::createUuid(), entry.name, entry.country, entry.timeZoneId});
    rebuildRows();
}

AddCitySheet* WorldClockView::addSheet() const { return qobject_cast<AddCitySheet*>(m_sheet.data()); }

void WorldClockView::openAddSheet()
{
    // A second request while a sheet is open does nothing.
    if (m_sheet)
        return;
    // Choices from the sheet go through `addCity`, so duplicates are filtered there.
    auto* sheet = new AddCitySheet(m_cities, [this](const WorldCity& entry) { addCity(entry); }, this);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    connect(sheet, &QDialog::finished, sheet, &QWidget::close);
    m_sheet = sheet;
    sheet->open();
}

void WorldClockView::rebuildRows()
{
    // Empties the layout, dividers included. Widgets are hidden and deleted later because a row's
    // own remove click can be what triggered this rebuild.
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    m_rowWidgets.clear();
    QWidget* content = m_rows->parentWidget();
    for (qsizetype i = 0; i < m_cities.size(); ++i) {
        // Dividers go only between rows, inset by 20.
        if (i > 0)
            m_rows->addWidget(insetDivider(content, 20));
        auto* row = new WorldCityRow(m_cities[i], content);
        const QUuid id = m_cities[i].id;
        // The city is found by id at click time rather than by the loop's index `i`.
        connect(row, &WorldCityRow::removeRequested, this, [this, id] {
            for (qsizetype j = 0; j < m_cities.size(); ++j)
                if (m_cities[j].id == id)
                    return removeCity(j);
        });
        m_rows->addWidget(row);
        m_rowWidgets << row;
    }
    m_emptyState->setVisible(m_cities.isEmpty());
    m_list->setVisible(!m_cities.isEmpty());
    // New rows are filled at once instead of waiting up to a second for the next tick.
    refreshRows();
}

void WorldClockView::refreshRows()
{
    m_format->setTitle(m_use24Hour ? QStringLiteral("24h") : QStringLiteral("12h"));
    // The system zone id is passed to every row along with the time.
    const QByteArray system = ToolServices::of(this).clock().timeZoneId();
    for (WorldCityRow* row : m_rowWidgets)
        row->display(m_currentTime, m_use24Hour, system);
}
