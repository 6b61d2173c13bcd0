#include "toolkit/LineToolScreen.h"

#include "theme/Style.h"
#include "toolkit/Divider.h"
#include "toolkit/ScreenLayout.h"
#include "toolkit/TextBuffer.h"
#include "toolkit/TextInputPanel.h"
#include "toolkit/TextOutputPanel.h"
#include "toolkit/ToneLabel.h"
#include "toolkit/ToolHeader.h"

#include <QHBoxLayout>
#include <QPushButton>

#include <algorithm>

LineToolScreen::LineToolScreen(const ToolContext& context, const QString& placeholder,
                               QWidget* parent)
    : ToolScreen(context, parent)
{
    auto* trailing = new QWidget(this);
    m_trailing = new QHBoxLayout(trailing);
    m_trailing->setContentsMargins(0, 0, 0, 0);
    m_trailing->setSpacing(12);
    m_clear = new PlainTextButton(QStringLiteral("Clear"), QString(), trailing);
    m_clear->setAccessibleName(QStringLiteral("Clear"));
    m_trailing->addWidget(m_clear);
    header()->setTrailingWidget(trailing);
    connect(m_clear, &QPushButton::clicked, this, [this] {
        setText(QString());
        m_input->setFocused(true);
    });

    m_top = new QVBoxLayout;
    m_top->setContentsMargins(0, 0, 0, 0);
    m_top->setSpacing(0);
    bodyLayout()->addLayout(m_top);

    const EditorPane pane = addEditorPane(this, placeholder);
    m_input = pane.input;
    m_output = new TextOutputPanel(QString(), body());
    pane.row->addWidget(m_output, 1);
    m_computation.holdWhileStale({m_output});

    connect(m_input, &TextInputPanel::textChanged, this, &LineToolScreen::textEdited);
    Style::watchPalette(this, [this] { refreshClear(); });
}

QString LineToolScreen::text() const { return m_input->text(); }

void LineToolScreen::setText(const QString& text)
{
    m_input->setText(text);  // reports the edit back through textChanged
}

void LineToolScreen::addTrailingControl(QWidget* control)
{
    m_trailing->insertWidget(m_trailing->count() - 1, control);
}

void LineToolScreen::addInputBar(const InputBar& bar)
{
    auto* column = new QWidget(body());
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* barWidget = new QWidget(column);
    auto* row = new QHBoxLayout(barWidget);
    row->setContentsMargins(bar.margins);
    auto* title = new ToneLabel(bar.title, bar.titleFont, TextTone::secondary, barWidget);
    title->setTextFormat(Qt::PlainText);
    row->addWidget(title);
    row->addStretch(1);
    m_trailing->removeWidget(m_clear);
    m_clear->setParent(barWidget);
    m_clear->setFont(Style::font(11));
    // A Clear shown only while there is text keeps its room, so the bar and the editor under it stay
    // put as the first character is typed.
    QSizePolicy policy = m_clear->sizePolicy();
    policy.setRetainSizeWhenHidden(bar.hiddenClear);
    m_clear->setSizePolicy(policy);
    row->addWidget(m_clear);
    m_inputBar = barWidget;
    layout->addWidget(barWidget);
    layout->addWidget(new Divider(Qt::Horizontal, column));
    // The editor moves into the column, in its place beside the result.
    auto* editorRow = m_input->parentWidget()->layout();
    delete editorRow->replaceWidget(m_input, column);
    layout->addWidget(m_input, 1);
    m_clearHiddenWhileEmpty = bar.hiddenClear;
    refreshClear();
}

void LineToolScreen::showEvent(QShowEvent* event)
{
    ToolScreen::showEvent(event);
    if (m_inputBar) {
        // The editor's bar and the result's header are one height, so the text and its result start
        // level across the divider between them.
        QWidget* outputBar = m_output->headerBar();
        const int height = std::max(m_inputBar->sizeHint().height(), outputBar->sizeHint().height());
        m_inputBar->setFixedHeight(height);
        outputBar->setFixedHeight(height);
    }
    m_input->setFocused(true);
}

void LineToolScreen::textEdited()
{
    refreshClear();
    recompute();
}

void LineToolScreen::recompute()
{
    // The text goes to the job as a snapshot; a large one becomes a string on the worker, not here,
    // and the result is made ready for the view there too.
    const TextBuffer text = m_input->content();
    m_computation.run(
        text.size(),
        [text, work = job()] {
            Delivered delivered{work(text.toString()), {}};
            delivered.output = TextView::prepare(delivered.result.output);
            return delivered;
        },
        [this](const Delivered& delivered) { showResult(delivered); });
}

void LineToolScreen::showResult(const Delivered& delivered)
{
    m_details = delivered.result.details;
    m_output->setOutput(delivered.output);
    m_output->setHeader(delivered.result.header);
    emit resultShown();
}

void LineToolScreen::refreshClear()
{
    if (m_clearHiddenWhileEmpty) {
        m_clear->setEnabled(true);
        m_clear->setTone(TextTone::secondary);
        m_clear->setVisible(!m_input->isEmpty());
        return;
    }
    m_clear->setActive(!m_input->isEmpty());
}
