/*
 * Compares the JSON in two editor panels and shows either a message or the list of differences.
 * Each edit of either panel calls recompute. It snapshots both panels and hands a job to
 * m_computation, which parses, compares and builds rows off the UI thread. show then installs the
 * result as m_outcome, which the list also holds as the owner of its rows. Toggling the checkbox
 * rebuilds only the rows, through m_rowsComputation. The results of a comparison that has since
 * been replaced are dropped, and old outcomes are released on a work pool thread.
 */
#include "tools/data/screens/JSONDiffView.h"

#include "common/WorkPool.h"
#include "theme/Style.h"
#include "toolkit/DeferredComputation.h"
#include "toolkit/Divider.h"
#include "toolkit/ElidedLabel.h"
#include "toolkit/PlainTextButton.h"
#include "toolkit/TextInputPanel.h"
#include "toolkit/TextView.h"
#include "toolkit/ToneLabel.h"
#include "tools/data/screens/DataScreenParts.h"
#include "tools/data/screens/JSONDiffListView.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

// One reading of both panels and their comparison. The parsed values are kept with the texts they
// came from, so an edit of one panel reads only that panel again.
struct JSONDiffView::Outcome {
    QString textA;
    QString textB;
    std::shared_ptr<const JSONDiff::Parsed> a;
    std::shared_ptr<const JSONDiff::Parsed> b;
    JSONDiff::Comparison comparison;
    // When set, it fills the results area, and no rows are built for the comparison.
    std::optional<QString> message;
};

JSONDiffView::JSONDiffView(const ToolContext& context, QWidget* parent) : ToolScreen(context, parent)
{
    setMinimumSize(560, 440);
    m_computation = new DeferredComputation(this);
    m_computation->setStartsLargeChangesAtOnce(true);  // a paste of megabytes is not typing
    m_rowsComputation = new DeferredComputation(this);
    m_clear = addClearButton([this] { clear(); });

    auto* editors = new QWidget(body());
    // The editors keep a fixed height of 200, so the results area below takes all the remaining
    // growth.
    editors->setFixedHeight(200);
    auto* editorRow = new QHBoxLayout(editors);
    editorRow->setContentsMargins(0, 0, 0, 0);
    editorRow->setSpacing(0);
    editorRow->addWidget(makeEditor(Panel::a, QStringLiteral("JSON A"), &m_editorA, &m_errorA), 1);
    editorRow->addWidget(new Divider(Qt::Vertical, editors));
    editorRow->addWidget(makeEditor(Panel::b, QStringLiteral("JSON B"), &m_editorB, &m_errorB), 1);
    bodyLayout()->addWidget(editors);
    bodyLayout()->addWidget(new Divider(Qt::Horizontal, body()));

    auto* resultsHeader = new QHBoxLayout;
    resultsHeader->setContentsMargins(14, 8, 14, 8);
    m_summary = new ToneLabel(QString(), 11, QFont::Normal, TextTone::secondary, body());
    resultsHeader->addWidget(m_summary);
    resultsHeader->addStretch(1);
    m_showUnchanged = new QCheckBox(body());
    m_showUnchanged->setFont(Style::font(11));
    // The checkbox stays hidden until a comparison has at least one unchanged entry.
    m_showUnchanged->hide();
    resultsHeader->addWidget(m_showUnchanged);
    bodyLayout()->addLayout(resultsHeader);
    bodyLayout()->addWidget(new Divider(Qt::Horizontal, body()));

    m_results = new QStackedWidget(body());
    // Auto-filling lets the Window colour, set in the palette watcher below, paint the stack's
    // background.
    m_results->setAutoFillBackground(true);
    m_message = new ToneLabel(QString(), 12, QFont::Normal, TextTone::secondary, m_results);
    m_message->setTextFormat(Qt::PlainText);  // parse errors quote the input
    m_message->setWordWrap(true);
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setContentsMargins(24, 0, 24, 0);
    m_results->addWidget(m_message);
    m_listPage = new QWidget(m_results);
    auto* listColumn = new QVBoxLayout(m_listPage);
    listColumn->setContentsMargins(0, 0, 0, 0);
    listColumn->setSpacing(0);
    // The note's text is fixed; show only switches it on when large arrays were compared by
    // position.
    m_note = new ToneLabel(JSONDiff::positionNote(), 11, QFont::Normal, TextTone::orange, m_listPage);
    m_note->setContentsMargins(12, 8, 12, 0);
    m_note->setAccessibleName(JSONDiff::positionNote());
    m_note->hide();
    listColumn->addWidget(m_note);
    m_list = new DiffListView(m_listPage);
    listColumn->addWidget(m_list, 1);
    m_results->addWidget(m_listPage);
    bodyLayout()->addWidget(m_results, 1);

    connect(m_editorA, &TextInputPanel::textChanged, this, [this] { recompute(); });
    connect(m_editorB, &TextInputPanel::textChanged, this, [this] { recompute(); });
    connect(m_showUnchanged, &QCheckBox::toggled, this, [this] { refreshRows(); });
    Style::watchPalette(this, [this] {
        QPalette palette = m_results->palette();
        palette.setColor(QPalette::Window, Palette::of(this).control);
        m_results->setPalette(palette);
    });
    // Run once so the empty panels start in the same state as after any edit.
    recompute();
}

