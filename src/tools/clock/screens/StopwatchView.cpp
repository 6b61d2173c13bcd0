/*
 * Builds the stopwatch screen around a StopwatchModel: a time display in a card, Start/Lap/Reset
 * buttons, and a laps section with a Copy All button. A 10 ms precise QTimer runs while the model
 * is running and calls tick, which advances the model and refreshes the display and buttons.
 * refresh only reads the model, while rebuildLaps recreates every lap row from the model's laps
 * after a lap or a reset. Copy All hands the model's laps text to a CopyFeedback, whose
 * copiedChanged signal switches the button between its copy and copied looks.
 */
#include "tools/clock/screens/StopwatchView.h"

#include "platform/Icons.h"
#include "toolkit/CopyFeedback.h"
#include "toolkit/Divider.h"
#include "toolkit/PlainTextButton.h"
#include "toolkit/ScreenLayout.h"
#include "toolkit/ToneLabel.h"
#include "toolkit/ToolServices.h"
#include "tools/clock/screens/ClockParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

StopwatchView::StopwatchView(const ToolContext& context, QWidget* parent)
    : ToolScreen(context, parent), m_model(ToolServices::of(this).clock())
{
    const ScrollingColumn scroll = makeScrollingColumn(body(), 20);
    bodyLayout()->addWidget(scroll.area);
    QVBoxLayout* column = scroll.layout;
    column->setContentsMargins(0, 16, 0, 20);

    auto* card = new Panel(14, scroll.content);
    QVBoxLayout* cardLayout = card->column();
    cardLayout->setContentsMargins(0, 32, 0, 32);
    m_display = new TimeDisplay(QStringLiteral("Elapsed time"), 56, card);
    cardLayout->addWidget(m_display);
    auto* cardRow = new QHBoxLayout;
    cardRow->setContentsMargins(20, 0, 20, 0);
    cardRow->addWidget(card);
    column->addLayout(cardRow);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    buttons->addStretch(1);
    m_main = new TintedButton(QStringLiteral("Start"), QStringLiteral("play.fill"), Tint::accent, true, scroll.content);
    m_lap = new TintedButton(QStringLiteral("Lap"), QStringLiteral("flag"), Tint::accent, false, scroll.content);
    m_reset = new TintedButton(QStringLiteral("Reset"), QStringLiteral("arrow.counterclockwise"), Tint::accent, false, scroll.content);
    for (TintedButton* button : {m_main, m_lap, m_reset})
        buttons->addWidget(button);
    buttons->addStretch(1);
    column->addLayout(buttons);

    m_lapsDivider = new Divider(Qt::Horizontal, scroll.content);
    column->addWidget(m_lapsDivider);
    m_lapsSection = new QWidget(scroll.content);
    auto* laps = new QVBoxLayout(m_lapsSection);
    laps->setContentsMargins(20, 0, 20, 0);
    laps->setSpacing(8);
    auto* lapsHeader = new QHBoxLayout;
    lapsHeader->addWidget(new ToneLabel(QStringLiteral("Laps"), Style::font(12, QFont::Medium), TextTone::secondary, m_lapsSection));
    lapsHeader->addStretch(1);
    m_copyAll = new PlainTextButton(QStringLiteral("Copy All"), QStringLiteral("doc.on.doc"), m_lapsSection);
    m_copyAll->setFont(Style::font(11));
    lapsHeader->addWidget(m_copyAll);
    laps->addLayout(lapsHeader);
    auto* listCard = new Panel(12, m_lapsSection);
    m_lapList = listCard->column();
    laps->addWidget(listCard);
    column->addWidget(m_lapsSection);
    column->addStretch(1);

    m_feedback = new CopyFeedback(this);
    connect(m_feedback, &CopyFeedback::copiedChanged, this, [this] { refreshCopyButton(); });
    connect(m_copyAll, &QPushButton::clicked, this, [this] { m_feedback->copyAndNotify(m_model.lapsText()); });
    connect(m_main, &QPushButton::clicked, this, &StopwatchView::toggleRunning);
    // A lap changes only the list, so the time display needs no refresh here.
    connect(m_lap, &QPushButton::clicked, this, [this] {
        m_model.lap();
        rebuildLaps();
    });
    // The timer is stopped explicitly, so after a reset the next press of the main button is what
    // runs it again; both the list and the display are redrawn.
    connect(m_reset, &QPushButton::clicked, this, [this] {
        m_timer->stop();
        m_model.reset();
        rebuildLaps();
        refresh();
    });

    m_timer = new QTimer(this);
    // PreciseTimer keeps the 10 ms ticks close to exact, so the hundredths advance evenly.
    m_timer->setTimerType(Qt::PreciseTimer);
    m_timer->setInterval(10);
    connect(m_timer, &QTimer::timeout, this, &StopwatchView::tick);

    // Re-applies the Copy All look whenever the palette changes.
    Style::watchPalette(this, [this] { refreshCopyButton(); });
    // Both run once at construction, so the laps section and buttons match the model before
    // anything is clicked.
    rebuildLaps();
    refresh();
}

