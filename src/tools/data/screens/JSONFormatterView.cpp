/*
 * Builds the JSON formatter screen: a toolbar with the output-mode picker and a validity badge,
 * then an editor pane whose input sits beside a read-only output panel. Every text change and
 * every mode switch goes through recompute. recompute snapshots the editor's text and hands it,
 * with the current mode, to a DeferredComputation, and the prepared result comes back through
 * showResult. While a large text is still pending, showWorking blanks the output and hides the
 * badge, so the old result cannot pass for the new one.
 */
#include "tools/data/screens/JSONFormatterView.h"

#include "toolkit/DeferredComputation.h"
#include "toolkit/Divider.h"
#include "toolkit/PlainTextButton.h"
#include "toolkit/ScreenLayout.h"
#include "toolkit/SegmentedPicker.h"
#include "toolkit/SymbolLabel.h"
#include "toolkit/TextInputPanel.h"
#include "toolkit/TextOutputPanel.h"
#include "toolkit/ToneLabel.h"
#include "tools/data/screens/DataScreenParts.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

JSONFormatterView::JSONFormatterView(const ToolContext& context, QWidget* parent) : ToolScreen(context, parent)
{
    m_computation = new DeferredComputation(this);
    m_computation->setStartsLargeChangesAtOnce(true);  // a paste of megabytes is not typing
    m_clear = addClearButton([this] { m_input->setText(QString()); });

    auto* toolbar = new QWidget(body());
    auto* row = new QHBoxLayout(toolbar);
    row->setContentsMargins(20, 10, 20, 10);
    row->setSpacing(16);
    // The titles are listed in the enum's order, pretty then compact, so a picker index and
    // int(Mode) convert both ways here, in setMode and in the picked handler below.
    m_modePicker = ::modePicker({JSONFormatter::modeTitle(Mode::pretty), JSONFormatter::modeTitle(Mode::compact)}, 160,
                              QStringLiteral("Output mode"), toolbar);
    m_modePicker->setSelectedIndex(int(m_mode));
    row->addWidget(m_modePicker);

    m_badge = new QWidget(toolbar);
    auto* badge = new QHBoxLayout(m_badge);
    badge->setContentsMargins(0, 0, 0, 0);
    badge->setSpacing(4);
    m_validSymbol = new SymbolLabel(QStringLiteral("checkmark.circle.fill"), 12, TextTone::green, m_badge);
    m_invalidSymbol = new SymbolLabel(QStringLiteral("xmark.circle.fill"), 12, TextTone::red, m_badge);
    m_badgeText = new ToneLabel(QString(), 12, QFont::Normal, TextTone::green, m_badge);
    badge->addWidget(m_validSymbol);
    badge->addWidget(m_invalidSymbol);
    badge->addWidget(m_badgeText);
    // Hidden until a result arrives; from then on showResult shows it only while the editor holds
    // text.
    m_badge->hide();
    row->addWidget(m_badge);
    row->addStretch(1);
    bodyLayout()->addWidget(toolbar);
    bodyLayout()->addWidget(new Divider(Qt::Horizontal, body()));

    const EditorPane pane = addEditorPane(this, QStringLiteral("Paste JSON here…"));
    m_input = pane.input;
    m_output = new TextOutputPanel(QStringLiteral("-"), body());
    pane.row->addWidget(m_output, 1);
    focusWhenFirstShown(this, m_input);

    connect(m_modePicker, &SegmentedPicker::picked, this, [this](int index) { setMode(Mode(index)); });
    connect(m_input, &TextInputPanel::textChanged, this, [this] { recompute(); });
    Style::watchPalette(this, [this] { m_clear->setActive(!m_input->text().isEmpty()); });
    // Runs once at construction, so the output panel and its header start from the result for an
    // empty input.
    recompute();
}

// Reports an empty string while the badge is hidden, never a verdict that is not on screen.
QString JSONFormatterView::badgeText() const { return m_badge->isVisible() ? m_badgeText->text() : QString(); }

bool JSONFormatterView::isBusy() const { return m_computation->isBusy(); }

void JSONFormatterView::setMode(Mode mode)
{
    // Picking the current mode again starts no new job.
    if (mode == m_mode)
        return;
    m_mode = mode;
    m_modePicker->setSelectedIndex(int(mode));
    recompute();  // the input stays; only the output's shape changes
}

void JSONFormatterView::recompute()
{
    // The text goes to the job as a snapshot; a large one becomes a string on the worker, not here.
    const TextBuffer text = m_input->content();
    m_clear->setActive(!text.isEmpty());
    m_computation->run(
        text.size(),
        [text, mode = m_mode] {
            Shown shown{JSONFormatter::compute(text.toString(), mode), {}};
            shown.output = TextView::prepare(shown.result.output);
            return shown;
        },
        [this](const Shown& shown) { showResult(shown); });
    // The working state is shown only when the job is still pending after run returns.
    if (m_computation->isBusy())
        showWorking();
}

void JSONFormatterView::showResult(const Shown& shown)
{
    const JSONFormatter::ScreenResult& result = shown.result;
    // An empty editor gets no badge at all, though its result still fills the output and header.
    m_badge->setVisible(!m_input->isEmpty());
    m_validSymbol->setVisible(result.valid);
    m_invalidSymbol->setVisible(!result.valid);
    const QString verdict = result.valid ? QStringLiteral("Valid JSON") : QStringLiteral("Invalid JSON");
    m_badgeText->setText(verdict);
    m_badgeText->setTone(result.valid ? TextTone::green : TextTone::red);
    m_badge->setAccessibleName(verdict);
    m_output->setOutput(shown.output);
    m_output->setHeader(result.countText);
    emit resultShown();
}

void JSONFormatterView::showWorking()
{
    // The result of the previous text would be wrong for this one: it goes at once, so nothing stale
    // can be read or copied while the new one is worked out.
    m_badge->hide();
    m_output->setOutput(QString());
    m_output->setHeader(workingText());
}
