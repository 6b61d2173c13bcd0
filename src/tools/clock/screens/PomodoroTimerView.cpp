/*
 * Builds the Pomodoro screen: three session badges, a dial, Start/Skip/Reset buttons, and the
 * cycle dots above a completed-sessions line, all driven by a PomodoroModel. A 100 ms QTimer calls
 * tick, which advances the model and redraws. The timer runs only while the model reports running,
 * and each button handler starts or stops it after changing the model. Every path ends in refresh,
 * which reads the model and pushes its state into each widget; the model's own changed callback
 * calls refresh too. The gear toggles a settings sheet whose applied signal feeds new settings
 * back into the model.
 */
#include "tools/clock/screens/PomodoroTimerView.h"

#include "toolkit/ScreenLayout.h"
#include "toolkit/SymbolButton.h"
#include "toolkit/Accessibility.h"
#include "toolkit/ToneLabel.h"
#include "toolkit/ToolHeader.h"
#include "toolkit/ToolServices.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

// m_model receives m_scheduler, which the header declares before m_model, so the scheduler is
// already constructed when the model's constructor runs.
PomodoroTimerView::PomodoroTimerView(const ToolContext& context, QWidget* parent)
    : ToolScreen(context, parent), m_model(ToolServices::of(this).clock(), m_scheduler, systemBeep)
{
    m_gear = new SymbolButton(QStringLiteral("gearshape"), 13, 22, QStringLiteral("Settings"), header());
    header()->setTrailingWidget(m_gear);

    const ScrollingColumn scroll = makeScrollingColumn(body(), 24);
    bodyLayout()->addWidget(scroll.area);
    QWidget* content = scroll.content;
    QVBoxLayout* column = scroll.layout;
    column->setContentsMargins(20, 20, 20, 20);

    auto* badges = new QHBoxLayout;
    badges->setSpacing(12);
    badges->addStretch(1);
    // Order matters here: refresh marks a badge active by comparing its index with the session's
    // integer value, so focus, shortBreak and longBreak have to sit at 0, 1 and 2 both in this
    // array and in SessionType.
    const std::pair<SessionType, Tint> kinds[] = {
        {SessionType::focus, Tint::red}, {SessionType::shortBreak, Tint::green}, {SessionType::longBreak, Tint::blue}};
    for (const auto& [type, tint] : kinds) {
        m_badges << new SessionBadge(sessionTypeText(type), tint, content);
        badges->addWidget(m_badges.last());
    }
    badges->addStretch(1);
    column->addLayout(badges);

    m_dial = new PomodoroDial(content);
    column->addWidget(m_dial, 0, Qt::AlignHCenter);

    auto* actions = new QHBoxLayout;
    actions->setSpacing(12);
    actions->addStretch(1);
    m_main = new TintedButton(QStringLiteral("Start"), QStringLiteral("play.fill"), Tint::red, true, content);
    m_skip = new TintedButton(QStringLiteral("Skip"), QStringLiteral("forward.fill"), Tint::accent, false, content);
    m_reset = new TintedButton(QStringLiteral("Reset"), QStringLiteral("arrow.counterclockwise"), Tint::accent, false, content);
    for (TintedButton* button : {m_main, m_skip, m_reset})
        actions->addWidget(button);
    actions->addStretch(1);
    column->addLayout(actions);

    auto* cycle = new QVBoxLayout;
    cycle->setSpacing(8);
    m_dots = new CycleDots(content);
    cycle->addWidget(m_dots, 0, Qt::AlignHCenter);
    m_completed = new ToneLabel(QString(), Style::font(12), TextTone::secondary, content);
    m_completed->setAlignment(Qt::AlignCenter);
    cycle->addWidget(m_completed);
    column->addLayout(cycle);
    column->addStretch(1);

    m_timer = new QTimer(this);
    m_timer->setInterval(100);
    connect(m_timer, &QTimer::timeout, this, &PomodoroTimerView::tick);
    // The model is toggled first and isRunning is read again afterwards, so the QTimer follows
    // whatever state the model actually ended in.
    connect(m_main, &QPushButton::clicked, this, [this] {
        if (m_model.isRunning())
            m_model.pause();
        else
            m_model.start();
        if (m_model.isRunning())
            m_timer->start();
        else
            m_timer->stop();
        refresh();
    });
    // Skip and reset both leave the timer stopped, so the main button has to be pressed again to
    // run the next or restarted session.
    connect(m_skip, &QPushButton::clicked, this, [this] {
        m_timer->stop();
        m_model.skip();
        refresh();
    });
    connect(m_reset, &QPushButton::clicked, this, [this] {
        m_timer->stop();
        m_model.reset();
        refresh();
    });
    connect(m_gear, &QAbstractButton::clicked, this, &PomodoroTimerView::toggleSettings);

    m_model.setChanged([this] { refresh(); });
    refresh();
}

