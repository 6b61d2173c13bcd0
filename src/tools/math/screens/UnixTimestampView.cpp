/*
 * Builds a screen that turns a typed Unix timestamp into date rows and a picked date into
 * timestamp rows, under a strip showing the current Unix time. A UnixTimestampModel holds both
 * inputs: the line edit and the picker write into it, and its tsInputChanged and pickedDateChanged
 * signals drive refreshDateRows, refreshTimestampRows and showPickedDate. The row texts come from
 * the unix_time engine, using formatters and a zone fixed when the screen is built. A one-second
 * timer updates only the clock label. Focus changes on the field run refreshDateRows again, which
 * also sets the message's visibility.
 */
#include "tools/math/screens/UnixTimestampView.h"

#include "common/IcuLocale.h"
#include "platform/core/Clock.h"
#include "toolkit/Accessibility.h"
#include "toolkit/DateField.h"
#include "toolkit/PlainTextButton.h"
#include "toolkit/RowCopyButton.h"
#include "toolkit/ScreenLayout.h"
#include "toolkit/SymbolLabel.h"
#include "toolkit/ToneLabel.h"
#include "toolkit/ToolHeader.h"
#include "toolkit/ToolServices.h"
#include "tools/math/engine/UnixTimestamp.h"
#include "tools/math/screens/MathFieldParts.h"
#include "tools/math/screens/MathInputCard.h"
#include "tools/math/screens/MathScreenParts.h"

#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTimer>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace math_screens;

namespace {

// A titled panel: the symbol and the caption above the content, on a rounded surface.
QVBoxLayout* addPanel(QVBoxLayout* column, QWidget* parent, const QString& title, const QString& symbol)
{
    auto* panel = new MathCard(parent, 10);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(14, 12, 14, 14);
    layout->setSpacing(10);
    auto* heading = new QHBoxLayout;
    heading->setSpacing(6);
    heading->addWidget(new SymbolLabel(symbol, 11, TextTone::accent, panel));
    heading->addWidget(new ToneLabel(title, Style::font(11, QFont::DemiBold), TextTone::tertiary, panel));
    heading->addStretch(1);
    layout->addLayout(heading);
    column->addWidget(panel);
    // The panel's own inner layout is returned, so whatever the caller adds lands under the
    // heading on the rounded surface.
    return layout;
}

}  // namespace

TsResultRow::TsResultRow(const QString& label, QWidget* parent) : QWidget(parent), m_label(label)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    auto* caption = new ToneLabel(label, Style::font(12), TextTone::secondary, this);
    // A fixed caption width starts every row's value in the same column, whatever the caption's
    // length.
    caption->setFixedWidth(70);
    row->addWidget(caption, 0, Qt::AlignTop);
    m_value = new ToneLabel(QString(), Style::monospaceFont(12), TextTone::label, this);
    m_value->setWordWrap(true);
    m_value->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_value->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    row->addWidget(m_value, 1, Qt::AlignTop);
    // The copy button's accessible text and tooltip name the row, e.g. "Copy UTC", so rows with
    // equal buttons can be told apart.
    m_copy = new RowCopyButton(QStringLiteral("Copy ") + label, false, this);
    m_copy->setToolTip(QStringLiteral("Copy ") + label);
    row->addWidget(m_copy, 0, Qt::AlignTop);
}

QString TsResultRow::value() const { return m_value->text(); }

// The visible text, the exposed accessible value and the copy button's value are set together;
// setting only the label would leave the button copying the previous value.
void TsResultRow::setValue(const QString& value)
{
    m_value->setText(value);
    exposeValue(m_value, m_label, value);
    m_copy->setValue(value);
}

