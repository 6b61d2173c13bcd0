/*
 * Builds the timer screen and keeps it in step with a `TimerModel`. The screen has a row of preset
 * chips, three fields for hours, minutes and seconds, a display panel with a "TIME'S UP!" caption,
 * and one action button for Start, Pause and Resume. A 50 ms `QTimer` runs only while the model is
 * running; each `tick` advances the model and stops the timer once the model stops. Every change
 * ends in `refresh`: field edits, presets, actions, reset and chip rebuilds. `refresh` derives the
 * shown time, the button's look and what is visible from the model's mode and the entered seconds.
 * A `Tween` carries the finished look, and `applyFade` maps its value onto tint, wash and caption
 * colour.
 */
#include "tools/clock/screens/TimerToolView.h"

#include "theme/FocusRing.h"
#include "toolkit/Accessibility.h"
#include "toolkit/PlainTextButton.h"
#include "toolkit/ScreenLayout.h"
#include "toolkit/SymbolButton.h"
#include "toolkit/ToneLabel.h"
#include "toolkit/ToolServices.h"
#include "tools/clock/engine/Countdown.h"
#include "tools/clock/screens/ClockParts.h"
#include "tools/clock/screens/PresetEditorSheet.h"
#include "tools/clock/screens/TimeInputField.h"
#include "tools/clock/screens/Tween.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Outside a dialog a push button hands Return and Enter on to its parent; a chip takes them as a press,
// as it takes Space.
class PresetChip final : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            // A held key adds its preset once, as a held Space does.
            if (!event->isAutoRepeat())
                click();
            // Returning without calling the base keeps Return and Enter from being handed on to
            // the parent.
            return;
        }
        QPushButton::keyPressEvent(event);
    }
};

}  // namespace

// `m_scheduler` is declared before `m_model` in the class, so it is already constructed when the
// model receives it here.
TimerToolView::TimerToolView(const ToolContext& context, QWidget* parent)
    : ToolScreen(context, parent), m_model(ToolServices::of(this).clock(), m_scheduler, systemBeep)
{
    m_reset = addClearButton([this] {
        // The timer stops before the model resets, so no tick lands on the half-reset state.
        m_timer->stop();
        m_model.reset();
        refresh();
    });
    m_reset->setText(QStringLiteral("Reset"));
    m_reset->setAccessibleName(QStringLiteral("Reset"));
    m_reset->setTone(TextTone::accent);
    // `refresh` never touches this button, so Reset stays enabled in every mode.
    m_reset->setEnabled(true);

    const ScrollingColumn scroll = makeScrollingColumn(body(), 20);
    bodyLayout()->addWidget(scroll.area);
    QWidget* content = scroll.content;
    QVBoxLayout* column = scroll.layout;
    column->setContentsMargins(20, 16, 20, 20);

    // Presets.
    auto* presets = new QVBoxLayout;
    presets->setSpacing(8);
    auto* caption = new QHBoxLayout;
    caption->addWidget(new ToneLabel(QStringLiteral("PRESETS"), Style::font(10, QFont::DemiBold), TextTone::tertiary, content));
    caption->addStretch(1);
    m_edit = new SymbolButton(QStringLiteral("pencil"), 13, 22, QStringLiteral("Edit Presets"), content);
    caption->addWidget(m_edit);
    presets->addLayout(caption);
    m_chips = new QHBoxLayout;
    m_chips->setSpacing(8);
    // The stretch sits last; `rebuildChips` inserts each chip at its own index ahead of it, which
    // keeps the chips packed to the left in preset order.
    m_chips->addStretch(1);
    presets->addLayout(m_chips);
    column->addLayout(presets);

    // The three fields.
    m_inputRow = new QWidget(content);
    auto* inputs = new QHBoxLayout(m_inputRow);
    inputs->setContentsMargins(0, 0, 0, 0);
    inputs->setSpacing(16);
    // A new screen starts at 0 h 5 min 0 s.
    m_hours = new TimeInputField(QStringLiteral("Hours"), QStringLiteral("0"), m_inputRow);
    m_minutes = new TimeInputField(QStringLiteral("Minutes"), QStringLiteral("5"), m_inputRow);
    m_seconds = new TimeInputField(QStringLiteral("Seconds"), QStringLiteral("0"), m_inputRow);
    for (TimeInputField* field : {m_hours, m_minutes, m_seconds}) {
        inputs->addWidget(field);
        // Every typed change passes through `fieldEdited`, which normalises the text before the
        // display updates.
        connect(field, &TimeInputField::textEdited, this, [this, field] { fieldEdited(field); });
    }
    inputs->addStretch(1);
    column->addWidget(m_inputRow);

    // The display.
    m_panel = new Panel(14, content);
    m_panel->column()->setContentsMargins(0, 24, 0, 24);
    m_panel->column()->setSpacing(8);
    m_timesUp = new QLabel(QStringLiteral("TIME'S UP!"), m_panel);
    m_timesUp->setFont(Style::font(14, QFont::DemiBold));
    m_timesUp->setAlignment(Qt::AlignCenter);
    Accessibility::makeAlert(m_timesUp);
    m_panel->column()->addWidget(m_timesUp);
    m_display = new TimeDisplay(QStringLiteral("Time left"), 56, m_panel);
    m_panel->column()->addWidget(m_display);
    column->addWidget(m_panel);
    // The finished look (red text on a red wash, "TIME'S UP!") fades in and out rather than snapping.
    m_fade = new Tween(m_panel, 300, QEasingCurve::InOutQuad);
    m_fade->setChanged([this] { applyFade(); });
    // A palette switch recomputes the red shades at the current fade amount.
    Style::watchPalette(m_panel, [this] { applyFade(); });

    auto* actions = new QHBoxLayout;
    m_action = new TintedButton(QStringLiteral("Start"), QStringLiteral("play.fill"), Tint::accent, true, content);
    actions->addWidget(m_action);
    actions->addStretch(1);
    column->addLayout(actions);
    column->addStretch(1);

    connect(m_action, &QPushButton::clicked, this, &TimerToolView::runAction);
    connect(m_edit, &QAbstractButton::clicked, this, &TimerToolView::openEditor);

    m_timer = new QTimer(this);
    // Ticks every 50 ms while running, so the display follows the model closely.
    m_timer->setInterval(50);
    connect(m_timer, &QTimer::timeout, this, &TimerToolView::tick);

    rebuildChips();
    refresh();
}

