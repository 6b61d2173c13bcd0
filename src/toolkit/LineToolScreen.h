#pragma once

#include "toolkit/PlainTextButton.h"
#include "toolkit/DeferredComputation.h"
#include "toolkit/TextView.h"
#include "toolkit/ToolScreen.h"

#include <QVariant>

#include <functional>

class QHBoxLayout;
class QPushButton;
class TextInputPanel;
class TextOutputPanel;

// The screen of the tools that turn pasted text into a result: the editor on the left, the result on
// the right, "Clear" at the trailing end of the header. The result is worked out once per edit, a large
// text off the UI thread once typing pauses (DeferredComputation), so a screen holding megabytes never
// freezes and the newest edit always wins over results still on their way.
class LineToolScreen : public ToolScreen {
    Q_OBJECT
public:
    TextInputPanel* inputPanel() const { return m_input; }
    TextOutputPanel* outputPanel() const { return m_output; }
    PlainTextButton* clearButton() const { return m_clear; }
    QString text() const;
    void setText(const QString& text);
    // Whether a result is still waiting for a pause in typing or being worked out on a worker thread.
    bool isBusy() const { return m_computation.isBusy(); }
    // What the job worked out besides the output for the result on screen (see Result::details).
    const QVariant& resultDetails() const { return m_details; }

signals:
    void resultShown();

protected:
    struct Result {
        QString output;
        QString header;
        // Anything else the screen shows of the result that costs a pass over a large text (counts,
        // sizes), worked out by the job so the UI thread only shows it.
        QVariant details = {};
    };
    // Works out the result of a text with the screen's settings at the time the job was made. It may run
    // on another thread, so it captures everything it needs by value.
    using Job = std::function<Result(const QString& text)>;

    LineToolScreen(const ToolContext& context, const QString& placeholder,
                   QWidget* parent = nullptr);
    virtual Job job() const = 0;
    // Starts working out the result again; the screen calls it once built and after each setting change.
    void recompute();
    // Controls placed in the header before "Clear", 12 points apart.
    void addTrailingControl(QWidget* control);
    // Space above the editor and the result, for a row of options.
    QVBoxLayout* topLayout() const { return m_top; }
    // For screens whose editor has a bar of its own: the bar, over a divider, holds `title` and moves
    // "Clear" out of the header into it. A `hiddenClear` is shown only while there is text to clear (in
    // the secondary tone); otherwise it stays, drawn active or inactive as in the header.
    struct InputBar {
        QString title;
        QFont titleFont;
        QMargins margins;
        bool hiddenClear = false;
    };
    void addInputBar(const InputBar& bar);
    void showEvent(QShowEvent* event) override;

private:
    // A result as the worker hands it over: the output already made ready for the view.
    struct Delivered {
        Result result;
        TextView::Prepared output;
    };
    void textEdited();
    void showResult(const Delivered& delivered);
    void refreshClear();

    TextInputPanel* m_input = nullptr;
    TextOutputPanel* m_output = nullptr;
    PlainTextButton* m_clear = nullptr;
    bool m_clearHiddenWhileEmpty = false;
    QWidget* m_inputBar = nullptr;  // the editor's own bar, when it has one
    QHBoxLayout* m_trailing = nullptr;
    QVBoxLayout* m_top = nullptr;
    DeferredComputation m_computation;
    QVariant m_details;
};
