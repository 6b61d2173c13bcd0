#pragma once

#include "toolkit/TextView.h"
#include "toolkit/ToolScreen.h"

#include <QStringList>

#include <functional>

class DataScreenErrorPanel;
class DeferredComputation;
class PlainTextButton;
class QHBoxLayout;
class QLabel;
class QMessageBox;
class QStackedWidget;
class SegmentedPicker;
class TextInputPanel;
class TextOutputPanel;

// The frame of the two-way converters (YAML ↔ JSON, CSV ↔ JSON): a mode bar, the editor with its
// own header and "Clear" on the left, and on the right either the converted text or the orange
// error panel. The conversion runs once per edit or setting change, a large input off the UI thread
// with the newest edit winning. Switching the direction while the editor holds anything asks whether
// to clear it; the new direction holds either way.
class DataScreenConverter : public ToolScreen {
    Q_OBJECT
public:
    int mode() const { return m_mode; }
    SegmentedPicker* modePicker() const { return m_modePicker; }
    TextInputPanel* input() const { return m_input; }
    TextOutputPanel* output() const { return m_output; }
    QLabel* inputTitle() const { return m_inputTitle; }
    PlainTextButton* inputClearButton() const { return m_inputClear; }
    DataScreenErrorPanel* errorPanel() const { return m_error; }
    bool isShowingError() const;
    // The "Clear Input?" alert while it is open.
    QMessageBox* modeSwitchAlert() const { return m_alert; }
    bool isBusy() const;

signals:
    void resultShown();

protected:
    struct Result {
        QString text;  // the output, or the error panel's message
        bool isError = false;
        QString header;
        TextView::Prepared output;  // the output made ready for the view, on the worker
    };
    // Works out the result of `input` in the current settings; may run on another thread, so it
    // captures what it needs by value. The input is a snapshot: its string is built on the worker.
    using Job = std::function<Result()>;

    DataScreenConverter(const ToolContext& context, const QStringList& modeTitles, int pickerWidth,
                        QWidget* parent = nullptr);
    virtual Job job(const TextBuffer& input) const = 0;
    virtual QString inputTitleFor(int mode) const = 0;
    virtual QString placeholderFor(int mode) const = 0;
    // Called after the mode changed, before converting again.
    virtual void modeChanged() {}

    // The mode bar, for controls after the picker (the stretch follows them).
    QHBoxLayout* modeBar() const { return m_modeBar; }
    // Converts again; the subclass calls it at the end of its constructor and after its own settings change.
    void recompute();

private:
    void setMode(int mode);
    void refreshModeTexts();
    void showResult(const Result& result);

    int m_mode = 0;
    SegmentedPicker* m_modePicker = nullptr;
    QHBoxLayout* m_modeBar = nullptr;
    QLabel* m_inputTitle = nullptr;
    PlainTextButton* m_inputClear = nullptr;
    TextInputPanel* m_input = nullptr;
    QStackedWidget* m_outputs = nullptr;
    TextOutputPanel* m_output = nullptr;
    DataScreenErrorPanel* m_error = nullptr;
    QMessageBox* m_alert = nullptr;
    DeferredComputation* m_computation = nullptr;
};
