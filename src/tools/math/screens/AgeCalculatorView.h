#pragma once

#include "toolkit/ToolScreen.h"

#include <QDateTime>

#include <array>
#include <cstdint>

class MathCard;
class MathStatCard;
class QCalendarWidget;
class ToneLabel;

// One number of the age, large and in the accent colour, with its unit after it.
class AgeUnit : public QWidget {
    Q_OBJECT
public:
    AgeUnit(const QString& label, const QString& spokenName, QWidget* parent = nullptr);
    void setValue(std::int64_t value);
    ToneLabel* valueLabel() const { return m_value; }

private:
    QString m_spokenName;
    ToneLabel* m_value = nullptr;
};

// The age for a date of birth picked in a calendar: years, months and days, the totals lived, and the
// next birthday.
class AgeCalculatorView : public ToolScreen {
    Q_OBJECT
public:
    explicit AgeCalculatorView(const ToolContext& context, QWidget* parent = nullptr);

    QDateTime birthDate() const { return m_birthDate; }
    QCalendarWidget* calendar() const { return m_calendar; }
    ToneLabel* futureMessage() const { return m_future; }
    MathCard* ageCard() const { return m_ageCard; }
    QWidget* greeting() const { return m_greeting; }
    AgeUnit* ageUnit(int index) const { return m_units[index]; }  // years, months, days
    MathStatCard* totalsCard() const { return m_totalsCard; }
    MathCard* nextBirthdayCard() const { return m_nextCard; }
    ToneLabel* nextBirthdayDate() const { return m_nextDate; }
    ToneLabel* daysAway() const { return m_daysAway; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void datePicked();
    void refresh();

    QDateTime m_birthDate;
    QCalendarWidget* m_calendar = nullptr;
    ToneLabel* m_future = nullptr;
    MathCard* m_ageCard = nullptr;
    QWidget* m_greeting = nullptr;
    std::array<AgeUnit*, 3> m_units{};
    MathStatCard* m_totalsCard = nullptr;
    MathCard* m_nextCard = nullptr;
    ToneLabel* m_nextDate = nullptr;
    ToneLabel* m_daysAway = nullptr;
};
