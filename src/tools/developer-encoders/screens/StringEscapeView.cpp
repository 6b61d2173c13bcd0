/*
 * Builds the string escape screen: a mode picker in the header's title spot, an input editor on
 * the left, and on the right four EscapeRow widgets in a scrolling column, one per dialect. Each
 * text change or mode switch calls recompute, which hands the text and mode to a
 * DeferredComputation. Its result fills the four rows in order. An EscapeRow shows a greyed dash
 * for an empty value and recolours itself when the palette changes.
 */
#include "tools/developer-encoders/screens/StringEscapeView.h"

#include "theme/Style.h"
#include "toolkit/DeferredComputation.h"
#include "toolkit/Divider.h"
#include "toolkit/InlineCopyButton.h"
#include "toolkit/PlainTextButton.h"
#include "toolkit/ScreenLayout.h"
#include "toolkit/SegmentedPicker.h"
#include "toolkit/TextInputPanel.h"
#include "toolkit/ToneLabel.h"
#include "toolkit/ToolHeader.h"
#include "toolkit/WrappingTextView.h"
#include "tools/developer-encoders/screens/EncoderScreenParts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include "toolkit/TextView.h"
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// The heading above either pane: "Input", or the output's heading for the mode.
QWidget* paneHeading(ToneLabel* label, QWidget* parent)
{
    // A padded row with the label on the left and a stretch taking the rest of the width.
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(14, 8, 14, 8);
    layout->addWidget(label);
    layout->addStretch(1);
    return row;
}

QFont valueFont()
{
    // 11.5 px: between the sizes the pixel setter takes, so given in points at the logical 96 dpi.
    QFont font = Style::monospaceFont(12);
    // 11.5 × 72 / 96 = 8.625 pt, which renders 11.5 px tall at 96 dpi.
    font.setPointSizeF(11.5 * 72.0 / 96.0);
    return font;
}

}  // namespace

EscapeRow::EscapeRow(QWidget* parent) : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(4);
    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    m_label = new ToneLabel(QString(), 10, QFont::DemiBold, TextTone::tertiary, this);
    top->addWidget(m_label);
    top->addStretch(1);
    m_copy = new InlineCopyButton(QString(), this);  // named after its row in setRow
    top->addWidget(m_copy);
    column->addLayout(top);
    m_value = new WrappingTextView(this);
    m_value->setFont(valueFont());
    m_value->setMaxLines(4);
    column->addWidget(m_value);
    // Keeps the value colour right after theme switches, using the row stored by setRow.
    Style::watchPalette(this, [this] { refreshColor(); });
}

void EscapeRow::refreshColor()
{
    const Palette& palette = Palette::of(this);
    // The tertiary colour marks the dash placeholder that stands in for an empty value.
    m_value->setTextColor(m_row.value.isEmpty() ? palette.tertiary : palette.label);
}

void EscapeRow::setRow(const StringEscape::EscapeRow& row)
{
    // Stored first, so refreshColor, which also runs on palette changes, sees the value and not
    // the displayed dash.
    m_row = row;
    m_label->setText(row.label);
    m_copy->setValue(row.value);
    m_copy->setSubject(row.label);
    const bool empty = row.value.isEmpty();
    m_value->setText(empty ? QStringLiteral("-") : row.value);
    refreshColor();
    m_value->setAccessibleName(row.label);
    // Screen readers get spokenValue's reading of the text, or the dash when the value is empty.
    m_value->setAccessibleDescription(empty ? QStringLiteral("-") : spokenValue(row.value));
}

