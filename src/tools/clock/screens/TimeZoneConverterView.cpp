/*
 * Converts one instant into several target time zones. The instant lives in m_sourceDate, and the
 * picker shows it as wall time in the zone chosen in the source menu. Editing the picker updates
 * the instant, while changing the zone re-shows the same instant. rebuildRows recreates one row
 * per id in m_targets, with time, date, offset, an optional DST badge and a remove button. Targets
 * are added through an AddTargetZoneSheet and removed by position. Now resets the instant to the
 * clock's current time, and Copy All Results copies one line per target through a CopyFeedback.
 */
#include "tools/clock/screens/TimeZoneConverterView.h"

#include "platform/core/Clock.h"
#include "toolkit/CopyFeedback.h"
#include "toolkit/DateField.h"
#include "toolkit/Divider.h"
#include "toolkit/PlainTextButton.h"
#include "toolkit/ScreenLayout.h"
#include "toolkit/ToneLabel.h"
#include "toolkit/ToolServices.h"
#include "tools/clock/screens/AddTargetZoneSheet.h"
#include "tools/clock/screens/ClockParts.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTimeZone>
#include <QVBoxLayout>

namespace {

// The "DST" badge: orange text on a pale orange rounded box.
QLabel* makeBadge(QWidget* parent)
{
    auto* badge = new QLabel(QStringLiteral("DST"), parent);
    badge->setFont(Style::font(9, QFont::DemiBold));
    badge->setAccessibleName(QStringLiteral("Daylight saving time"));
    // The style sheet is rebuilt whenever the palette changes, so the colours follow it. The
    // background is the orange faded to 0.15, written with its alpha in the hex name.
    Style::watchPalette(badge, [badge] {
        const Palette& palette = Palette::of(badge);
        badge->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border-radius: 3px; padding: 1px 4px; }")
                                 .arg(palette.orange.name(), Palette::faded(palette.orange, 0.15).name(QColor::HexArgb)));
    });
    return badge;
}

}  // namespace

