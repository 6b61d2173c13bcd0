/*
 * A live screen that encodes text into HTML character references or decodes them back. The input
 * sits on the left and the result on the right, under a bar holding the mode switch and a count of
 * references. Every edit and every mode change goes through convert(). convert() snapshots the
 * input and hands the conversion to a DeferredComputation; its result callback fills the output
 * panel, the output's header and the count. setMode() is the only place the mode changes. It
 * ignores a repeat of the current mode, which is why the constructor primes `m_mode` with -1
 * before its first call.
 */
#include "tools/developer-encoders/screens/HTMLEntityView.h"

#include "platform/Icons.h"
#include "theme/Style.h"
#include "toolkit/DeferredComputation.h"
#include "toolkit/Divider.h"
#include "toolkit/PlainTextButton.h"
#include "toolkit/SegmentedPicker.h"
#include "toolkit/SymbolLabel.h"
#include "toolkit/TextInputPanel.h"
#include "toolkit/TextOutputPanel.h"
#include "toolkit/ToneLabel.h"
#include "tools/developer-encoders/engine/HtmlEntities.h"
#include "tools/developer-encoders/screens/DeveloperToolsParts.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

HTMLEntityView::HTMLEntityView(const ToolContext& context, QWidget* parent) : ToolScreen(context, parent)
{
    // Created first, because the output panel below registers with it through holdWhileStale.
    m_computation = new DeferredComputation(this);

    // The mode bar: the switch on the left, the count of references on the right.
    auto* modeBar = new QWidget(body());
    auto* bar = new QHBoxLayout(modeBar);
    bar->setContentsMargins(20, 10, 20, 10);
    bar->setSpacing(12);
    m_modeSwitch = makeModeSwitch({QStringLiteral("Encode"), QStringLiteral("Decode")}, 180, modeBar);
    bar->addWidget(m_modeSwitch);
    bar->addStretch(1);
    m_countRow = new QWidget(modeBar);
    auto* countLayout = new QHBoxLayout(m_countRow);
    countLayout->setContentsMargins(0, 0, 0, 0);
    countLayout->setSpacing(4);
    // Both arrow icons are laid out, but setMode shows only the one for the current direction.
    m_encodeIcon = new SymbolLabel(Icons::symbolName("arrow.right.square"), 11, TextTone::secondary, m_countRow);
    m_decodeIcon = new SymbolLabel(Icons::symbolName("arrow.left.square"), 11, TextTone::secondary, m_countRow);
    countLayout->addWidget(m_encodeIcon);
    countLayout->addWidget(m_decodeIcon);
    // Stays empty until the first result arrives.
    m_count = new ToneLabel(QString(), 11, QFont::Normal, TextTone::secondary, m_countRow);
    countLayout->addWidget(m_count);
    bar->addWidget(m_countRow);
    bodyLayout()->addWidget(modeBar);
    bodyLayout()->addWidget(new Divider(Qt::Horizontal, body()));

    auto* main = new QHBoxLayout;
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(0);
    // Stretch 1 gives the two panes all the height left under the mode bar.
    bodyLayout()->addLayout(main, 1);

    // Left: the input with its own header and "Clear".
    auto* left = new QWidget(body());
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->setSpacing(0);
    auto* inputHeaderRow = new QWidget(left);
    auto* headerLayout = new QHBoxLayout(inputHeaderRow);
    headerLayout->setContentsMargins(14, 8, 14, 8);
    m_inputHeader = new ToneLabel(QString(), 11, QFont::Normal, TextTone::secondary, inputHeaderRow);
    headerLayout->addWidget(m_inputHeader);
    headerLayout->addStretch(1);
    m_clear = new PlainTextButton(QStringLiteral("Clear"), QString(), inputHeaderRow);
    m_clear->setFont(Style::font(11));
    headerLayout->addWidget(m_clear);
    leftLayout->addWidget(inputHeaderRow);
    leftLayout->addWidget(new Divider(Qt::Horizontal, left));
    m_input = new TextInputPanel(QString(), left);
    leftLayout->addWidget(m_input, 1);
    main->addWidget(left, 1);
    main->addWidget(new Divider(Qt::Vertical, body()));

    m_output = new TextOutputPanel(QString(), body());
    // Equal stretches split the width evenly between input and output.
    main->addWidget(m_output, 1);
    // The output is the widget the computation holds while its result is stale.
    m_computation->holdWhileStale({m_output});
    // The two header rows side by side line up, with "Clear" shown or not.
    inputHeaderRow->setFixedHeight(m_output->copyButton()->parentWidget()->sizeHint().height());

    // Emptying the editor emits textChanged, so convert runs and hides Clear and the count.
    connect(m_clear, &PlainTextButton::clicked, this, [this] { m_input->setText(QString()); });
    connect(m_modeSwitch, &SegmentedPicker::picked, this, [this](int index) { setMode(index); });
    connect(m_input, &TextInputPanel::textChanged, this, [this] { convert(); });
    // `m_mode` starts at 0, which would make setMode(0) return early. -1 lets it through, so it
    // sets the labels, the placeholder and the icons.
    m_mode = -1;
    setMode(0);
}

void HTMLEntityView::setMode(int mode)
{
    // Picking the segment that is already selected neither resets anything nor reruns the
    // conversion.
    if (mode == m_mode)
        return;
    m_mode = mode;
    // Re-selecting the segment keeps the switch in step when the mode is set from code, as the
    // constructor does.
    m_modeSwitch->setSelectedIndex(encoding() ? 0 : 1);
    m_encodeIcon->setVisible(encoding());
    m_decodeIcon->setVisible(!encoding());
    m_inputHeader->setText(encoding() ? QStringLiteral("INPUT - plain text") : QStringLiteral("INPUT - HTML entities"));
    setEditorPlaceholder(m_input, encoding() ? QStringLiteral("Paste plain text to encode…")
                                             : QStringLiteral("Paste HTML with entities to decode…"));
    // The same input, read the other way.
    convert();
}

void HTMLEntityView::convert()
{
    // A snapshot of the text: a long one becomes a string on the worker, not at every keystroke here.
    const TextBuffer text = m_input->content();
    // With empty input, the Clear button and the count row are hidden.
    const bool hasText = !text.isEmpty();
    m_clear->setVisible(hasText);
    m_countRow->setVisible(hasText);
    const HtmlEntityMode mode = encoding() ? HtmlEntityMode::encode : HtmlEntityMode::decode;
    const qsizetype size = text.size();
    // The text and the mode are captured by value, so later edits or a mode switch do not affect a
    // job that is already running. Its result goes to the callback, which writes into the panels.
    m_computation->run(size, [text, mode] { return convertHtmlEntities(text.toString(), mode); },
                       [this](HtmlEntityConversion result) {
                           m_output->setOutput(result.output);
                           m_output->setHeader(result.header);
                           m_count->setText(result.referenceCountText);
                           // The screen reader is given the same count text that is shown.
                           m_count->setAccessibleName(result.referenceCountText);
                       });
}
