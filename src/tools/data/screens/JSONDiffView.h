#pragma once

#include "toolkit/ToneLabel.h"
#include "toolkit/ToolScreen.h"
#include "tools/data/engine/JSONDiff.h"

#include <memory>
#include <vector>

class DeferredComputation;
class DiffListView;
class ElidedLabel;
class PlainTextButton;
class QCheckBox;
class QLabel;
class QStackedWidget;
class TextInputPanel;


// Two JSON documents side by side, A and B, and below them what changed from A to B: a summary, a
// checkbox for the unchanged entries, and either a message or the list of differences.
class JSONDiffView : public ToolScreen {
    Q_OBJECT
public:
    enum class Panel { a, b };

    explicit JSONDiffView(const ToolContext& context, QWidget* parent = nullptr);
    ~JSONDiffView() override;

    TextInputPanel* editor(Panel panel) const { return panel == Panel::a ? m_editorA : m_editorB; }
    // The parse error in the panel's header; empty while the text reads.
    QString errorText(Panel panel) const;
    PlainTextButton* clearButton() const { return m_clear; }
    QLabel* summary() const { return m_summary; }
    QCheckBox* showUnchangedBox() const { return m_showUnchanged; }
    // The message filling the results area; empty while the list is shown.
    QString resultsMessage() const;
    DiffListView* list() const { return m_list; }
    // "Large arrays were compared by position." above the list, or empty.
    QString listNote() const;
    bool isBusy() const;

signals:
    void resultShown();

private:
    struct Outcome;
    // A comparison as the worker hands it over, with its rows for the checkbox's state at the time.
    struct Rows {
        std::shared_ptr<const Outcome> outcome;
        std::vector<JSONDiff::DiffRow> rows;
        bool showUnchanged = false;
    };
    QWidget* makeEditor(Panel panel, const QString& title, TextInputPanel** editor, ElidedLabel** error);
    void recompute();
    void show(Rows rows);
    void refreshRows();
    static void letGo(std::shared_ptr<const Outcome> outcome);
    void clear();

    TextInputPanel* m_editorA = nullptr;
    TextInputPanel* m_editorB = nullptr;
    ElidedLabel* m_errorA = nullptr;
    ElidedLabel* m_errorB = nullptr;
    PlainTextButton* m_clear = nullptr;
    ToneLabel* m_summary = nullptr;
    QCheckBox* m_showUnchanged = nullptr;
    QStackedWidget* m_results = nullptr;
    QLabel* m_message = nullptr;
    QWidget* m_listPage = nullptr;
    ToneLabel* m_note = nullptr;
    DiffListView* m_list = nullptr;
    std::shared_ptr<const Outcome> m_outcome;
    DeferredComputation* m_computation = nullptr;
    DeferredComputation* m_rowsComputation = nullptr;  // the rows again when the checkbox changes
};
