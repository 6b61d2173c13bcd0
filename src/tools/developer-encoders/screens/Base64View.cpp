/*
 * Builds the Base64 screen: a mode switch over an editor pane, with the output panel beside the
 * input, converted again after every edit or mode change. The text-changed signal and setMode both
 * end in convert. convert hands the DeferredComputation the input size, a closure that converts a
 * snapshot of the text, and a callback that writes the output and its header. The clear button's
 * active state is recomputed from the input on each conversion and on each palette change.
 */
#include "tools/developer-encoders/screens/Base64View.h"

#include "toolkit/DeferredComputation.h"
#include "toolkit/Divider.h"
#include "toolkit/PlainTextButton.h"
#include "toolkit/ScreenLayout.h"
#include "toolkit/SegmentedPicker.h"
#include "toolkit/TextInputPanel.h"
#include "toolkit/TextOutputPanel.h"
#include "tools/developer-encoders/engine/Base64.h"
#include "tools/developer-encoders/screens/DeveloperToolsParts.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
// Gives the editor's hint for a mode, both when the pane is built and when the mode changes.
QString placeholderFor(Base64View::Mode mode)
{
    return mode == Base64View::Mode::encode ? QStringLiteral("Paste text to encode…") : QStringLiteral("Paste Base64 to decode…");
}
}  // namespace

Base64View::Base64View(const ToolContext& context, QWidget* parent) : ToolScreen(context, parent)
{
    m_computation = new DeferredComputation(this);
    // Clearing leaves the mode and the focus where they are.
    m_clear = addClearButton([this] { m_input->setText(QString()); });

    auto* modeRow = new QWidget(body());
    auto* modeLayout = new QHBoxLayout(modeRow);
    modeLayout->setContentsMargins(20, 8, 20, 8);
    modeLayout->setSpacing(16);
    m_modeSwitch = makeModeSwitch({QStringLiteral("Encode"), QStringLiteral("Decode")}, 160, modeRow);
    modeLayout->addWidget(m_modeSwitch);
    modeLayout->addStretch(1);
    bodyLayout()->addWidget(modeRow);
    bodyLayout()->addWidget(new Divider(Qt::Horizontal, body()));

    const EditorPane pane = addEditorPane(this, placeholderFor(m_mode));
    m_input = pane.input;
    m_output = new TextOutputPanel(QStringLiteral("-"), body());
    pane.row->addWidget(m_output, 1);
    m_computation->holdWhileStale({m_output});
    focusWhenFirstShown(this, m_input);

    connect(m_modeSwitch, &SegmentedPicker::picked, this,
            [this](int index) { setMode(index == 0 ? Mode::encode : Mode::decode); });
    connect(m_input, &TextInputPanel::textChanged, this, [this] { convert(); });
    // One pass at construction, so the output and the clear button match the input before any
    // edit.
    convert();
    // The active state is read again from the input, not from a stored flag.
    Style::watchPalette(this, [this] { m_clear->setActive(!m_input->isEmpty()); });
}

void Base64View::setMode(Mode mode)
{
    // Picking the segment that is already chosen returns here, so no conversion runs.
    if (mode == m_mode)
        return;
    m_mode = mode;
    // Index 0 is Encode and 1 is Decode, the order the switch's titles were given in.
    m_modeSwitch->setSelectedIndex(mode == Mode::encode ? 0 : 1);
    setEditorPlaceholder(m_input, placeholderFor(mode));
    // The input stays as typed and is read the other way; nothing moves over from the output.
    convert();
}

void Base64View::convert()
{
    // A snapshot of the text: a long one becomes a string on the worker, not at every keystroke here.
    const TextBuffer text = m_input->content();
    m_clear->setActive(!text.isEmpty());
    const Base64Mode mode = m_mode == Mode::encode ? Base64Mode::encode : Base64Mode::decode;
    // The closure captures its own copies of the text and the mode, so a later edit or mode switch
    // does not change a conversion already handed off.
    const qsizetype size = text.size();
    m_computation->run(size, [text, mode] { return convertBase64(text.toString(), mode); },
                       [this](Base64Conversion result) {
                           m_output->setOutput(result.output);
                           m_output->setHeader(result.header);
                       });
}