qint64 TimerToolView::enteredSeconds() const
{
    return enteredTimerSeconds(m_hours->text(), m_minutes->text(), m_seconds->text());
}

void TimerToolView::fieldEdited(TimeInputField* field)
{
    // The field keeps whatever `checkedTimerField` makes of its text, and `refresh` then
    // recomputes the shown time and whether Start is enabled.
    field->setText(checkedTimerField(field->text()));
    refresh();
}

// Idle and finished both start afresh from the fields; running pauses and paused resumes.
void TimerToolView::runAction()
{
    switch (m_model.mode()) {
    case TimerModel::Mode::running:
        m_model.pause();
        break;
    case TimerModel::Mode::paused:
        m_model.resume();
        break;
    case TimerModel::Mode::idle:
    case TimerModel::Mode::finished:
        m_model.start(enteredSeconds());
        break;
    }
    // The timer follows the model's running state after the call, not the branch taken, so a start
    // that leaves the model stopped starts no ticking.
    if (m_model.isRunning())
        m_timer->start();
    else
        m_timer->stop();
    refresh();
}

void TimerToolView::tick()
{
    m_model.tick();
    // Once the model leaves the running state, for example by finishing, the timer stops itself.
    if (!m_model.isRunning())
        m_timer->stop();
    refresh();
}

bool TimerToolView::isTicking() const { return m_timer->isActive(); }

void TimerToolView::hideEvent(QHideEvent* event)
{
    // Ticking stops while the screen is hidden.
    m_timer->stop();
    ToolScreen::hideEvent(event);
}

void TimerToolView::applyPreset(const TimerPreset& preset)
{
    // Ignored while running; `refresh` also disables the chips in that mode.
    if (m_model.isRunning())
        return;
    // The preset's length in seconds is split into the three field texts.
    const TimerFields fields = fieldsForPreset(preset.seconds);
    m_hours->setText(fields.hours);
    m_minutes->setText(fields.minutes);
    m_seconds->setText(fields.seconds);
    refresh();
}

QList<QPushButton*> TimerToolView::presetChips() const
{
    QList<QPushButton*> chips;
    // The trailing stretch has no widget, and `qobject_cast` on null gives null, so only chips are
    // collected.
    for (int i = 0; i < m_chips->count(); ++i)
        if (auto* chip = qobject_cast<QPushButton*>(m_chips->itemAt(i)->widget()))
            chips << chip;
    return chips;
}

