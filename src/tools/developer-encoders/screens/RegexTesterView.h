/*
 * Declares the regex tester screen, which owns its match runner through a unique_ptr and keeps the
 * last reported error and time-out next to its widgets. results() sums up what the results area
 * shows, and the accessors hand out the fields, option boxes, labels and match list.
 */
#pragma once

#include "toolkit/ToolContext.h"
#include "toolkit/ToolScreen.h"
#include "tools/developer-encoders/engine/RegexMatchRunner.h"

#include <memory>
#include <optional>

class PlainTextButton;
class QCheckBox;
class QLabel;
class QLineEdit;
class QStackedWidget;
class RegexMatchListView;
class RoundedFieldBox;
class TextInputPanel;
class ToneLabel;

// Tries a regular expression on a test text and lists every match with its capture groups, live.
class RegexTesterView : public ToolScreen {
    Q_OBJECT
public:
    explicit RegexTesterView(const ToolContext& context, QWidget* parent = nullptr);
    ~RegexTesterView() override;

    // What the results area shows, judged on the fields as they are now.
    enum class Results { enterPattern, fixError, timedOut, matches, nothing, noMatches };
    Results results() const;
    const std::optional<QString>& regexError() const { return m_error; }
    bool regexTimedOut() const { return m_timedOut; }
    // Also false if the runner has not been made yet.
    bool isRunning() const { return m_runner && m_runner->isBusy(); }
    // For tests: a shorter time limit for runaway patterns.
    void setTimeLimitForTesting(int milliseconds);

    PlainTextButton* clearButton() const { return m_clear; }
    QLineEdit* patternField() const { return m_pattern; }
    QCheckBox* caseInsensitiveBox() const { return m_caseInsensitive; }
    QCheckBox* multilineBox() const { return m_multiline; }
    TextInputPanel* testStringInput() const { return m_test; }
    QWidget* errorLine() const { return m_errorLine; }
    ToneLabel* errorLabel() const { return m_errorText; }
    ToneLabel* messageLabel() const { return m_messageText; }
    RegexMatchListView* matchList() const { return m_list; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Replaces the runner whole; it is used by both the constructor and setTimeLimitForTesting.
    void makeRunner(int timeLimitMs);
    void runMatch();
    void received(const Regex::RunResult& result);
    void refresh();
    void refreshColors();

    // Reset first in the destructor, so no report reaches widgets that are being torn down.
    std::unique_ptr<Regex::MatchRunner> m_runner;
    // Taken from each run's report. It holds a value while the pattern fails to compile, and it
    // drives the error line's visibility.
    std::optional<QString> m_error;
    // Cleared when a run starts and set from that run's report.
    bool m_timedOut = false;
    // Ensures the pattern field takes focus only on the first show.
    bool m_shown = false;

    PlainTextButton* m_clear = nullptr;
    RoundedFieldBox* m_patternBox = nullptr;
    QLineEdit* m_pattern = nullptr;
    QCheckBox* m_caseInsensitive = nullptr;
    QCheckBox* m_multiline = nullptr;
    QWidget* m_errorLine = nullptr;
    QLabel* m_errorIcon = nullptr;
    ToneLabel* m_errorText = nullptr;
    TextInputPanel* m_test = nullptr;
    QStackedWidget* m_results = nullptr;
    QWidget* m_message = nullptr;
    QLabel* m_messageIcon = nullptr;
    ToneLabel* m_messageText = nullptr;
    RegexMatchListView* m_list = nullptr;
};