TimeZoneConverterView::TimeZoneConverterView(const ToolContext& context, QWidget* parent) : ToolScreen(context, parent)
{
    const Clock& clock = ToolServices::of(this).clock();
    m_sourceDate = clock.now();
    m_feedback = new CopyFeedback(this);

    // The button from addClearButton is reused as a Now button: it resets the instant to the
    // clock's current time, re-shows it in the picker and rebuilds the rows.
    m_now = addClearButton([this] {
        m_sourceDate = ToolServices::of(this).clock().now();
        showSourceInPicker();
        rebuildRows();
    });
    m_now->setText(QStringLiteral("Now"));
    m_now->setAccessibleName(QStringLiteral("Now"));
    m_now->setTone(TextTone::accent);
    m_now->setEnabled(true);

    const ScrollingColumn scroll = makeScrollingColumn(body(), 20);
    bodyLayout()->addWidget(scroll.area);
    QWidget* content = scroll.content;
    QVBoxLayout* column = scroll.layout;
    column->setContentsMargins(0, 16, 0, 20);

    auto* source = new QVBoxLayout;
    source->setContentsMargins(20, 0, 20, 0);
    source->setSpacing(10);
    source->addWidget(new ToneLabel(QStringLiteral("SOURCE"), Style::font(10, QFont::DemiBold), TextTone::tertiary, content));
    auto* sourceRow = new QHBoxLayout;
    sourceRow->setSpacing(16);
    m_picker = new QDateTimeEdit(content);
    m_picker->setTimeSpec(Qt::UTC);  // holds the wall time of the source zone; see showSourceInPicker
    m_picker->setCalendarPopup(true);
    m_picker->setAccessibleName(QStringLiteral("Source date and time"));
    prepareDateField(m_picker, dates::FieldShows::dateAndTime);
    sourceRow->addWidget(m_picker);
    m_sourceMenu = new QComboBox(content);
    m_sourceMenu->setFixedWidth(200);
    m_sourceMenu->setAccessibleName(QStringLiteral("Source time zone"));
    for (const ZoneEntry& entry : offeredZones(clock.timeZoneId(), clock.now()))
        m_sourceMenu->addItem(entry.label, entry.id);
    // findData returns -1 when the system zone is not offered, and max(0, …) then selects the
    // first entry.
    m_sourceMenu->setCurrentIndex(std::max(0, m_sourceMenu->findData(clock.timeZoneId())));
    sourceRow->addWidget(m_sourceMenu);
    sourceRow->addStretch(1);
    source->addLayout(sourceRow);
    column->addLayout(source);

    auto* dividerRow = new QHBoxLayout;
    dividerRow->setContentsMargins(20, 0, 20, 0);
    dividerRow->addWidget(new Divider(Qt::Horizontal, content));
    column->addLayout(dividerRow);

    auto* converted = new QVBoxLayout;
    converted->setContentsMargins(20, 0, 20, 0);
    converted->setSpacing(10);
    auto* caption = new QHBoxLayout;
    caption->addWidget(new ToneLabel(QStringLiteral("CONVERTED TIMES"), Style::font(10, QFont::DemiBold), TextTone::tertiary, content));
    caption->addStretch(1);
    m_add = new PlainTextButton(QStringLiteral("Add"), QStringLiteral("plus"), content);
    m_add->setFont(Style::font(11, QFont::Medium));
    m_add->setTone(TextTone::accent);
    caption->addWidget(m_add);
    converted->addLayout(caption);
    m_empty = new ToneLabel(QStringLiteral("No target time zones added"), Style::font(13), TextTone::tertiary, content);
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setContentsMargins(0, 20, 0, 20);
    converted->addWidget(m_empty);
    auto* card = new Panel(12, content);
    m_card = card;
    m_rows = card->column();
    converted->addWidget(card);
    column->addLayout(converted);

    m_copyRow = new QWidget(content);
    auto* copyLayout = new QHBoxLayout(m_copyRow);
    copyLayout->setContentsMargins(20, 0, 20, 0);
    m_copyAll = new PlainTextButton(QStringLiteral("Copy All Results"), QStringLiteral("doc.on.doc"), m_copyRow);
    m_copyAll->setFont(Style::font(12, QFont::Medium));
    copyLayout->addWidget(m_copyAll);
    copyLayout->addStretch(1);
    column->addWidget(m_copyRow);
    column->addStretch(1);

    connect(m_picker, &QDateTimeEdit::dateTimeChanged, this, [this](const QDateTime& wall) {
        // Ignores changes made by showSourceInPicker itself, which would otherwise be read back as
        // a user edit.
        if (m_showingSource)
            return;
        // The picker's date and time are re-read as wall time in the source zone. If that gives an
        // invalid moment, the previous instant is kept and the rows are rebuilt from it.
        const QDateTime moment(wall.date(), wall.time(), QTimeZone(sourceZone()));
        if (moment.isValid())
            m_sourceDate = moment.toUTC();
        rebuildRows();
    });
    // Changing the source zone keeps the instant and only re-shows it. An instant shown as 12:00
    // in a zone at UTC+0 reads 14:00 after picking a zone two hours ahead, and the converted times
    // stay the same.
    connect(m_sourceMenu, &QComboBox::currentIndexChanged, this, [this] {
        showSourceInPicker();
        rebuildRows();
    });
    connect(m_add, &QPushButton::clicked, this, &TimeZoneConverterView::openAddSheet);
    connect(m_copyAll, &QPushButton::clicked, this, [this] {
        // Zone labels are looked up fresh at copy time. Targets for which copyLine gives no line
        // are left out, and the rest are joined with newlines.
        const QList<ZoneEntry> zones = offeredZones(systemZone(), ToolServices::of(this).clock().now());
        QStringList lines;
        for (const QByteArray& id : m_targets)
            if (const std::optional<QString> line = copyLine(zones, m_sourceDate, id))
                lines << *line;
        m_feedback->copyAndNotify(lines.join(QLatin1Char('\n')));
    });
    connect(m_feedback, &CopyFeedback::copiedChanged, this, &TimeZoneConverterView::refreshCopyButton);
    Style::watchPalette(this, [this] { refreshCopyButton(); });

    showSourceInPicker();
    rebuildRows();
}

TimeZoneConverterView::~TimeZoneConverterView() = default;

QByteArray TimeZoneConverterView::systemZone() const { return ToolServices::of(this).clock().timeZoneId(); }

QByteArray TimeZoneConverterView::sourceZone() const
{
    return resolvedZoneId(m_sourceMenu->currentData().toByteArray(), systemZone());
}

void TimeZoneConverterView::showSourceInPicker()
{
    // The picker edits the instant as wall time in the chosen source zone; it holds that wall time
    // as if it were UTC, so the program's own zone never shifts it.
    const QDateTime wall = m_sourceDate.toTimeZone(QTimeZone(sourceZone()));
    // The flag is set around setDateTime so the dateTimeChanged handler skips this update made in
    // code.
    m_showingSource = true;
    m_picker->setDateTime(QDateTime(wall.date(), wall.time(), Qt::UTC));
    m_showingSource = false;
}

void TimeZoneConverterView::addTarget(const QByteArray& id)
{
    // withTarget returns the new list, which replaces m_targets before the rows are rebuilt.
    m_targets = withTarget(m_targets, id);
    rebuildRows();
}

void TimeZoneConverterView::removeTarget(qsizetype position)
{
    // Out-of-range positions are ignored; this also covers the -1 that indexOf returns when an id
    // is no longer listed.
    if (position < 0 || position >= m_targets.size())
        return;
    m_targets.removeAt(position);
    rebuildRows();
}