// Runs every 100 ms while the timer is active. Once the model stops running, the timer is stopped
// here, and refresh still runs to show the final state.
void PomodoroTimerView::tick()
{
    m_model.tick();
    if (!m_model.isRunning())
        m_timer->stop();
    refresh();
}

bool PomodoroTimerView::isTicking() const { return m_timer->isActive(); }

// Hiding the screen stops the repeating timer; the model itself is not paused here.
void PomodoroTimerView::hideEvent(QHideEvent* event)
{
    m_timer->stop();
    ToolScreen::hideEvent(event);
}

// Matches the badge tints set in the constructor; focus leaves the switch and falls through to
// red.
Tint PomodoroTimerView::periodTint() const
{
    switch (m_model.session()) {
    case SessionType::shortBreak: return Tint::green;
    case SessionType::longBreak: return Tint::blue;
    case SessionType::focus: break;
    }
    return Tint::red;
}

// A second press on the gear while the sheet is open rejects it. m_sheet is a QPointer, so it
// reads null again once the sheet has been deleted.
void PomodoroTimerView::toggleSettings()
{
    if (m_sheet) {
        m_sheet->reject();
        return;
    }
    m_sheet = new PomodoroSettingsSheet(m_model.settings(), this);
    // WA_DeleteOnClose together with the finished→close connection deletes the sheet however it
    // ends.
    m_sheet->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_sheet, &PomodoroSettingsSheet::applied, this, [this](const PomodoroSettings& settings) {
        m_model.applySettings(settings);
        refresh();
    });
    connect(m_sheet, &QDialog::finished, m_sheet, &QWidget::close);
    m_sheet->open();
}

// Reads everything from the model on each call, so it can follow any change without tracking what
// changed.
void PomodoroTimerView::refresh()
{
    const SessionType session = m_model.session();
    for (qsizetype i = 0; i < m_badges.size(); ++i)
        m_badges[i]->setActive(static_cast<int>(session) == i);
    // The dial's session text is empty only before the first setState, so the refresh during
    // construction announces nothing. After that, any change of session type makes the screen
    // reader speak the dial's new text.
    const bool newPeriod = !m_dial->session().isEmpty() && m_dial->session() != sessionTypeText(session);
    m_dial->setState(m_model.progress(), formatPomodoroTime(m_model.remaining()), sessionTypeText(session), periodTint(),
                     m_model.sessionJustEnded());
    if (newPeriod)
        Accessibility::announceText(this, m_dial->spokenText());
    // Resume versus Start: with sessionSeconds 1500 and remaining 1200, the session has been
    // partly run and the button reads Resume. With remaining still at 1500 it reads Start.
    if (m_model.isRunning())
        m_main->setLook(QStringLiteral("Pause"), QStringLiteral("pause.fill"), Tint::orange);
    else
        m_main->setLook(m_model.sessionSeconds() > m_model.remaining() ? QStringLiteral("Resume") : QStringLiteral("Start"),
                        QStringLiteral("play.fill"), periodTint());
    m_dots->setCounts(m_model.currentCycleCount(), m_model.settings().sessionsBeforeLongBreak);
    const QString completed = completedSessionsText(m_model.completedFocusSessions());
    // Sets the text only when it differs, so refreshes every 100 ms leave the label untouched.
    if (m_completed->text() != completed)
        m_completed->setText(completed);
}