void StopwatchView::toggleRunning()
{
    // The timer follows the model's state after the toggle, so the display updates only while the
    // model runs.
    m_model.toggleRunning();
    if (m_model.isRunning())
        m_timer->start();
    else
        m_timer->stop();
    refresh();
}

void StopwatchView::tick()
{
    // Stopping is left to toggleRunning, reset and hideEvent; tick itself never stops the timer.
    m_model.tick();
    refresh();
}

bool StopwatchView::isTicking() const { return m_timer->isActive(); }

void StopwatchView::hideEvent(QHideEvent* event)
{
    // Leaving the screen stops the repeating timer; the state ends with the screen anyway.
    m_timer->stop();
    ToolScreen::hideEvent(event);
}

void StopwatchView::refresh()
{
    const bool running = m_model.isRunning();
    // counted is true once any time has elapsed; it decides between Resume and Start, and whether
    // Reset is shown.
    const bool counted = m_model.elapsed() > 0;
    m_display->setText(formatStopwatchTime(m_model.elapsed()));
    // The display is dimmed only in the untouched state: stopped, with zero elapsed.
    m_display->setDim(!running && !counted);
    if (running)
        m_main->setLook(QStringLiteral("Stop"), QStringLiteral("stop.fill"), Tint::red);
    else
        m_main->setLook(counted ? QStringLiteral("Resume") : QStringLiteral("Start"), QStringLiteral("play.fill"), Tint::accent);
    // Lap shows only while running and Reset only when stopped with time counted, so the two are
    // never visible together.
    m_lap->setVisible(running);
    m_reset->setVisible(!running && counted);
}

void StopwatchView::rebuildLaps()
{
    // delete frees only the layout item; the widget itself goes through deleteLater.
    while (QLayoutItem* item = m_lapList->takeAt(0)) {
        // Later: the button that asked for the rebuild may still be inside its click.
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    const QList<StopwatchLap>& laps = m_model.laps();
    // With no laps, both the section and its divider are hidden.
    m_lapsSection->setVisible(!laps.isEmpty());
    m_lapsDivider->setVisible(!laps.isEmpty());
    // The lap list's parent widget is the card, which becomes the parent of every divider and row.
    QWidget* card = m_lapList->parentWidget();
    for (qsizetype i = 0; i < laps.size(); ++i) {
        const StopwatchLap& lap = laps[i];
        if (i > 0)
            m_lapList->addWidget(insetDivider(card, 16));
        auto* row = new QWidget(card);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(16, 10, 16, 10);
        const QString name = QStringLiteral("Lap ") + QString::number(lap.number);
        auto* number = new ToneLabel(name, Style::font(13), TextTone::secondary, row);
        // Fixed widths for the lap name and the total give every row the same columns, so values
        // line up down the list.
        number->setFixedWidth(60);
        layout->addWidget(number);
        layout->addStretch(1);
        const QString split = formatStopwatchTime(lap.split);
        const QString total = formatStopwatchTime(lap.cumulative);
        layout->addWidget(new ToneLabel(split, Style::monospaceFont(13), TextTone::label, row));
        auto* cumulative = new ToneLabel(total, Style::monospaceFont(12), TextTone::secondary, row);
        cumulative->setFixedWidth(120);
        cumulative->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        layout->addWidget(cumulative);
        // Example accessible name: "Lap 3: split <split>, total <total>", with both times from
        // formatStopwatchTime.
        row->setAccessibleName(name + QStringLiteral(": split ") + split + QStringLiteral(", total ") + total);
        m_lapList->addWidget(row);
    }
}

QList<QWidget*> StopwatchView::lapRows() const
{
    QList<QWidget*> rows;
    // Only widgets that own a layout count as rows; each row built in rebuildLaps owns a
    // QHBoxLayout.
    for (int i = 0; i < m_lapList->count(); ++i) {
        QWidget* widget = m_lapList->itemAt(i)->widget();
        if (widget && widget->layout())
            rows << widget;
    }
    return rows;
}

void StopwatchView::refreshCopyButton()
{
    const bool copied = m_feedback->copied();
    m_copyAll->setText(copied ? QStringLiteral("Copied") : QStringLiteral("Copy All"));
    m_copyAll->setSymbol(copied ? QStringLiteral("checkmark") : QStringLiteral("doc.on.doc"));
    // The accessible name follows the visible text, so a screen reader hears "Copied" too.
    m_copyAll->setAccessibleName(m_copyAll->text());
    m_copyAll->setTone(copied ? TextTone::green : TextTone::secondary);
}