void TimeZoneConverterView::rebuildRows()
{
    // Rows are hidden and deleted later because a remove button's own click leads here, and its
    // row is among those being removed.
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    const QByteArray system = systemZone();
    // The offered zones are computed once per rebuild and used only for the row labels.
    const QList<ZoneEntry> zones = offeredZones(system, ToolServices::of(this).clock().now());
    for (qsizetype i = 0; i < m_targets.size(); ++i) {
        const QByteArray id = m_targets[i];
        const ConvertedTime texts = convertedTime(m_sourceDate, id, system);
        const QString label = zoneLabel(zones, id);
        if (i > 0)
            m_rows->addWidget(insetDivider(m_card, 16));
        auto* row = new QWidget(m_card);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(16, 12, 16, 12);
        auto* left = new QVBoxLayout;
        left->setSpacing(2);
        auto* name = new ToneLabel(label, Style::font(13, QFont::Medium), TextTone::label, row);
        left->addWidget(name);
        auto* offsetRow = new QHBoxLayout;
        offsetRow->setSpacing(6);
        offsetRow->addWidget(new ToneLabel(texts.offset, Style::monospaceFont(11), TextTone::tertiary, row));
        if (texts.daylight)
            offsetRow->addWidget(makeBadge(row));
        offsetRow->addStretch(1);
        left->addLayout(offsetRow);
        layout->addLayout(left);
        layout->addStretch(1);
        auto* right = new QVBoxLayout;
        right->setSpacing(2);
        auto* time = new ToneLabel(texts.time, Style::monospaceFont(16, QFont::DemiBold), TextTone::label, row);
        time->setAlignment(Qt::AlignRight);
        right->addWidget(time);
        auto* date = new ToneLabel(texts.date, Style::font(11), TextTone::secondary, row);
        date->setAlignment(Qt::AlignRight);
        right->addWidget(date);
        layout->addLayout(right);
        layout->addSpacing(8);
        auto* remove = new PlainTextButton(QString(), QStringLiteral("xmark.circle.fill"), row);
        remove->setTone(TextTone::tertiary);
        remove->setIconSize(QSize(14, 14));
        remove->setToolTip(QStringLiteral("Remove ") + label);
        remove->setAccessibleName(remove->toolTip());
        // The object name lets removeButton find this button inside its row.
        remove->setObjectName(QStringLiteral("remove"));
        // Captures the id rather than the loop index and looks it up on click, so the position
        // used is the current one.
        connect(remove, &QPushButton::clicked, this, [this, id] { removeTarget(m_targets.indexOf(id)); });
        layout->addWidget(remove);
        // Example accessible name: "<label>: <time>, <date>, <offset>, daylight saving time",
        // where the last part appears only when convertedTime reports daylight.
        row->setAccessibleName(label + QStringLiteral(": ") + texts.time + QStringLiteral(", ") + texts.date + QStringLiteral(", ")
                               + texts.offset + (texts.daylight ? QStringLiteral(", daylight saving time") : QString()));
        m_rows->addWidget(row);
    }
    // With no targets only the empty message shows; the card and the Copy All row are hidden.
    const bool empty = m_targets.isEmpty();
    m_empty->setVisible(empty);
    m_card->setVisible(!empty);
    m_copyRow->setVisible(!empty);
}

QList<QWidget*> TimeZoneConverterView::rows() const
{
    QList<QWidget*> rows;
    // Only widgets that own a layout count as rows; each row built in rebuildRows owns a
    // QHBoxLayout.
    for (int i = 0; i < m_rows->count(); ++i)
        if (QWidget* widget = m_rows->itemAt(i)->widget(); widget && widget->layout())
            rows << widget;
    return rows;
}

QWidget* TimeZoneConverterView::removeButton(qsizetype position) const
{
    const QList<QWidget*> all = rows();
    // Returns null for a position outside the rows, or when the row has no child named "remove".
    return position >= 0 && position < all.size() ? all[position]->findChild<QWidget*>(QStringLiteral("remove")) : nullptr;
}

// qobject_cast gives null when m_sheet holds nothing.
AddTargetZoneSheet* TimeZoneConverterView::addSheet() const { return qobject_cast<AddTargetZoneSheet*>(m_sheet.data()); }

void TimeZoneConverterView::openAddSheet()
{
    // Only one sheet exists at a time: pressing Add while it is open does nothing.
    if (m_sheet)
        return;
    // The sheet gets the zones and targets as they are at this moment, and calls back into
    // addTarget with each id it passes on.
    auto* sheet = new AddTargetZoneSheet(offeredZones(systemZone(), ToolServices::of(this).clock().now()), m_targets,
                                         [this](const QByteArray& id) { addTarget(id); }, this);
    // WA_DeleteOnClose plus the finished→close connection deletes the sheet however it ends.
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    connect(sheet, &QDialog::finished, sheet, &QWidget::close);
    m_sheet = sheet;
    sheet->open();
}

void TimeZoneConverterView::refreshCopyButton()
{
    const bool copied = m_feedback->copied();
    // Text, symbol and tone switch together, and the accessible name follows the visible text.
    m_copyAll->setText(copied ? QStringLiteral("Copied") : QStringLiteral("Copy All Results"));
    m_copyAll->setAccessibleName(m_copyAll->text());
    m_copyAll->setSymbol(copied ? QStringLiteral("checkmark") : QStringLiteral("doc.on.doc"));
    m_copyAll->setTone(copied ? TextTone::green : TextTone::secondary);
}
