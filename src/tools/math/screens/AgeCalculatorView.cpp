/*
 * Builds the age screen: a calendar for the date of birth, a message for a date in the future, and
 * three cards for the age, the totals lived and the next birthday. m_birthDate is the single
 * source of truth; picking a date changes only its calendar date. refresh() then works out the
 * whole summary again from it and the clock's current moment and zone, and writes the date back
 * into the calendar with its signals blocked. refresh runs at construction, after each pick and
 * each time the screen is shown.
 */
#include "tools/math/screens/AgeCalculatorView.h"

#include "common/IcuLocale.h"
#include "platform/core/Clock.h"
#include "theme/Style.h"
#include "toolkit/Divider.h"
#include "toolkit/ToneLabel.h"
#include "toolkit/ToolServices.h"
#include "tools/math/engine/AgeCalculator.h"
#include "tools/math/screens/MathScreenParts.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLocale>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

// The number and its unit share a baseline, so the 38-point value and the 16-point unit read as
// one line.
AgeUnit::AgeUnit(const QString& label, const QString& spokenName, QWidget* parent) : QWidget(parent), m_spokenName(spokenName)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    m_value = new ToneLabel(QString(), Style::font(38, QFont::Bold), TextTone::accent, this);
    row->addWidget(m_value, 0, Qt::AlignBaseline);
    row->addWidget(new ToneLabel(label, Style::font(16), TextTone::secondary, this), 0, Qt::AlignBaseline);
    // Starts at 0 so that the label has a text and an accessible name before the first refresh.
    setValue(0);
}

void AgeUnit::setValue(std::int64_t value)
{
    m_value->setText(QString::number(value));
    // The accessible name uses the spoken unit, "Years: 34", rather than the short visible label
    // "yr".
    m_value->setAccessibleName(m_spokenName + QStringLiteral(": ") + m_value->text());
}

AgeCalculatorView::AgeCalculatorView(const ToolContext& context, QWidget* parent) : ToolScreen(context, parent)
{
    const Clock& clock = ToolServices::of(this).clock();
    // The starting birth date comes from the age engine, worked out from the clock's current
    // moment in the user's zone.
    m_birthDate = age::defaultBirthDate(clock.now(), clock.timeZoneId());

    const CenteredColumn column = addCenteredColumn(this, 480, 24);
    QWidget* content = column.content;

    auto* birth = new QVBoxLayout;
    birth->setSpacing(6);
    birth->addWidget(makeCaption(QStringLiteral("DATE OF BIRTH"), content));
    m_calendar = new QCalendarWidget(content);
    m_calendar->setAccessibleName(QStringLiteral("Date of birth"));
    styleCalendar(m_calendar);
    connect(m_calendar, &QCalendarWidget::selectionChanged, this, &AgeCalculatorView::datePicked);
    birth->addWidget(m_calendar);
    column.layout->addLayout(birth);

    m_future = new ToneLabel(age::kBirthDateInFutureMessage, Style::font(13), TextTone::secondary, content);
    column.layout->addWidget(m_future);

    // The age.
    m_ageCard = new MathCard(content);
    auto* ageLayout = new QVBoxLayout(m_ageCard);
    ageLayout->setContentsMargins(16, 22, 16, 22);
    ageLayout->setSpacing(6);
    m_greeting = new QWidget(m_ageCard);
    auto* greeting = new QVBoxLayout(m_greeting);
    greeting->setContentsMargins(0, 0, 0, 0);
    greeting->setSpacing(6);
    auto* cake = new ToneLabel(QStringLiteral("\U0001F382"), Style::font(36), TextTone::label, m_greeting);
    // The cake gets an empty accessible name rather than its emoji text.
    cake->setAccessibleName(QString());
    greeting->addWidget(cake, 0, Qt::AlignHCenter);
    greeting->addWidget(new ToneLabel(QStringLiteral("Happy Birthday!"), Style::font(16, QFont::DemiBold), TextTone::accent, m_greeting),
                        0, Qt::AlignHCenter);
    ageLayout->addWidget(m_greeting);
    auto* units = new QHBoxLayout;
    units->setSpacing(0);
    units->addStretch(1);
    const QString labels[3] = {QStringLiteral("yr"), QStringLiteral("mo"), QStringLiteral("d")};
    const QString names[3] = {QStringLiteral("Years"), QStringLiteral("Months"), QStringLiteral("Days")};
    for (int i = 0; i < 3; ++i) {
        // A space goes between the numbers but not before the first one.
        if (i > 0)
            units->addWidget(new ToneLabel(QStringLiteral(" "), Style::font(20), TextTone::label, m_ageCard), 0, Qt::AlignBaseline);
        m_units[i] = new AgeUnit(labels[i], names[i], m_ageCard);
        units->addWidget(m_units[i], 0, Qt::AlignBaseline);
    }
    units->addStretch(1);
    ageLayout->addLayout(units);
    column.layout->addWidget(m_ageCard);

    // The totals.
    m_totalsCard = new MathStatCard(4, content);
    column.layout->addWidget(m_totalsCard);

    // The next birthday.
    m_nextCard = new MathCard(content);
    auto* next = new QVBoxLayout(m_nextCard);
    next->setContentsMargins(16, 16, 16, 16);
    next->setSpacing(4);
    next->addWidget(makeCaption(QStringLiteral("NEXT BIRTHDAY"), m_nextCard), 0, Qt::AlignHCenter);
    m_nextDate = new ToneLabel(QString(), Style::font(15, QFont::Medium), TextTone::label, m_nextCard);
    next->addWidget(m_nextDate, 0, Qt::AlignHCenter);
    m_daysAway = new ToneLabel(QString(), Style::font(13), TextTone::secondary, m_nextCard);
    next->addWidget(m_daysAway, 0, Qt::AlignHCenter);
    column.layout->addWidget(m_nextCard);
    column.layout->addStretch(1);

    refresh();
}

