/*
 * Builds the shared frame of the converter screens. The constructor lays out the mode bar, the
 * editor column and a stack that holds the output and the error panel. Editing, the Clear button
 * and the picker all lead to recompute(). That call refreshes the mode texts, takes a snapshot of
 * the input and hands the subclass's job to DeferredComputation. showResult() later picks which
 * side of the stack is shown and emits resultShown. setMode() stores the new mode before it
 * converts, so the mode is already in effect when the "Clear Input?" alert opens.
 */
#include "tools/data/screens/DataScreenConverter.h"

#include "theme/Style.h"
#include "toolkit/DeferredComputation.h"
#include "toolkit/Divider.h"
#include "toolkit/PlainTextButton.h"
#include "toolkit/SegmentedPicker.h"
#include "toolkit/TextInputPanel.h"
#include "toolkit/TextOutputPanel.h"
#include "toolkit/TextView.h"
#include "toolkit/ToneLabel.h"
#include "tools/data/screens/DataScreenParts.h"

#include <QHBoxLayout>
#include <QMessageBox>
#include <QStackedWidget>
#include <QVBoxLayout>

DataScreenConverter::DataScreenConverter(const ToolContext& context, const QStringList& modeTitles, int pickerWidth,
                                         QWidget* parent)
    : ToolScreen(context, parent)
{
    setMinimumSize(560, 440);
    m_computation = new DeferredComputation(this);
    m_computation->setStartsLargeChangesAtOnce(true);  // a paste of megabytes is not typing

    auto* bar = new QWidget(body());
    bar->setAutoFillBackground(true);  // drawn in the window colour, which follows the theme by itself
    m_modeBar = new QHBoxLayout(bar);
    m_modeBar->setContentsMargins(20, 10, 20, 10);
    m_modeBar->setSpacing(12);
    m_modePicker = ::modePicker(modeTitles, pickerWidth, QStringLiteral("Direction"), bar);
    // Index 0 matches m_mode's starting value, so the picker and the mode agree before any pick.
    m_modePicker->setSelectedIndex(0);
    m_modeBar->addWidget(m_modePicker);
    m_modeBar->addStretch(1);
    bodyLayout()->addWidget(bar);
    bodyLayout()->addWidget(new Divider(Qt::Horizontal, body()));

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    bodyLayout()->addLayout(row, 1);

    auto* inputColumn = new QWidget(body());
    auto* column = new QVBoxLayout(inputColumn);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* inputHeader = new QHBoxLayout;
    inputHeader->setContentsMargins(14, 8, 14, 8);
    m_inputTitle = new ToneLabel(QString(), 11, QFont::Normal, TextTone::secondary, inputColumn);
    inputHeader->addWidget(m_inputTitle);
    inputHeader->addStretch(1);
    m_inputClear = new PlainTextButton(QStringLiteral("Clear"), QString(), inputColumn);
    m_inputClear->setFont(Style::font(11));
    m_inputClear->setAccessibleName(QStringLiteral("Clear"));
    m_inputClear->hide();
    inputHeader->addWidget(m_inputClear);
    column->addLayout(inputHeader);
    column->addWidget(new Divider(Qt::Horizontal, inputColumn));
    m_input = new TextInputPanel(QString(), inputColumn);
    column->addWidget(m_input, 1);
    row->addWidget(inputColumn, 1);
    row->addWidget(new Divider(Qt::Vertical, body()));

    m_outputs = new QStackedWidget(body());
    m_output = new TextOutputPanel(QString(), m_outputs);
    m_error = new DataScreenErrorPanel(m_outputs);
    m_outputs->addWidget(m_output);
    m_outputs->addWidget(m_error);
    row->addWidget(m_outputs, 1);

    connect(m_inputClear, &QPushButton::clicked, this, [this] { m_input->setText(QString()); });
    connect(m_input, &TextInputPanel::textChanged, this, [this] { recompute(); });
    // Every pick goes through setMode, which ignores a pick of the mode already in force.
    connect(m_modePicker, &SegmentedPicker::picked, this, [this](int index) { setMode(index); });
}

bool DataScreenConverter::isShowingError() const { return m_outputs->currentWidget() == m_error; }

bool DataScreenConverter::isBusy() const { return m_computation->isBusy(); }

void DataScreenConverter::setMode(int mode)
{
    // Picking the current segment again neither converts nor asks about clearing.
    if (mode == m_mode)
        return;
    m_mode = mode;
    m_modePicker->setSelectedIndex(mode);
    modeChanged();
    recompute();
    // Any character counts, white space too: the user may want it gone before typing the other side.
    if (!m_input->isEmpty() && !m_alert) {
        // m_alert allows only one alert at a time. The destroyed connection sets it back to null
        // once the self-deleting box is answered, so the next switch can ask again.
        m_alert = askToClearInput(this, [this] { m_input->setText(QString()); });
        connect(m_alert, &QObject::destroyed, this, [this] { m_alert = nullptr; });
    }
}

void DataScreenConverter::refreshModeTexts()
{
    const QString title = inputTitleFor(m_mode);
    m_inputTitle->setText(title);
    m_inputTitle->setAccessibleName(title);
    const QString placeholder = placeholderFor(m_mode);
    // This runs on every recompute, so the placeholder and its accessible name are set only when
    // the mode actually changed them.
    if (m_input->editor()->placeholderText() != placeholder) {
        m_input->editor()->setPlaceholderText(placeholder);
        m_input->editor()->setAccessibleName(placeholder);
    }
}

void DataScreenConverter::recompute()
{
    refreshModeTexts();
    const TextBuffer text = m_input->content();
    m_inputClear->setVisible(!text.isEmpty());
    // The size lets the computation tell a large paste, which starts at once and off the UI
    // thread, from ordinary typing.
    m_computation->run(
        text.size(),
        [work = job(text)] {
            Result result = work();
            // The text is prepared for the view on the worker as well. Error text skips this
            // because the error panel shows it instead.
            if (!result.isError)
                result.output = TextView::prepare(result.text);
            return result;
        },
        [this](const Result& result) { showResult(result); });
    // Still busy right after run() means the result will arrive later.
    if (m_computation->isBusy()) {
        // The previous result belongs to another text: it goes at once rather than being copied by mistake.
        m_outputs->setCurrentWidget(m_output);
        m_output->setOutput(QString());
        m_output->setHeader(workingText());
    }
}

void DataScreenConverter::showResult(const Result& result)
{
    // An error with no message falls through to the output panel, which shows whatever output and
    // header it carries.
    if (result.isError && !result.text.isEmpty()) {
        m_error->setMessage(result.text);
        m_outputs->setCurrentWidget(m_error);
    } else {
        m_output->setOutput(result.output);
        m_output->setHeader(result.header);
        m_outputs->setCurrentWidget(m_output);
    }
    emit resultShown();
}