UnixTimestampView::UnixTimestampView(const ToolContext& context, QWidget* parent) : ToolScreen(context, parent)
{
    const Clock& clock = ToolServices::of(this).clock();
    // An unknown zone id falls back to UTC, so showPickedDate and pickerEdited always convert
    // through a valid zone.
    m_zone = QTimeZone(clock.timeZoneId());
    if (!m_zone.isValid())
        m_zone = QTimeZone::utc();
    // Made once with the screen: building ICU formatters on every keystroke would be slow.
    m_formatters = std::make_unique<unix_time::TimestampFormatters>(icu_locale::id(), clock.timeZoneId());
    // The model starts at the clock's current moment, which the initial refreshes below show in
    // both panels.
    m_model = new UnixTimestampModel(clock.now(), this);

    m_now = new PlainTextButton(QStringLiteral("Now"));
    m_now->setTone(TextTone::accent);
    header()->setTrailingWidget(m_now);
    // Only the model is touched; its change signals then update the field, the picker and every
    // row.
    connect(m_now, &QPushButton::clicked, this, [this] { m_model->setToNow(ToolServices::of(this).clock()); });

    const CenteredColumn column = addCenteredColumn(this, 560, 16);
    QWidget* content = column.content;

    // The live clock.
    auto* strip = new SurfaceBox([](const Palette& p) { return Palette::faded(p.accent, 0.08); }, 8, content);
    auto* stripRow = new QHBoxLayout(strip);
    stripRow->setContentsMargins(14, 10, 14, 10);
    stripRow->setSpacing(6);
    stripRow->addWidget(new SymbolLabel(QStringLiteral("clock.fill"), 13, TextTone::accent, strip));
    stripRow->addWidget(new ToneLabel(QStringLiteral("Current Unix time: "), Style::font(13), TextTone::secondary, strip));
    m_clock = new ToneLabel(QString(), Style::monospaceFont(13, QFont::DemiBold), TextTone::label, strip);
    m_clock->setTextInteractionFlags(Qt::TextSelectableByMouse);
    stripRow->addWidget(m_clock);
    stripRow->addStretch(1);
    column.layout->addWidget(strip);

    // Timestamp → date.
    QVBoxLayout* upper = addPanel(column.layout, content, QStringLiteral("TIMESTAMP → DATE"), QStringLiteral("arrow.right"));
    MathField* field = makeNamedField(content, Style::monospaceFont(20, QFont::Medium), QStringLiteral("Enter Unix timestamp…"),
                                      QStringLiteral("Unix timestamp"));
    // The inner line edit is kept for its text signal and for the focus events that eventFilter
    // watches.
    m_field = field->lineEdit();
    m_field->installEventFilter(this);
    upper->addWidget(field);
    // The message starts with the invalid-timestamp text; refreshDateRows decides when it is
    // visible.
    m_message = new ToneLabel(unix_time::kInvalidTimestampMessage, Style::font(11), TextTone::secondary, content);
    m_message->setWordWrap(true);
    upper->addWidget(m_message);
    Accessibility::describeFieldBy(m_field, m_message);
    m_dateBlock = new QWidget(content);
    auto* dateLayout = new QVBoxLayout(m_dateBlock);
    dateLayout->setContentsMargins(0, 0, 0, 0);
    dateLayout->setSpacing(8);
    // refreshDateRows fills these rows by index, so this order must match the order of the rows
    // unix_time::dateRows returns; index 2 is the ISO 8601 row used below.
    for (const QString& label : {QStringLiteral("Local"), QStringLiteral("UTC"), QStringLiteral("ISO 8601"), QStringLiteral("Relative")}) {
        auto* row = new TsResultRow(label, m_dateBlock);
        dateLayout->addWidget(row);
        m_dateRows.append(row);
    }
    upper->addWidget(m_dateBlock);

    // Date → timestamp.
    QVBoxLayout* lower = addPanel(column.layout, content, QStringLiteral("DATE → TIMESTAMP"), QStringLiteral("arrow.left"));
    m_picker = new QDateTimeEdit(content);
    usePopupCalendar(m_picker);
    // The picker's fields hold the wall time of m_zone labelled as UTC: showPickedDate writes it
    // that way and pickerEdited reads it back in m_zone. E.g. a moment at 12:00 UTC in a UTC+2
    // zone shows as 14:00.
    m_picker->setTimeSpec(Qt::UTC);  // shows the wall time of the user's zone, converted here
    prepareDateField(m_picker, dates::FieldShows::dateAndTime);
    m_picker->setAccessibleName(QStringLiteral("Date and time"));
    m_picker->setFont(Style::font(13));
    lower->addWidget(m_picker, 0, Qt::AlignLeft);
    for (const QString& label : {QStringLiteral("Unix (s)"), QStringLiteral("Unix (ms)"), QStringLiteral("ISO 8601")}) {
        auto* row = new TsResultRow(label, content);
        // The panel above has an "ISO 8601" row too: the two copy buttons say which date they copy.
        if (label == QStringLiteral("ISO 8601")) {
            // m_dateRows[2] is the upper panel's ISO 8601 row, which relies on the order of the
            // first row loop.
            m_dateRows[2]->copyButton()->setAccessibleName(QStringLiteral("Copy ISO 8601 of the timestamp"));
            row->copyButton()->setAccessibleName(QStringLiteral("Copy ISO 8601 of the picked date"));
        }
        lower->addWidget(row);
        m_timestampRows.append(row);
    }
    // The parts keep their spacing at the top; what is left of the height stays below them.
    column.layout->addStretch(1);

    // Each keystroke goes to the model; the field is never used as the source of the parsed value
    // directly.
    connect(m_field, &QLineEdit::textChanged, this, [this](const QString& text) { m_model->setTsInput(text); });
    connect(m_picker, &QDateTimeEdit::dateTimeChanged, this, &UnixTimestampView::pickerEdited);
    // The text is set only when it differs: calling setText while the user types would move the
    // cursor to the end, and the check ends the field-to-model-to-field round trip.
    connect(m_model, &UnixTimestampModel::tsInputChanged, this, [this] {
        if (m_field->text() != m_model->tsInput())
            m_field->setText(m_model->tsInput());
        refreshDateRows();
    });
    connect(m_model, &UnixTimestampModel::pickedDateChanged, this, [this] {
        showPickedDate();
        refreshTimestampRows();
        // The relative text is worked out afresh whenever the picker moves, as with any other edit.
        refreshDateRows();
    });

    // Only the clock's own number changes every second; the rows wait for the user.
    m_clockTimer = new QTimer(this);
    // The timer runs as long as the screen exists; it is parented to the view and never stopped
    // here.
    m_clockTimer->setInterval(1000);
    connect(m_clockTimer, &QTimer::timeout, this, &UnixTimestampView::refreshClock);
    m_clockTimer->start();

    focusWhenFirstShown(this, m_field);
    // The model's signals have not fired for its initial values, so every part is filled once by
    // hand.
    refreshClock();
    showPickedDate();
    refreshDateRows();
    refreshTimestampRows();
}