JSONDiffView::~JSONDiffView() = default;

// The out-parameters fill the member pointers for panel A or B. The error label stays hidden until
// show gives it a parse error.
QWidget* JSONDiffView::makeEditor(Panel panel, const QString& title, TextInputPanel** editor, ElidedLabel** error)
{
    auto* column = new QWidget(body());
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(14, 7, 14, 7);
    header->setSpacing(8);
    auto* titleLabel = new ToneLabel(title, 11, QFont::DemiBold, TextTone::secondary, column);
    header->addWidget(titleLabel);
    header->addStretch(1);
    *error = new ElidedLabel(column);
    (*error)->setFont(Style::font(10));
    (*error)->setTextFormat(Qt::PlainText);
    (*error)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    followTone(*error, TextTone::red);
    (*error)->hide();
    header->addWidget(*error, 1);
    layout->addLayout(header);
    layout->addWidget(new Divider(Qt::Horizontal, column));
    *editor = new TextInputPanel(QString(), column);
    (*editor)->editor()->setFont(Style::monospaceFont(12));
    (*editor)->editor()->setAccessibleName(title);
    (*editor)->setObjectName(panel == Panel::a ? QStringLiteral("jsonA") : QStringLiteral("jsonB"));
    layout->addWidget(*editor, 1);
    return column;
}

QString JSONDiffView::errorText(Panel panel) const
{
    const ElidedLabel* label = panel == Panel::a ? m_errorA : m_errorB;
    // isVisibleTo(this) rather than isVisible, so the answer depends only on show having revealed
    // the label, not on whether the screen itself is on screen.
    return label->isVisibleTo(this) ? label->fullText() : QString();
}

QString JSONDiffView::resultsMessage() const
{
    return m_results->currentWidget() == m_message ? m_message->text() : QString();
}

QString JSONDiffView::listNote() const { return m_note->isVisibleTo(this) ? m_note->text() : QString(); }

bool JSONDiffView::isBusy() const { return m_computation->isBusy(); }

void JSONDiffView::recompute()
{
    // Snapshots of both panels: their strings are built on the worker, not here.
    const TextBuffer a = m_editorA->content();
    const TextBuffer b = m_editorB->content();
    m_clear->setActive(!a.isEmpty() || !b.isEmpty());
    // The job captures the outcome current at scheduling time, so it can reuse that outcome's
    // parses. It also captures the checkbox state, so Rows records which state its rows were built
    // for.
    auto job = [a, b, previous = m_outcome, showUnchanged = m_showUnchanged->isChecked()] {
        auto outcome = std::make_shared<Outcome>();
        outcome->textA = a.toString();
        outcome->textB = b.toString();
        const auto reuse = [](const QString& text, const QString& previousText,
                              const std::shared_ptr<const JSONDiff::Parsed>& parsed) {
            // A parse is reused only when one exists and its text is unchanged. Editing only B
            // keeps textA equal to previous->textA, so only B is parsed again.
            return parsed && text == previousText ? parsed : std::make_shared<const JSONDiff::Parsed>(JSONDiff::parse(text));
        };
        // With no previous outcome, the empty text and null pointer make reuse parse both panels.
        outcome->a = reuse(outcome->textA, previous ? previous->textA : QString(), previous ? previous->a : nullptr);
        outcome->b = reuse(outcome->textB, previous ? previous->textB : QString(), previous ? previous->b : nullptr);
        outcome->comparison = JSONDiff::compare(*outcome->a, *outcome->b);
        outcome->message = JSONDiff::resultsMessage(outcome->textA, outcome->textB, *outcome->a, *outcome->b, outcome->comparison);
        // The rows too: a comparison of large documents has hundreds of thousands of them.
        Rows rows;
        rows.showUnchanged = showUnchanged;
        if (!outcome->message)
            rows.rows = JSONDiff::rows(outcome->comparison.diff.diffs, showUnchanged);
        rows.outcome = std::move(outcome);
        return rows;
    };
    // The combined length of both texts is the size the computation is told about.
    m_computation->run(a.size() + b.size(), std::move(job), [this](Rows rows) { show(std::move(rows)); });
    // If the job has not finished when run returns, placeholders replace the old summary, checkbox
    // and list until show arrives.
    if (m_computation->isBusy()) {
        // Nothing about the previous texts may stand while the new ones are read.
        m_summary->setText(QStringLiteral("Diff Results"));
        m_summary->setAccessibleName(QStringLiteral("Diff Results"));
        m_showUnchanged->hide();
        m_message->setText(workingText());
        m_results->setCurrentWidget(m_message);
    }
}

