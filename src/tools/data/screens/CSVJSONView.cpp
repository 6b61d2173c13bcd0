/*
 * Puts the CSV/JSON engine into the two-way converter frame. The constructor adds a divider and
 * the first-row-header checkbox to the mode bar, and each toggle converts again. job() reads the
 * mode and the checkbox on the UI thread and copies them into the closure, so the worker never
 * touches a widget. modeChanged() only hides or shows the option and leaves its check as it was.
 */
#include "tools/data/screens/CSVJSONView.h"

#include "theme/Style.h"
#include "toolkit/Divider.h"
#include "tools/data/engine/CSVJSON.h"

#include <QCheckBox>
#include <QHBoxLayout>

using CSVJSON::Mode;

CSVJSONView::CSVJSONView(const ToolContext& context, QWidget* parent)
    : DataScreenConverter(context, {CSVJSON::modeTitle(Mode::csvToJSON), CSVJSON::modeTitle(Mode::jsonToCSV)}, 200,
                          parent)
{
    m_headerOption = new QWidget(this);
    auto* option = new QHBoxLayout(m_headerOption);
    option->setContentsMargins(0, 0, 0, 0);
    option->setSpacing(12);
    auto* divider = new Divider(Qt::Vertical, m_headerOption);
    divider->setFixedHeight(18);
    option->addWidget(divider);
    m_firstRowHeader = new QCheckBox(CSVJSON::firstRowHeaderLabel(), m_headerOption);
    m_firstRowHeader->setFont(Style::font(12));
    m_firstRowHeader->setChecked(true);
    option->addWidget(m_firstRowHeader);
    // Index 1 puts the option right after the picker at index 0 and before the bar's stretch.
    modeBar()->insertWidget(1, m_headerOption);
    connect(m_firstRowHeader, &QCheckBox::toggled, this, [this] { recompute(); });
    // The first conversion; it also sets the title and placeholder for mode 0. The base
    // constructor cannot reach job(), so it has to run here.
    recompute();
}

DataScreenConverter::Job CSVJSONView::job(const TextBuffer& input) const
{
    return [input, mode = Mode(this->mode()), header = m_firstRowHeader->isChecked()] {
        CSVJSON::ConversionResult result = CSVJSON::convert(input.toString(), mode, header);
        QString title = CSVJSON::outputHeader(result, mode);
        // The prepared output stays empty here; the base fills it on the worker when the result is
        // not an error.
        return Result{std::move(result.text), result.isError, std::move(title), {}};
    };
}

QString CSVJSONView::inputTitleFor(int mode) const { return CSVJSON::inputTitle(Mode(mode)); }

QString CSVJSONView::placeholderFor(int mode) const { return CSVJSON::placeholder(Mode(mode)); }

void CSVJSONView::modeChanged()
{
    // Only CSV has a header row to speak of; the choice is kept for the way back.
    m_headerOption->setVisible(mode() == int(Mode::csvToJSON));
}