StringEscapeView::StringEscapeView(const ToolContext& context, QWidget* parent) : ToolScreen(context, parent)
{
    // Created before anything that calls recompute.
    m_computation = new DeferredComputation(this);

    // The mode picker stands where other tools show their title.
    m_picker = enumPicker(StringEscape::allModes, m_mode, QStringLiteral("Mode"), 180, header());
    header()->titleLabel()->hide();
    // The picker is placed in the header grid's centre column only when the header is laid out
    // with a QGridLayout. Otherwise it is just parented to the header.
    if (auto* grid = qobject_cast<QGridLayout*>(header()->layout()))
        grid->addWidget(m_picker, 0, 1, Qt::AlignCenter);
    // The picked index selects from allModes. setMode then re-selects that same index and applies
    // the mode if it changed.
    connect(m_picker, &SegmentedPicker::picked, this, [this](int index) { setMode(StringEscape::allModes[std::size_t(index)]); });

    m_clear = addClearButton([this] { m_input->setText(QString()); });
    m_clear->setFont(Style::font(12));

    auto* panes = new QHBoxLayout;
    panes->setContentsMargins(0, 0, 0, 0);
    panes->setSpacing(0);
    bodyLayout()->addLayout(panes, 1);

    // Input: heading, divider, editor.
    auto* inputPane = new QWidget(body());
    // With an Ignored horizontal policy and a stretch of 1 on both panes, each pane takes half the
    // width whatever its content wants.
    inputPane->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    auto* inputColumn = new QVBoxLayout(inputPane);
    inputColumn->setContentsMargins(0, 0, 0, 0);
    inputColumn->setSpacing(0);
    inputColumn->addWidget(paneHeading(new ToneLabel(QStringLiteral("Input"), 11, QFont::DemiBold, TextTone::secondary, inputPane), inputPane));
    inputColumn->addWidget(new Divider(Qt::Horizontal, inputPane));
    m_input = new TextInputPanel(StringEscape::inputPlaceholder(m_mode), inputPane);
    inputColumn->addWidget(m_input, 1);
    panes->addWidget(inputPane, 1);
    panes->addWidget(new Divider(Qt::Vertical, body()));

    // Output: heading, divider, the four rows on the text background.
    auto* outputPane = new QWidget(body());
    outputPane->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    m_computation->holdWhileStale({outputPane});
    auto* outputColumn = new QVBoxLayout(outputPane);
    outputColumn->setContentsMargins(0, 0, 0, 0);
    outputColumn->setSpacing(0);
    m_outputHeading = new ToneLabel(StringEscape::outputHeading(m_mode), 11, QFont::Normal, TextTone::secondary, outputPane);
    outputColumn->addWidget(paneHeading(m_outputHeading, outputPane));
    outputColumn->addWidget(new Divider(Qt::Horizontal, outputPane));
    const ScrollingColumn scroll = makeScrollingColumn(outputPane, 0);
    // The viewport must fill its background, or the Window colour set in the palette watcher below
    // would not be painted.
    scroll.area->viewport()->setAutoFillBackground(true);
    // Dividers go only between rows, so four rows get three dividers.
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        if (i > 0)
            scroll.layout->addWidget(new Divider(Qt::Horizontal, scroll.content));
        m_rows[i] = new EscapeRow(scroll.content);
        scroll.layout->addWidget(m_rows[i]);
    }
    scroll.layout->addStretch(1);
    outputColumn->addWidget(scroll.area, 1);
    panes->addWidget(outputPane, 1);

    QScrollArea* area = scroll.area;
    // Captures only the scroll area. Each palette change gives the viewport's Window role the
    // control colour.
    Style::watchPalette(this, [area] {
        QPalette palette = area->viewport()->palette();
        palette.setColor(QPalette::Window, Palette::of(area).control);
        area->viewport()->setPalette(palette);
    });

    connect(m_input, &TextInputPanel::textChanged, this, [this] { recompute(); });
    recompute();
}

void StringEscapeView::setMode(StringEscape::EscapeMode mode)
{
    // Selects the index even when the mode is unchanged, so a call from code keeps the picker in
    // step. An unchanged mode stops here without recomputing.
    m_picker->setSelectedIndex(int(mode));
    if (mode == m_mode)
        return;
    m_mode = mode;
    m_input->editor()->setPlaceholderText(StringEscape::inputPlaceholder(mode));
    m_input->editor()->setAccessibleName(StringEscape::inputPlaceholder(mode));
    m_outputHeading->setText(StringEscape::outputHeading(mode));
    recompute();
}

void StringEscapeView::recompute()
{
    const QString text = m_input->text();
    m_clear->setActive(!text.isEmpty());
    // Copied into the work lambda, which captures nothing from this, so the work does not depend
    // on the screen's later state.
    const StringEscape::EscapeMode mode = m_mode;
    // Four passes over a pasted megabyte take long enough to feel: large inputs go to a worker.
    m_computation->run(
        text.size(), [mode, text] { return StringEscape::outputRows(mode, text); },
        [this](const std::array<StringEscape::EscapeRow, 4>& rows) {
            // outputRows returns four entries, matching m_rows index for index.
            for (std::size_t i = 0; i < rows.size(); ++i)
                m_rows[i]->setRow(rows[i]);
        });
}
