/*
 * Lets the user pick two dates and shows the whole days between them. Each DatePickerCard holds a
 * full moment together with a date edit. Picking a date replaces only the moment's calendar date
 * in the clock's time zone and emits momentEdited, while setMoment updates the edit silently.
 * DaysBetweenView builds the two cards, a result card and a details card. On every edit or Reset
 * it recomputes a days_between summary from both moments and pushes its text, tone and visibility
 * to the labels.
 */
#include "tools/math/screens/DaysBetweenView.h"

#include "platform/Icons.h"
#include "platform/core/Clock.h"
#include "theme/Style.h"
#include "toolkit/DateField.h"
#include "toolkit/Divider.h"
#include "toolkit/PlainTextButton.h"
#include "toolkit/SymbolLabel.h"
#include "toolkit/ToneLabel.h"
#include "toolkit/ToolHeader.h"
#include "toolkit/ToolServices.h"
#include "tools/math/engine/DaysBetween.h"
#include "tools/math/screens/MathScreenParts.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

DatePickerCard::DatePickerCard(const QString& label, QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(makeCaption(label, this));
    m_edit = new QDateEdit(this);
    usePopupCalendar(m_edit);
    prepareDateField(m_edit, dates::FieldShows::date);
    // Any date the calendar knows, far into the past and the future.
    m_edit->setDateRange(QDate(1, 1, 1), QDate(9999, 12, 31));
    m_edit->setAccessibleName(spokenCaption(label));
    m_edit->setFont(Style::font(13));
    layout->addWidget(m_edit, 0, Qt::AlignLeft);
    layout->addStretch(1);
    connect(m_edit, &QDateEdit::dateChanged, this, [this](QDate date) {
        // The zone is read from the clock at each edit, so every edit uses the clock's current
        // zone.
        const QByteArray zone = ToolServices::of(this).clock().timeZoneId();
        // When withCalendarDate yields nothing, m_moment keeps its old value, but momentEdited is
        // still emitted and the view recomputes from the unchanged moment.
        if (auto moved = calendar_math::withCalendarDate(m_moment, date, zone))
            m_moment = *moved;
        emit momentEdited();
    });
}

void DatePickerCard::setMoment(const QDateTime& moment, QByteArrayView zoneId)
{
    m_moment = moment;
    // Blocking dateChanged keeps the edit lambda from rewriting m_moment or emitting momentEdited,
    // so callers such as resetDates must refresh themselves.
    const QSignalBlocker blocker(m_edit);
    // When the zone gives no calendar date, the edit keeps showing its previous date while
    // m_moment already holds the new one.
    if (auto date = calendar_math::calendarDate(moment, zoneId))
        m_edit->setDate(*date);
}

DaysBetweenView::DaysBetweenView(const ToolContext& context, QWidget* parent) : ToolScreen(context, parent)
{
    m_reset = new PlainTextButton(QStringLiteral("Reset"));
    m_reset->setTone(TextTone::accent);
    header()->setTrailingWidget(m_reset);
    connect(m_reset, &QPushButton::clicked, this, &DaysBetweenView::resetDates);

    const CenteredColumn column = addCenteredColumn(this, 480, 24);
    QWidget* content = column.content;

    auto* dates = new QHBoxLayout;
    dates->setSpacing(16);
    m_start = new DatePickerCard(QStringLiteral("START DATE"), content);
    dates->addWidget(m_start, 1, Qt::AlignTop);
    // The arrow sits level with the date fields, below their captions.
    auto* arrowHolder = new QWidget(content);
    auto* arrowLayout = new QVBoxLayout(arrowHolder);
    arrowLayout->setContentsMargins(0, 0, 0, 0);
    arrowLayout->addWidget(new SymbolLabel(Icons::symbolName("arrow.right"), 16, TextTone::tertiary, arrowHolder));
    dates->addWidget(arrowHolder, 0, Qt::AlignTop);
    m_end = new DatePickerCard(QStringLiteral("END DATE"), content);
    dates->addWidget(m_end, 1, Qt::AlignTop);
    column.layout->addLayout(dates);
    const int captionHeight = QFontMetrics(Style::font(10, QFont::DemiBold)).height();
    // Top margin = caption height + 6 (the card's spacing) + half of (edit height − 16 px arrow).
    // For a 14 px caption and a 24 px edit that is 14 + 6 + 4 = 24, centring the arrow on the
    // field. It needs m_start built first.
    arrowLayout->setContentsMargins(0, captionHeight + 6 + (m_start->dateEdit()->sizeHint().height() - 16) / 2, 0, 0);
    connect(m_start, &DatePickerCard::momentEdited, this, &DaysBetweenView::refresh);
    connect(m_end, &DatePickerCard::momentEdited, this, &DaysBetweenView::refresh);

    auto* result = new MathCard(content);
    auto* resultLayout = new QVBoxLayout(result);
    resultLayout->setContentsMargins(16, 24, 16, 24);
    resultLayout->setSpacing(6);
    resultLayout->addWidget(makeCaption(QStringLiteral("DAYS BETWEEN"), result), 0, Qt::AlignHCenter);
    m_count = new ToneLabel(QString(), Style::font(52, QFont::Bold), TextTone::accent, result);
    resultLayout->addWidget(m_count, 0, Qt::AlignHCenter);
    resultLayout->addWidget(new ToneLabel(QStringLiteral("days"), Style::font(16), TextTone::secondary, result), 0,
                            Qt::AlignHCenter);
    m_direction = new ToneLabel(QString(), Style::font(12), TextTone::secondary, result);
    resultLayout->addWidget(m_direction, 0, Qt::AlignHCenter);
    column.layout->addWidget(result);

    m_details = new MathStatCard(4, content);
    column.layout->addWidget(m_details);
    column.layout->addStretch(1);

    // resetDates both seeds the two moments and runs the first refresh.
    resetDates();
}

void DaysBetweenView::resetDates()
{
    const Clock& clock = ToolServices::of(this).clock();
    const days_between::DateSpan span = days_between::defaultDates(clock.now(), clock.timeZoneId());
    // setMoment reports no change, which is why refresh is called once after both cards are set.
    m_start->setMoment(span.start, clock.timeZoneId());
    m_end->setMoment(span.end, clock.timeZoneId());
    refresh();
}

void DaysBetweenView::refresh()
{
    const QByteArray zone = ToolServices::of(this).clock().timeZoneId();
    const days_between::DaysBetweenSummary summary = days_between::summary(startDate(), endDate(), zone);
    m_count->setText(summary.dayCountText);
    // A zero count is dimmed to the tertiary tone; any other count, including a negative one,
    // keeps the accent.
    m_count->setTone(summary.dayCount != 0 ? TextTone::accent : TextTone::tertiary);
    m_count->setAccessibleName(QStringLiteral("Days between: ") + summary.dayCountText);
    m_direction->setText(summary.direction.value_or(QString()));
    m_direction->setVisible(summary.direction.has_value());
    // The details card hides when the summary brings no rows.
    m_details->setVisible(!summary.details.isEmpty());
    m_details->showRows(summary.details);
}
