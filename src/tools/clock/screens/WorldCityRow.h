#pragma once

#include "tools/clock/engine/ZoneTexts.h"

#include <QWidget>

class QLabel;
class PlainTextButton;

// One city's live time, date and offset, with its remove button. Screen readers hear all four.
class WorldCityRow : public QWidget {
    Q_OBJECT
public:
    WorldCityRow(const WorldCity& city, QWidget* parent = nullptr);
    const WorldCity& city() const { return m_city; }
    void display(const QDateTime& instant, bool use24Hour, const QByteArray& systemZone);
    QString timeText() const;
    PlainTextButton* removeButton() const { return m_remove; }

signals:
    void removeRequested();

private:
    WorldCity m_city;
    QLabel* m_offset;
    QLabel* m_time;
    QLabel* m_date;
    PlainTextButton* m_remove;
};