void TimerToolView::rebuildChips()
{
    // Old chips are taken out of the layout and hidden at once, then deleted on a later turn of
    // the event loop.
    for (QPushButton* chip : presetChips()) {
        m_chips->removeWidget(chip);
        chip->hide();
        chip->deleteLater();
    }
    QWidget* content = m_inputRow->parentWidget();
    for (qsizetype i = 0; i < m_presets.size(); ++i) {
        // The preset is copied, so each chip's click handler keeps its own value even if
        // `m_presets` later changes.
        const TimerPreset preset = m_presets[i];
        auto* chip = new PresetChip(preset.label, content);
        chip->setFont(Style::font(12, QFont::Medium));
        chip->setCursor(Qt::PointingHandCursor);
        chip->setAccessibleName(preset.label);
        FocusRing::setShape(chip, FocusRing::capsule);
        // The chip's style sheet is rebuilt from the current palette now and on each palette
        // change.
        Style::watchPalette(chip, [chip] {
            const Palette& palette = Palette::of(chip);
            chip->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 12px; padding: 6px 12px; }"
                                               "QPushButton:disabled { color: %3; }")
                                    .arg(Palette::faded(palette.secondary, 0.1).name(QColor::HexArgb), palette.label.name(),
                                         palette.tertiary.name(QColor::HexArgb)));
        });
        connect(chip, &QPushButton::clicked, this, [this, preset] { applyPreset(preset); });
        // Inserting at `i` places chip `i` ahead of the stretch, in preset order.
        m_chips->insertWidget(static_cast<int>(i), chip);
    }
    // New chips pick up the enabled state for the current mode.
    refresh();
}

void TimerToolView::openEditor()
{
    // Only one editor at a time; the `QPointer` becomes null once the editor is deleted on close.
    if (m_editor)
        return;
    m_editor = new PresetEditorSheet(m_presets, this);
    m_editor->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_editor, &PresetEditorSheet::presetsChanged, this, &TimerToolView::rebuildChips);
    // Closing on `finished` lets `WA_DeleteOnClose` delete the sheet, which clears `m_editor`.
    connect(m_editor, &QDialog::finished, m_editor, &QWidget::close);
    m_editor->open();
}

void TimerToolView::refresh()
{
    const TimerModel::Mode mode = m_model.mode();
    // The finished look needs both the model's finished flag and the finished mode.
    const bool finished = m_model.isFinished() && mode == TimerModel::Mode::finished;
    const bool counting = mode == TimerModel::Mode::running || mode == TimerModel::Mode::paused;
    const qint64 entered = enteredSeconds();
    // While running or paused the display shows the model's remaining time; otherwise it shows the
    // duration typed into the fields.
    const double shown = counting ? m_model.remaining() : static_cast<double>(entered);
    m_display->setText(formatCountdownTime(shown));
    // A shown time of zero or less is drawn dimmed.
    m_display->setDim(!(shown > 0));
    m_fade->animateTo(finished ? 1 : 0);
    // `animateTo` returns early when the tween is already at or heading for its target, so the
    // colours are applied here directly as well.
    applyFade();
    // The fields are hidden while a countdown is running or paused.
    m_inputRow->setVisible(!counting);
    for (QPushButton* chip : presetChips())
        chip->setEnabled(mode != TimerModel::Mode::running);
    switch (mode) {
    case TimerModel::Mode::running:
        m_action->setLook(QStringLiteral("Pause"), QStringLiteral("pause.fill"), Tint::orange);
        m_action->setEnabled(true);
        break;
    case TimerModel::Mode::paused:
        m_action->setLook(QStringLiteral("Resume"), QStringLiteral("play.fill"), Tint::accent);
        m_action->setEnabled(true);
        break;
    case TimerModel::Mode::idle:
    case TimerModel::Mode::finished:
        m_action->setLook(QStringLiteral("Start"), QStringLiteral("play.fill"), Tint::accent);
        // Start is enabled only when the model accepts the entered number of seconds.
        m_action->setEnabled(m_model.canStart(entered));
        break;
    }
}

void TimerToolView::applyFade()
{
    const qreal amount = m_fade->value();
    m_display->setTint(Tint::red, amount);
    // The wash strength of 0.08 is scaled by the fade amount: nothing at 0, the full wash at 1.
    m_panel->setWash(Tint::red, 0.08, amount);
    Style::setTextColor(m_timesUp, Palette::faded(Palette::of(m_panel).red, amount));
    // The caption stays while it fades out and leaves once it is gone.
    m_timesUp->setVisible(m_fade->target() > 0 || amount > 0);
}