void JSONDiffView::show(Rows rows)
{
    // The previous comparison may hold the values of two large documents: it is let go on a worker.
    std::shared_ptr<const Outcome> previous = std::exchange(m_outcome, rows.outcome);
    const Outcome& o = *m_outcome;
    const auto showError = [](ElidedLabel* label, const std::optional<QString>& error) {
        label->setFullText(error.value_or(QString()));
        // The error label's accessible name is prefixed with "Error: ". When there is no error the
        // label is emptied and hidden.
        label->setAccessibleName(error ? QStringLiteral("Error: ") + *error : QString());
        label->setToolTip(error.value_or(QString()));
        label->setVisible(error.has_value());
    };
    showError(m_errorA, o.a->error);
    showError(m_errorB, o.b->error);

    m_summary->setText(o.comparison.summary);
    m_summary->setAccessibleName(o.comparison.summary);
    const qsizetype unchanged = o.comparison.unchangedCount;
    m_showUnchanged->setText(JSONDiff::showUnchangedLabel(unchanged));
    m_showUnchanged->setVisible(unchanged >= 1);

    if (o.message) {
        m_message->setText(*o.message);
        m_message->setAccessibleName(*o.message);
        m_results->setCurrentWidget(m_message);
        // An empty list releases the list's reference to the previous outcome.
        m_list->setRows(nullptr, {});
    } else {
        m_note->setVisible(o.comparison.diff.comparedByPosition);
        // If the checkbox was toggled while the worker ran, the rows were built for the wrong
        // state. They are dropped and built again through refreshRows.
        if (rows.showUnchanged == m_showUnchanged->isChecked())
            m_list->setRows(m_outcome, std::move(rows.rows));
        else
            refreshRows();
        m_results->setCurrentWidget(m_listPage);
    }
    // This comes after the list has given up its own reference, so the reference released on the
    // worker may be the last one.
    letGo(std::move(previous));
    emit resultShown();
}

void JSONDiffView::refreshRows()
{
    // Without an outcome, or with a message, there is no list to refill.
    if (!m_outcome || m_outcome->message)
        return;
    const std::shared_ptr<const Outcome> outcome = m_outcome;
    const bool showUnchanged = m_showUnchanged->isChecked();
    m_rowsComputation->run(
        outcome->textA.size() + outcome->textB.size(),
        [outcome, showUnchanged] { return JSONDiff::rows(outcome->comparison.diff.diffs, showUnchanged); },
        [this, outcome](std::vector<JSONDiff::DiffRow> rows) {
            // Rows built for an outcome that a newer comparison has replaced are discarded.
            if (outcome == m_outcome)
                m_list->setRows(m_outcome, std::move(rows));
        });
}

// The pointer is moved into the task, so if it holds the last reference, the outcome is destroyed
// on a work pool thread rather than the UI thread.
void JSONDiffView::letGo(std::shared_ptr<const Outcome> outcome)
{
    if (outcome)
        common::workPool().start([outcome = std::move(outcome)]() mutable { outcome.reset(); });
}

void JSONDiffView::clear()
{
    // One edit per panel; the checkbox keeps its state for when unchanged entries come back.
    m_editorA->setText(QString());
    m_editorB->setText(QString());
}
