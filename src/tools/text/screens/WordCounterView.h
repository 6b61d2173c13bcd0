#pragma once

#include "toolkit/PlainTextButton.h"
#include "toolkit/TextBuffer.h"
#include "toolkit/ToolContext.h"
#include "toolkit/ToolScreen.h"
#include "tools/text/engine/TextStatistics.h"

#include <cstdint>
#include <functional>

class DeferredComputation;
class QLabel;
class QPushButton;
class RowCopyButton;
class TextInputPanel;
class ValueLabel;

// One figure of the statistics column with its copy button. A count shows with the locale's grouping
// and copies as plain digits.
class StatRow : public QWidget {
    Q_OBJECT
public:
    StatRow(const QString& label, QWidget* parent = nullptr);

    void setValue(std::int64_t value);
    QString shownValue() const;
    // Whether the caption shows in full (on one line, or two beside a large figure).
    bool captionShownWhole() const;
    QLabel* valueLabel() const;
    RowCopyButton* copyButton() const { return m_copy; }

protected:
    void showValue(const QString& shown, const QString& copied);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fitCaption();

    QString m_label;
    QLabel* m_name = nullptr;
    ValueLabel* m_value = nullptr;
    RowCopyButton* m_copy = nullptr;
};

// The same row for a text figure (the reading time), copied as shown.
class TextStatRow : public StatRow {
    Q_OBJECT
public:
    using StatRow::StatRow;
    void setValue(const QString& value) { showValue(value, value); }
};

// Live counts of words, characters, sentences, paragraphs and lines, and the reading time.
class WordCounterView : public ToolScreen {
    Q_OBJECT
public:
    explicit WordCounterView(const ToolContext& context, QWidget* parent = nullptr);

    TextInputPanel* editor() const { return m_input; }
    PlainTextButton* clearButton() const { return m_clear; }
    StatRow* row(int index) const { return m_rows[index]; }  // 0 … 5 counts, 6 reading time
    TextStatistics statistics() const { return m_stats; }

private:
    void textChanged(const TextBuffer& text);
    void showStatistics(const TextStatistics& stats);

    TextInputPanel* m_input = nullptr;
    PlainTextButton* m_clear = nullptr;
    StatRow* m_rows[7] = {};
    DeferredComputation* m_computation = nullptr;
    TextStatistics m_stats;
};
