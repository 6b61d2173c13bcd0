#pragma once

#include "toolkit/ToolScreen.h"

#include <QDateTime>


class MathCard;
class MathStatCard;
class PlainTextButton;
class QDateEdit;
class ToneLabel;

// A captioned date field with a calendar that drops down. It edits the calendar date of a moment and
// keeps the moment's time of day.
class DatePickerCard : public QWidget {
    Q_OBJECT
public:
    DatePickerCard(const QString& label, QWidget* parent = nullptr);

    QDateTime moment() const { return m_moment; }
    // Shows `moment`'s date in the zone without reporting a change.
    void setMoment(const QDateTime& moment, QByteArrayView zoneId);
    QDateEdit* dateEdit() const { return m_edit; }

signals:
    // The user picked another date; `moment()` holds the new moment.
    void momentEdited();

private:
    QDateTime m_moment;
    QDateEdit* m_edit = nullptr;
};

// The whole days between two dates, the direction, and the span broken down and in weeks, months and
// years.
class DaysBetweenView : public ToolScreen {
    Q_OBJECT
public:
    explicit DaysBetweenView(const ToolContext& context, QWidget* parent = nullptr);

    QDateTime startDate() const { return m_start->moment(); }
    QDateTime endDate() const { return m_end->moment(); }
    DatePickerCard* startCard() const { return m_start; }
    DatePickerCard* endCard() const { return m_end; }
    PlainTextButton* resetButton() const { return m_reset; }
    ToneLabel* dayCount() const { return m_count; }
    ToneLabel* direction() const { return m_direction; }
    MathStatCard* detailsCard() const { return m_details; }

    // One calendar month before now, and now.
    void resetDates();

private:
    void refresh();

    PlainTextButton* m_reset = nullptr;
    DatePickerCard* m_start = nullptr;
    DatePickerCard* m_end = nullptr;
    ToneLabel* m_count = nullptr;
    ToneLabel* m_direction = nullptr;
    MathStatCard* m_details = nullptr;
};
