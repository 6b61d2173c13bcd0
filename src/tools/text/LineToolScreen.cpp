/*
 * Shows an editor on the left and an output panel on the right, with a header "Clear" button, and
 * recomputes the output whenever the text changes. Text shorter than workerThreshold is computed
 * at once on the UI thread. Longer text waits for a typing pause and then runs `job` on the thread
 * pool through a QFutureWatcher, one worker at a time. Every recompute bumps a generation counter:
 * a finished worker whose generation is no longer current is dropped, and a new worker is started
 * on the newest text. showResult writes the output and header and emits resultShown.
 */
#include "tools/text/LineToolScreen.h"

#include "app/Style.h"
#include "browser/TextInputPanel.h"
#include "browser/TextOutputPanel.h"
#include "browser/ToolHeader.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QtConcurrent/QtConcurrentRun>

void setPlainButtonColor(QPushButton* button, const QColor& color)
{
    // Borderless and transparent; because the focus outline is removed, an underline marks focus
    // instead. The colour is written with alpha as #AARRGGBB.
    button->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; padding: 2px 0px; color: %1; }"
                                         "QPushButton:focus { outline: none; text-decoration: underline; }")
                              .arg(color.name(QColor::HexArgb)));
}

void refreshAccentButton(QPushButton* button, bool active)
{
    // The palette is read on every call, so a refresh after a theme switch picks up the new
    // colours.
    const Palette& palette = Palette::of(button);
    button->setEnabled(active);
    setPlainButtonColor(button, active ? palette.accent : palette.tertiary);
}

LineToolScreen::LineToolScreen(const QString& title, std::function<void()> onBack, const QString& placeholder,
                               QWidget* parent)
    : ToolScreen(title, std::move(onBack), parent)
{
    auto* trailing = new QWidget(this);
    m_trailing = new QHBoxLayout(trailing);
    m_trailing->setContentsMargins(0, 0, 0, 0);
    m_trailing->setSpacing(12);
    m_clear = makePlainButton(QStringLiteral("Clear"), QString(), trailing);
    m_clear->setAccessibleName(QStringLiteral("Clear"));
    m_trailing->addWidget(m_clear);
    // Clear is the only child at first and stays last; addTrailingControl inserts other controls
    // before it.
    header()->setTrailingWidget(trailing);
    connect(m_clear, &QPushButton::clicked, this, [this] {
        // Going through setText makes the empty text recompute and greys out the button, and focus
        // returns to the editor.
        setText(QString());
        m_input->setFocused(true);
    });

    // An initially empty column, added to the body before the editor row so it sits above it.
    m_top = new QVBoxLayout;
    m_top->setContentsMargins(0, 0, 0, 0);
    m_top->setSpacing(0);
    bodyLayout()->addLayout(m_top);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_input = new TextInputPanel(placeholder, body());
    m_output = new TextOutputPanel(QString(), body());
    row->addWidget(m_input, 1);
    row->addWidget(new Divider(Qt::Vertical, body()));
    row->addWidget(m_output, 1);
    // Stretch 1 gives the row the remaining height; the input and output each have stretch 1, so
    // they share the width equally.
    bodyLayout()->addLayout(row, 1);

    connect(m_input, &TextInputPanel::textChanged, this, &LineToolScreen::textEdited);
    // Single-shot, and restarted by every large edit, so it fires only largeTextPauseMs after the
    // last one.
    m_pause.setSingleShot(true);
    m_pause.setInterval(largeTextPauseMs);
    connect(&m_pause, &QTimer::timeout, this, [this] {
        // One worker at a time: if one is running, its end starts the next with the newest text.
        if (!m_watcher.isRunning())
            startWorker();
    });
    connect(&m_watcher, &QFutureWatcher<Result>::finished, this, [this] {
        const Result result = m_watcher.result();
        // Stale results are dropped. If a pause is still running, its timeout starts the worker,
        // because the watcher is idle by then. If the text has become short, recompute has already
        // shown its result.
        if (m_workerGeneration == m_generation)
            showResult(result);
        else if (m_text.size() >= workerThreshold && !m_pause.isActive())
            startWorker();  // edits came in meanwhile: work on the newest one only
    });
    // Keeps the Clear button's colour in step with theme switches.
    Style::watchPalette(this, [this] { refreshClear(); });
}

void LineToolScreen::setText(const QString& text)
{
    m_input->setText(text);  // reports the edit back through textChanged
    // If textChanged has already delivered the edit, m_text equals `text` and this is skipped, so
    // one edit recomputes only once.
    if (text != m_text)
        textEdited(text);
}

void LineToolScreen::addTrailingControl(QWidget* control)
{
    // count() - 1 keeps Clear last; controls appear left to right in the order they are added.
    m_trailing->insertWidget(m_trailing->count() - 1, control);
}

void LineToolScreen::showEvent(QShowEvent* event)
{
    ToolScreen::showEvent(event);
    m_input->setFocused(true);
}

void LineToolScreen::textEdited(const QString& text)
{
    // The m_generation > 0 guard lets the first call compute even when the text is unchanged. For
    // example, setText("") on a new screen still fills the output once.
    if (text == m_text && m_generation > 0)
        return;
    m_text = text;
    refreshClear();
    recompute();
}

void LineToolScreen::recompute()
{
    // Raising the generation makes any running worker's result stale.
    ++m_generation;
    if (m_text.size() < workerThreshold) {
        // Stops a pause armed by earlier large text, so it does not later start a worker for text
        // that has already been shown.
        m_pause.stop();
        showResult(job(m_text)());
        return;
    }
    m_pause.start();
}

void LineToolScreen::startWorker()
{
    // Records which generation this worker computes for. The job captures m_text now, on the UI
    // thread.
    m_workerGeneration = m_generation;
    m_watcher.setFuture(QtConcurrent::run(job(m_text)));
}

void LineToolScreen::showResult(const Result& result)
{
    m_output->setOutput(result.output);
    m_output->setHeader(result.header);
    emit resultShown();
}

void LineToolScreen::refreshClear()
{
    refreshAccentButton(m_clear, !m_text.isEmpty());
}
