/*
 * Declares the date calculator screen. The constructor builds every widget, and the public getters
 * expose each input and output so other code can drive the pickers and fields and read the result,
 * total, rows and copy buttons. The private state holds three QDateTime values and the zone id
 * they are computed in. These members, not the widgets, are what refresh() calculates from.
 */
#pragma once

#include "toolkit/ToolScreen.h"

#include <QDateTime>

class CopyFeedback;
class DiffRow;
class Panel;
class PlainTextButton;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class RollingNumber;
class SegmentedPicker;

// Moves a date by days, weeks, months or years, and measures the distance between two dates.
class DateCalculatorView : public ToolScreen {
    Q_OBJECT
public:
    explicit DateCalculatorView(const ToolContext& context, QWidget* parent = nullptr);

    SegmentedPicker* modePicker() const { return m_mode; }
    QDateEdit* startPicker() const { return m_startPicker; }
    SegmentedPicker* operationPicker() const { return m_operation; }
    QLineEdit* amountField() const { return m_amount; }
    QComboBox* unitPicker() const { return m_unit; }
    QLabel* resultLabel() const { return m_result; }
    PlainTextButton* copyResultButton() const { return m_copyResult; }
    QDateEdit* diffStartPicker() const { return m_diffStartPicker; }
    QDateEdit* diffEndPicker() const { return m_diffEndPicker; }
    RollingNumber* totalLabel() const { return m_total; }
    QList<DiffRow*> diffRows() const { return m_rows; }
    PlainTextButton* copyDifferenceButton() const { return m_copyDifference; }
    QWidget* breakdownCard() const { return m_breakdown; }

private:
    QWidget* buildAddSubtract(QWidget* parent);
    QWidget* buildDifference(QWidget* parent);
    QDateEdit* makePicker(QWidget* parent, const QString& caption, QDateTime* bound);
    PlainTextButton* makeCopyButton(QWidget* parent);
    void showPage(int index);
    void refresh();
    void refreshCopyButtons();

    // Zone id taken from the clock service in the constructor; every date conversion on the screen
    // uses it.
    QByteArray m_zone;
    // The date that the Add / Subtract page moves by the amount and unit.
    QDateTime m_startDate;
    // Start and end of the Difference span. A whole-day total below one hides the breakdown card.
    QDateTime m_diffStart;
    QDateTime m_diffEnd;
    SegmentedPicker* m_mode = nullptr;
    QWidget* m_pages = nullptr;
    // The pages, in the same order as the mode picker's segments.
    QList<QWidget*> m_pageList;
    QDateEdit* m_startPicker = nullptr;
    SegmentedPicker* m_operation = nullptr;
    QLineEdit* m_amount = nullptr;
    QComboBox* m_unit = nullptr;
    QLabel* m_result = nullptr;
    PlainTextButton* m_copyResult = nullptr;
    QDateEdit* m_diffStartPicker = nullptr;
    QDateEdit* m_diffEndPicker = nullptr;
    RollingNumber* m_total = nullptr;
    QWidget* m_breakdown = nullptr;
    // The four rows Exact, Weeks, Months and Years, which refresh() indexes by position.
    QList<DiffRow*> m_rows;
    PlainTextButton* m_copyDifference = nullptr;
    // Shared by both copy buttons, so the copied state shows on both.
    CopyFeedback* m_feedback = nullptr;
};
