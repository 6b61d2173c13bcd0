/*
 * Builds the CSS tool screen on LineToolScreen: a monospace editor under an "Input" bar and a
 * two-segment picker choosing minify or prettify. Picking a segment stores the mode and calls
 * recompute. job gives the base screen a function that produces the output and its size summary
 * for the mode it captured.
 */
#include "tools/data/screens/CSSToolsView.h"

#include "theme/Style.h"
#include "toolkit/SegmentedPicker.h"
#include "toolkit/TextInputPanel.h"
#include "toolkit/TextView.h"

CSSToolsView::CSSToolsView(const ToolContext& context, QWidget* parent)
    : LineToolScreen(context, QStringLiteral("Paste CSS here…"), parent)
{
    using CssTools::CSSMode;
    // The editor under its own "Input" bar, which holds "Clear"; code reads in columns.
    addInputBar({QStringLiteral("Input"), Style::font(11), QMargins(14, 8, 14, 8), false});
    inputPanel()->editor()->setFont(Style::monospaceFont(12));
    m_picker = new SegmentedPicker({CssTools::modeTitle(CSSMode::minify), CssTools::modeTitle(CSSMode::prettify)},
                                   160, this);
    m_picker->setAccessibleName(QStringLiteral("Mode"));
    m_picker->setSelectedIndex(0);
    addTrailingControl(m_picker);
    connect(m_picker, &SegmentedPicker::picked, this, [this](int index) {
        // Index 1 is the second segment, prettify; any other index selects minify.
        m_mode = index == 1 ? CSSMode::prettify : CSSMode::minify;
        recompute();  // the input stays; only the result changes
    });
    recompute();
}

LineToolScreen::Job CSSToolsView::job() const
{
    // The mode is copied into the lambda, so a job keeps the mode it was made with even if the
    // picker changes later.
    return [mode = m_mode](const QString& text) {
        QString output = CssTools::output(text, mode);
        QString header = CssTools::sizeSummary(text, output, mode);
        return Result{std::move(output), std::move(header)};
    };
}
