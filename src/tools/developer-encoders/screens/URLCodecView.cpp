/*
 * Builds the URL encode/decode screen: a mode picker and, while encoding, a strength picker with
 * its description, above an input editor and an output panel side by side. Mode and style changes
 * go through setMode and setEncodingStyle. Those update the controls through refreshControls and
 * then recompute, while text edits call recompute directly. recompute takes copies of the text,
 * mode and style and runs UrlCodec::convert through a DeferredComputation, whose result sets the
 * output and its header.
 */
#include "tools/developer-encoders/screens/URLCodecView.h"

#include "theme/Style.h"
#include "toolkit/DeferredComputation.h"
#include "toolkit/Divider.h"
#include "toolkit/PlainTextButton.h"
#include "toolkit/ScreenLayout.h"
#include "toolkit/SegmentedPicker.h"
#include "toolkit/TextInputPanel.h"
#include "toolkit/TextOutputPanel.h"
#include "toolkit/ToneLabel.h"
#include "tools/developer-encoders/screens/EncoderScreenParts.h"

#include <QHBoxLayout>
#include "toolkit/TextView.h"
#include <QVBoxLayout>

URLCodecView::URLCodecView(const ToolContext& context, QWidget* parent) : ToolScreen(context, parent)
{
    // Created before anything that calls recompute.
    m_computation = new DeferredComputation(this);
    m_clear = addClearButton([this] { m_input->setText(QString()); });

    // Direction, and while encoding, the strength with a line saying what it keeps.
    auto* controls = new QWidget(body());
    auto* row = new QHBoxLayout(controls);
    row->setContentsMargins(20, 8, 20, 8);
    row->setSpacing(12);
    m_modePicker = enumPicker(UrlCodec::allModes, m_mode, QStringLiteral("Mode"), 150, controls);
    connect(m_modePicker, &SegmentedPicker::picked, this, [this](int index) { setMode(UrlCodec::allModes[std::size_t(index)]); });
    row->addWidget(m_modePicker);
    m_styleDivider = new Divider(Qt::Vertical, controls);
    m_styleDivider->setFixedHeight(18);
    row->addWidget(m_styleDivider);
    m_stylePicker = enumPicker(UrlCodec::allStyles, m_style, QStringLiteral("Encoding style"), 210, controls);
    connect(m_stylePicker, &SegmentedPicker::picked, this,
            [this](int index) { setEncodingStyle(UrlCodec::allStyles[std::size_t(index)]); });
    row->addWidget(m_stylePicker);
    m_description = new ToneLabel(QString(), 11, QFont::Normal, TextTone::tertiary, controls);
    // The line takes the room the pickers leave, on two lines in a narrow window.
    m_description->setWordWrap(true);
    row->addWidget(m_description, 1);
    bodyLayout()->addWidget(controls);
    bodyLayout()->addWidget(new Divider(Qt::Horizontal, body()));

    const EditorPane pane = addEditorPane(this, UrlCodec::inputPlaceholder(m_mode));
    m_input = pane.input;
    m_output = new TextOutputPanel(QStringLiteral("-"), body());
    // The output joins the editor pane's row with a stretch of 1. Together with the Ignored
    // policies below, input and output split the width evenly.
    pane.row->addWidget(m_output, 1);
    m_computation->holdWhileStale({m_output});
    m_input->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    m_output->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    focusWhenFirstShown(this, m_input);

    connect(m_input, &TextInputPanel::textChanged, this, [this] { recompute(); });
    // Sets the style controls' visibility and the placeholder for the starting mode before the
    // first run.
    refreshControls();
    recompute();
}

void URLCodecView::setMode(Mode mode)
{
    // Re-selects even when unchanged to keep the picker in step, then returns early if nothing
    // changed.
    m_modePicker->setSelectedIndex(int(mode));
    if (mode == m_mode)
        return;
    m_mode = mode;
    refreshControls();
    recompute();
}

void URLCodecView::setEncodingStyle(EncodingStyle style)
{
    // Same pattern as setMode: select first, then stop if the style is unchanged.
    m_stylePicker->setSelectedIndex(int(style));
    if (style == m_style)
        return;
    m_style = style;
    refreshControls();
    recompute();
}

void URLCodecView::refreshControls()
{
    // The strength means nothing while decoding: hidden, but kept for the way back.
    const bool encoding = m_mode == Mode::encode;
    m_styleDivider->setVisible(encoding);
    m_stylePicker->setVisible(encoding);
    m_description->setVisible(encoding);
    // The description is updated even while hidden, so it is current when the mode returns to
    // encode.
    m_description->setText(UrlCodec::styleDescription(m_style));
    const QString placeholder = UrlCodec::inputPlaceholder(m_mode);
    m_input->editor()->setPlaceholderText(placeholder);
    m_input->editor()->setAccessibleName(placeholder);
}

void URLCodecView::recompute()
{
    const QString text = m_input->text();
    m_clear->setActive(!text.isEmpty());
    // Copies for the work lambda, so a later mode or style change does not alter a conversion
    // already handed off.
    const Mode mode = m_mode;
    const EncodingStyle style = m_style;
    m_computation->run(
        text.size(), [text, mode, style] { return UrlCodec::convert(text, mode, style); },
        [this](const UrlCodec::Conversion& conversion) {
            m_output->setOutput(conversion.output);
            m_output->setHeader(conversion.header);
        });
}