void AgeCalculatorView::showEvent(QShowEvent* event)
{
    ToolScreen::showEvent(event);
    // The figures are those of the moment the screen is shown.
    refresh();
}

void AgeCalculatorView::datePicked()
{
    const QByteArray zone = ToolServices::of(this).clock().timeZoneId();
    // The picker edits the calendar date; the time of day of the birth date stays.
    if (auto moved = calendar_math::withCalendarDate(m_birthDate, m_calendar->selectedDate(), zone))
        m_birthDate = *moved;
    refresh();
}

void AgeCalculatorView::refresh()
{
    const Clock& clock = ToolServices::of(this).clock();
    const QDateTime now = clock.now();
    const QByteArray zone = clock.timeZoneId();
    {
        // Without the blocker, setSelectedDate would emit selectionChanged, which runs datePicked
        // and then refresh again.
        const QSignalBlocker blocker(m_calendar);
        // No day after today can be picked.
        if (auto today = calendar_math::calendarDate(now, zone))
            m_calendar->setMaximumDate(*today);
        if (auto birth = calendar_math::calendarDate(m_birthDate, zone))
            m_calendar->setSelectedDate(*birth);
    }

    const age::AgeSummary summary = age::ageSummary(m_birthDate, now, zone, icu_locale::id());
    m_future->setVisible(summary.birthDateInFuture);
    m_ageCard->setVisible(!summary.birthDateInFuture);
    m_totalsCard->setVisible(!summary.birthDateInFuture);
    // The next-birthday card shows only when there is a next date, and never for a birth date in
    // the future.
    const bool hasNext = !summary.birthDateInFuture && summary.nextBirthdayDate.has_value();
    m_nextCard->setVisible(hasNext);
    // For a future date the hidden cards keep whatever values they showed last.
    if (summary.birthDateInFuture)
        return;

    m_greeting->setVisible(summary.isBirthday);
    m_units[0]->setValue(summary.years);
    m_units[1]->setValue(summary.months);
    m_units[2]->setValue(summary.days);
    m_totalsCard->showRows(summary.totals);
    m_nextDate->setText(summary.nextBirthdayDate.value_or(QString()));
    m_nextDate->setAccessibleName(QStringLiteral("Next birthday: ") + m_nextDate->text());
    m_daysAway->setText(summary.daysAwayText.value_or(QString()));
}
