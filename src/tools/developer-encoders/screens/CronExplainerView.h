#pragma once

#include "toolkit/ToolScreen.h"
#include "tools/developer-encoders/screens/DeveloperToolsParts.h"

#include <QAbstractButton>
#include <QStringList>

#include <array>

class ChoiceGroup;
class InlineCopyButton;
class LatestOnlyWork;
class QLabel;
class QLineEdit;
class ToneLabel;

// A five-field cron expression explained in English, with presets and its next five run times, which
// are searched on a worker while the user types.
class CronExplainerView : public ToolScreen {
    Q_OBJECT
public:
    static constexpr int runCount = 5;

    // One run: its position, its date as shown, and a copy button for that text.
    class RunRow : public QWidget {
    public:
        RunRow(int position, QWidget* parent);
        void setDate(const QString& date);
        QLabel* dateLabel() const { return m_date; }
        InlineCopyButton* copyButton() const { return m_copy; }

    private:
        int m_position;
        QLabel* m_date = nullptr;
        InlineCopyButton* m_copy = nullptr;
    };

    explicit CronExplainerView(const ToolContext& context, QWidget* parent = nullptr);
    ~CronExplainerView() override;

    QLineEdit* expressionField() const { return m_field; }
    QAbstractButton* presetChip(int index) const { return m_chips.at(std::size_t(index)); }
    QWidget* fieldWarning() const { return m_warning; }
    QLabel* explanationLabel() const { return m_explanation; }
    ToneLabel* localTimeLabel() const { return m_localTime; }
    // The runs section shows exactly one of these.
    QLabel* runsMessage() const { return m_runsMessage; }
    QWidget* computingRow() const { return m_computing; }
    QWidget* runList() const { return m_runList; }
    RunRow* runRow(int index) const { return m_runRows.at(std::size_t(index)); }

    bool isComputingRuns() const { return m_isComputingRuns; }
    const QStringList& computedRuns() const { return m_computedRuns; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void expressionChanged();
    void recomputeRuns();
    void showRuns();

    QStringList m_fields;
    QStringList m_computedRuns;  // as shown: date texts in the zone the search used
    bool m_isComputingRuns = false;
    LatestOnlyWork* m_runsTask = nullptr;

    QLineEdit* m_field = nullptr;
    std::array<QAbstractButton*, 7> m_chips{};
    ChoiceGroup* m_presetChoice = nullptr;
    QWidget* m_warning = nullptr;
    RoundedPanel* m_explanationBox = nullptr;
    QLabel* m_explanation = nullptr;
    ToneLabel* m_localTime = nullptr;
    RoundedPanel* m_runsMessageBox = nullptr;
    QLabel* m_runsMessage = nullptr;
    QWidget* m_computing = nullptr;
    RoundedPanel* m_runList = nullptr;
    std::array<RunRow*, runCount> m_runRows{};
    std::array<QWidget*, runCount - 1> m_runDividers{};
};