UnixTimestampView::~UnixTimestampView() = default;

bool UnixTimestampView::eventFilter(QObject* watched, QEvent* event)
{
    // Focus in and out change what the model shows, so the rows and message are refreshed; the
    // event is still passed on, never swallowed here.
    if (watched == m_field && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        refreshDateRows();
    return ToolScreen::eventFilter(watched, event);
}

void UnixTimestampView::refreshDateRows()
{
    // No parsed value hides the whole date block and leaves the old row texts untouched until the
    // next valid input.
    const std::optional<double> seconds = m_model->parsedSeconds();
    m_message->setVisible(m_model->showsMessage());
    m_dateBlock->setVisible(seconds.has_value());
    if (!seconds)
        return;
    const QList<unix_time::TimestampRow> rows =
        unix_time::dateRows(*seconds, ToolServices::of(this).clock().now(), *m_formatters);
    // The index runs to the shorter of the two lists; extra engine rows or extra widget rows are
    // left alone.
    for (qsizetype i = 0; i < rows.size() && i < m_dateRows.size(); ++i)
        m_dateRows[i]->setValue(rows[i].value);
}

void UnixTimestampView::refreshTimestampRows()
{
    const QList<unix_time::TimestampRow> rows = unix_time::timestampRows(m_model->pickedDate());
    for (qsizetype i = 0; i < rows.size() && i < m_timestampRows.size(); ++i)
        m_timestampRows[i]->setValue(rows[i].value);
}

void UnixTimestampView::refreshClock()
{
    // Read fresh from the clock on every tick, so the label never drifts from the clock.
    const QString now = unix_time::liveClockText(ToolServices::of(this).clock().now());
    m_clock->setText(now);
    exposeValue(m_clock, QStringLiteral("Current Unix time"), now);
}

void UnixTimestampView::showPickedDate()
{
    // The moment is turned into the zone's wall time and written as UTC fields. The blocker stops
    // dateTimeChanged from calling pickerEdited, which would write the value back into the model
    // and loop.
    const QDateTime wall = m_model->pickedDate().toTimeZone(m_zone);
    const QSignalBlocker blocker(m_picker);
    m_picker->setDateTime(QDateTime(wall.date(), wall.time(), Qt::UTC));
}

void UnixTimestampView::pickerEdited(const QDateTime& shown)
{
    // The picker edits the date, the hour and the minute; the seconds and milliseconds of the picked
    // moment stay as they were.
    const QTime before = m_model->pickedDate().toTimeZone(m_zone).time();
    // E.g. the picked moment is 10:15:42.250 and the user picks 11:30: the new moment is
    // 11:30:42.250 in m_zone.
    const QTime time(shown.time().hour(), shown.time().minute(), before.second(), before.msec());
    // The shown date and time are read as wall time in m_zone, undoing showPickedDate's
    // conversion.
    m_model->setPickedDate(QDateTime(shown.date(), time, m_zone));
}
