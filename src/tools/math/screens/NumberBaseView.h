#pragma once

#include "toolkit/ToolScreen.h"
#include "tools/math/engine/NumberBases.h"

#include <array>

class MathField;
class PlainTextButton;
class QLabel;
class RowCopyButton;
class SegmentedPicker;
class ToneLabel;
class WrappingTextView;

// One row of the result card: a coloured badge, the base's name, the value (selectable) with an
// optional second rendering below it, and a copy button while there is a value.
class BaseResultRowView : public QWidget {
    Q_OBJECT
public:
    explicit BaseResultRowView(const BaseResultRow& row, QWidget* parent = nullptr);
    void setRow(const BaseResultRow& row);
    const BaseResultRow& row() const { return m_row; }

    WrappingTextView* valueView() const { return m_value; }
    ToneLabel* detailLabel() const { return m_detail; }
    RowCopyButton* copyButton() const { return m_copy; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    BaseResultRow m_row;
    QWidget* m_badge = nullptr;
    WrappingTextView* m_value = nullptr;
    ToneLabel* m_detail = nullptr;
    RowCopyButton* m_copy = nullptr;
};

// Converts one signed 64-bit number between decimal, binary, hexadecimal and octal as it is typed.
class NumberBaseView : public ToolScreen {
    Q_OBJECT
public:
    explicit NumberBaseView(const ToolContext& context, QWidget* parent = nullptr);

    InputBase inputBase() const { return m_base; }
    SegmentedPicker* basePicker() const { return m_picker; }
    MathField* field() const { return m_field; }
    ToneLabel* errorLine() const { return m_error; }
    ToneLabel* rangeNote() const { return m_rangeNote; }
    BaseResultRowView* resultRow(InputBase base) const { return m_rows[static_cast<int>(base)]; }
    PlainTextButton* clearButton() const { return m_clear; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void setInputBase(InputBase base);
    void refresh();

    InputBase m_base = InputBase::decimal;
    bool m_shown = false;
    PlainTextButton* m_clear = nullptr;
    SegmentedPicker* m_picker = nullptr;
    MathField* m_field = nullptr;
    ToneLabel* m_error = nullptr;
    std::array<BaseResultRowView*, 4> m_rows{};
    ToneLabel* m_rangeNote = nullptr;
};
