#pragma once

#include "toolkit/ToneLabel.h"
#include "toolkit/ToolScreen.h"

#include <QList>
#include <QTimeZone>

#include <memory>

class PlainTextButton;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QTimer;
class RowCopyButton;
class UnixTimestampModel;
namespace unix_time {
class TimestampFormatters;
}

// One result line: its caption, the value (selectable, wrapping in its own column) and a copy button
// that shows a green checkmark for a moment after each copy.
class TsResultRow : public QWidget {
    Q_OBJECT
public:
    TsResultRow(const QString& label, QWidget* parent = nullptr);

    QString label() const { return m_label; }
    QString value() const;
    void setValue(const QString& value);
    QLabel* valueLabel() const { return m_value; }
    RowCopyButton* copyButton() const { return m_copy; }

private:
    QString m_label;
    QLabel* m_value = nullptr;
    RowCopyButton* m_copy = nullptr;
};

// Unix time to dates and back, under a clock that counts the current Unix time every second.
class UnixTimestampView : public ToolScreen {
    Q_OBJECT
public:
    explicit UnixTimestampView(const ToolContext& context, QWidget* parent = nullptr);
    ~UnixTimestampView() override;

    const UnixTimestampModel& model() const { return *m_model; }
    PlainTextButton* nowButton() const { return m_now; }
    QLineEdit* timestampField() const { return m_field; }
    QLabel* messageLabel() const { return m_message; }
    QWidget* dateRowsBlock() const { return m_dateBlock; }
    const QList<TsResultRow*>& dateRows() const { return m_dateRows; }
    const QList<TsResultRow*>& timestampRows() const { return m_timestampRows; }
    QDateTimeEdit* datePicker() const { return m_picker; }
    QLabel* clockLabel() const { return m_clock; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refreshDateRows();
    void refreshTimestampRows();
    void refreshClock();
    void showPickedDate();
    void pickerEdited(const QDateTime& shown);

    UnixTimestampModel* m_model = nullptr;
    std::unique_ptr<unix_time::TimestampFormatters> m_formatters;
    QTimeZone m_zone;

    PlainTextButton* m_now = nullptr;
    QLineEdit* m_field = nullptr;
    ToneLabel* m_message = nullptr;
    QWidget* m_dateBlock = nullptr;
    QList<TsResultRow*> m_dateRows;
    QList<TsResultRow*> m_timestampRows;
    QDateTimeEdit* m_picker = nullptr;
    ToneLabel* m_clock = nullptr;
    QTimer* m_clockTimer = nullptr;
};
