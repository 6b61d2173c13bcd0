/*
 * Builds the cron explainer in a scrolling column: an expression field with a field legend, preset
 * chips and a warning, then the explanation, then the runs section. Every edit goes through
 * expressionChanged, which splits the text into fields, marks the matching preset and sets the
 * sentence. When the screen is visible, expressionChanged starts a search through recomputeRuns;
 * otherwise it only calls showRuns, and showEvent starts the search later. m_fields,
 * m_isComputingRuns and m_computedRuns are the state showRuns reads to choose between the message,
 * the spinner and the list. The destructor supersedes any running search.
 */
#include "tools/developer-encoders/screens/CronExplainerView.h"

#include "common/IcuLocale.h"
#include "common/WorkPool.h"
#include "platform/Icons.h"
#include "platform/core/Clock.h"
#include "theme/FocusRing.h"
#include "theme/Style.h"
#include "toolkit/ChoiceGroup.h"
#include "toolkit/Divider.h"
#include "toolkit/InlineCopyButton.h"
#include "toolkit/PlainButton.h"
#include "toolkit/ScreenLayout.h"
#include "toolkit/SymbolLabel.h"
#include "toolkit/ToneLabel.h"
#include "toolkit/ToolServices.h"
#include "tools/developer-encoders/engine/CronExpression.h"
#include "tools/developer-encoders/engine/CronSchedule.h"
#include "tools/developer-encoders/engine/LatestOnlyWork.h"
#include "tools/developer-encoders/screens/DeveloperToolsParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QScrollArea>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// A preset: a capsule with its label, marked while the expression is exactly the preset's.
class PresetChip final : public PlainButton {
public:
    // The chip is sized from its label: 8 pixels of padding on each side and 4 above and below, so
    // a label 40 pixels wide gives a chip 56 pixels wide.
    PresetChip(const QString& label, QWidget* parent) : PlainButton(parent)
    {
        setText(label);
        setCheckable(true);
        setFont(Style::font(11));
        FocusRing::setShape(this, FocusRing::capsule);
        const QFontMetrics metrics(font());
        setFixedSize(metrics.horizontalAdvance(label) + 16, metrics.height() + 8);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const Palette& palette = Palette::of(this);
        const bool selected = isChecked();
        // The half-pixel inset keeps the 1-pixel outline inside the widget. A corner radius of
        // half the height makes both ends fully round.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setBrush(selected ? Palette::faded(palette.accent, 0.15) : palette.control);
        const QColor outline = selected ? Palette::faded(palette.accent, 0.4) : palette.separator;
        painter.setPen(QPen(outline, 1));
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        painter.setPen(selected ? palette.accent : palette.secondary);
        painter.drawText(rect(), Qt::AlignCenter, text());
    }
};

// A small turning arc while the run search works.
class ProgressSpinner final : public QWidget {
public:
    explicit ProgressSpinner(QWidget* parent) : QWidget(parent)
    {
        setFixedSize(13, 13);  // a small indicator at 0.8
        m_timer.setInterval(80);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            // Every 80 ms the arc turns 30 degrees, so a full turn takes 12 ticks, 960 ms.
            m_angle = (m_angle + 30) % 360;
            update();
        });
    }

protected:
    // The timer runs only while the spinner is shown, so a hidden spinner causes no repaints.
    void showEvent(QShowEvent*) override { m_timer.start(); }
    void hideEvent(QHideEvent*) override { m_timer.stop(); }
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Palette::of(this).secondary, 1.5, Qt::SolidLine, Qt::RoundCap));
        // Qt measures arc angles in sixteenths of a degree, and positive angles go
        // counter-clockwise. The arc spans 270 degrees, and its start moves clockwise as m_angle
        // grows.
        painter.drawArc(QRectF(rect()).adjusted(1, 1, -1, -1), -m_angle * 16, 270 * 16);
    }

private:
    QTimer m_timer{this};
    int m_angle = 0;
};

// The box the explanation and the runs' messages sit in.
RoundedPanel* textBox(QLabel* label, QWidget* parent)
{
    // No outline shade is given, so the box is a plain filled rounded rectangle.
    auto* box = new RoundedPanel(6, [](const Palette& p) { return p.control; }, {}, 0, parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(12, 12, 12, 12);
    // The label is moved into the box; both callers create it without a parent.
    label->setParent(box);
    label->setWordWrap(true);
    // Plain text, so the text is always shown literally and never read as markup.
    label->setTextFormat(Qt::PlainText);
    layout->addWidget(label);
    return box;
}

// Text, size and tone are set together because the same label switches between real text and a
// smaller hint in a different tone.
void setBoxText(QLabel* label, const QString& text, int pixelSize, TextTone tone)
{
    label->setText(text);
    label->setFont(Style::font(pixelSize));
    followTone(label, tone);
}

}  // namespace

CronExplainerView::RunRow::RunRow(int position, QWidget* parent) : QWidget(parent), m_position(position)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 9, 12, 9);
    row->setSpacing(12);
    // The number sits right-aligned in a fixed 16-pixel column, so the dates of all rows start at
    // the same x.
    auto* number = new ToneLabel(QString::number(position), Style::monospaceFont(12), TextTone::tertiary, this);
    number->setFixedWidth(16);
    number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(number);
    m_date = new QLabel(this);
    m_date->setTextFormat(Qt::PlainText);
    m_date->setFont(Style::monospaceFont(13));
    followTone(m_date, TextTone::label);
    row->addWidget(m_date);
    row->addStretch(1);
    m_copy = new InlineCopyButton(QStringLiteral("run ") + QString::number(position), this);
    row->addWidget(m_copy);
}

void CronExplainerView::RunRow::setDate(const QString& date)
{
    // Screen readers hear "Run 2: " followed by the date. The copy button gets just the date text.
    showLabeledValue(m_date, QStringLiteral("Run ") + QString::number(m_position), date);
    m_copy->setValue(date);
}

CronExplainerView::CronExplainerView(const ToolContext& context, QWidget* parent) : ToolScreen(context, parent)
{
    // Each recomputeRuns supersedes the previous search on this task before it starts another.
    m_runsTask = new LatestOnlyWork(&common::workPool(), this);

    const ScrollingColumn scroll = insetScrollingColumn(body(), 20, 20);
    bodyLayout()->addWidget(scroll.area, 1);
    QWidget* content = scroll.content;

    // The expression, what each field means, the presets and the field-count warning.
    auto* expression = new QVBoxLayout;
    expression->setSpacing(6);
    expression->addWidget(sectionCaption(QStringLiteral("EXPRESSION"), 11, TextTone::secondary, content));
    const BoxedField field = boxedField({6, 1, QMargins(10, 10, 10, 10), 15}, QStringLiteral("Expression"), content);
    m_field = field.field;
    m_field->setPlaceholderText(QStringLiteral("e.g. 0 */6 * * *"));
    expression->addWidget(field.box);

    auto* legend = new QHBoxLayout;
    legend->setContentsMargins(10, 0, 10, 0);
    legend->setSpacing(0);
    // Each of the five labels gets stretch 1, so they share the row equally under the field's five
    // positions.
    for (const char* part : {"min", "hour", "day", "month", "weekday"})
        legend->addWidget(new ToneLabel(QString::fromLatin1(part), Style::monospaceFont(11), TextTone::secondary, content), 1);
    expression->addLayout(legend);

    auto* chipScroll = new QScrollArea(content);
    chipScroll->setFrameShape(QFrame::NoFrame);
    chipScroll->setFocusPolicy(Qt::NoFocus);  // the chips themselves take the focus
    chipScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    chipScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    chipScroll->viewport()->setAutoFillBackground(false);
    auto* chips = new QWidget(chipScroll);
    chips->setAutoFillBackground(false);
    auto* chipRow = new QHBoxLayout(chips);
    chipRow->setContentsMargins(0, 0, 0, 0);
    chipRow->setSpacing(6);
    m_presetChoice = new ChoiceGroup(chips);
    // Choosing the chosen preset again changes nothing.
    connect(m_presetChoice, &ChoiceGroup::chosen, this, [this](int index) {
        // Chip indices are cron::presets indices, because chips were added to the group in preset
        // order.
        const QString expression = cron::presets[std::size_t(index)].expression.toString();
        if (m_field->text() != expression)
            m_field->setText(expression);
    });
    // m_chips holds seven entries, so cron::presets must have at most seven.
    for (std::size_t i = 0; i < cron::presets.size(); ++i) {
        const cron::Preset& preset = cron::presets[i];
        auto* chip = new PresetChip(preset.label.toString(), chips);
        m_presetChoice->add(chip);
        chipRow->addWidget(chip);
        m_chips[i] = chip;
    }
    chipRow->addStretch(1);
    chipScroll->setWidget(chips);
    chipScroll->setWidgetResizable(true);
    // The strip is fixed to the chips' preferred height, and both scroll bars are off.
    chipScroll->setFixedHeight(chips->sizeHint().height());
    expression->addWidget(chipScroll);

    m_warning = new QWidget(content);
    auto* warning = new QHBoxLayout(m_warning);
    warning->setContentsMargins(0, 0, 0, 0);
    warning->setSpacing(4);
    warning->addWidget(new SymbolLabel(Icons::symbolName("exclamationmark.triangle.fill"), 11, TextTone::orange, m_warning));
    warning->addWidget(new ToneLabel(QStringLiteral("Enter exactly 5 fields: min hour day month weekday"), 11, QFont::Normal,
                                     TextTone::orange, m_warning));
    warning->addStretch(1);
    expression->addWidget(m_warning);
    scroll.layout->addLayout(expression);
    scroll.layout->addWidget(new Divider(Qt::Horizontal, content));

    // The sentence.
    auto* explanation = new QVBoxLayout;
    explanation->setSpacing(8);
    explanation->addWidget(sectionCaption(QStringLiteral("EXPLANATION"), 11, TextTone::secondary, content));
    m_explanation = new QLabel;
    m_explanationBox = textBox(m_explanation, content);
    explanation->addWidget(m_explanationBox);
    scroll.layout->addLayout(explanation);
    scroll.layout->addWidget(new Divider(Qt::Horizontal, content));

    // The runs: a message, the search at work, or the list.
    auto* runs = new QVBoxLayout;
    runs->setSpacing(8);
    auto* runsHeader = new QHBoxLayout;
    runsHeader->addWidget(sectionCaption(QStringLiteral("NEXT 5 RUNS"), 11, TextTone::secondary, content));
    runsHeader->addStretch(1);
    m_localTime = new ToneLabel(QStringLiteral("Local time"), 11, QFont::Normal, TextTone::tertiary, content);
    runsHeader->addWidget(m_localTime);
    runs->addLayout(runsHeader);

    m_runsMessage = new QLabel;
    m_runsMessageBox = textBox(m_runsMessage, content);
    runs->addWidget(m_runsMessageBox);

    m_computing = new QWidget(content);
    auto* computing = new QHBoxLayout(m_computing);
    computing->setContentsMargins(12, 12, 12, 12);
    computing->addStretch(1);
    computing->addWidget(new ProgressSpinner(m_computing));
    computing->addWidget(new ToneLabel(QStringLiteral("Computing…"), 12, QFont::Normal, TextTone::secondary, m_computing));
    computing->addStretch(1);
    runs->addWidget(m_computing);

    m_runList = new RoundedPanel(6, [](const Palette& p) { return p.control; }, {}, 0, content);
    auto* list = new QVBoxLayout(m_runList);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(0);
    // Dividers go only between rows: runCount rows need runCount - 1 dividers, and divider i - 1
    // sits above row i.
    for (int i = 0; i < runCount; ++i) {
        if (i > 0) {
            m_runDividers[std::size_t(i - 1)] = new Divider(Divider::Spacing{12, 0, 0, 0}, m_runList);
            list->addWidget(m_runDividers[std::size_t(i - 1)]);
        }
        // Positions count from 1, so the first row reads "1" and its copy button is named "run 1".
        m_runRows[std::size_t(i)] = new RunRow(i + 1, m_runList);
        list->addWidget(m_runRows[std::size_t(i)]);
    }
    runs->addWidget(m_runList);
    scroll.layout->addLayout(runs);
    scroll.layout->addStretch(1);

    // The initial text is set before textChanged is connected, and expressionChanged is then
    // called once by hand, so the setup pass runs exactly once.
    m_field->setText(cron::initialExpression.toString());
    connect(m_field, &QLineEdit::textChanged, this, [this] { expressionChanged(); });
    expressionChanged();
}

CronExplainerView::~CronExplainerView()
{
    // A search still running stops at its next day and its result goes nowhere.
    m_runsTask->supersede();
}

void CronExplainerView::showEvent(QShowEvent* event)
{
    ToolScreen::showEvent(event);
    // The present moves on while the screen is away: search again from now.
    if (!event->spontaneous())
        recomputeRuns();
}

void CronExplainerView::expressionChanged()
{
    const QString text = m_field->text();
    // A list of exactly five fields is what this screen treats as a valid expression, here and in
    // recomputeRuns and showRuns.
    m_fields = cron::fields(text);
    int preset = -1;
    // Stops at the first preset whose expression equals the text exactly; the index stays -1 when
    // none does.
    for (std::size_t i = 0; i < cron::presets.size() && preset < 0; ++i)
        if (text == cron::presets[i].expression)
            preset = int(i);
    m_presetChoice->setChosenIndex(preset);
    // The warning is decided by cron::showsFieldWarning from the raw text, not by the number of
    // fields in m_fields.
    m_warning->setVisible(cron::showsFieldWarning(text));

    const QString sentence = cron::explanation(text);
    if (m_fields.size() == 5)
        setBoxText(m_explanation, sentence, 14, TextTone::label);
    else
        setBoxText(m_explanation, QStringLiteral("Enter a valid 5-field cron expression above."), 13, TextTone::tertiary);
    // The accessible name is built from the label's current text, so it follows whichever text was
    // just set.
    m_explanation->setAccessibleName(QStringLiteral("Explanation: ") + m_explanation->text());
    // Off screen there is nothing to search for yet: showing the screen starts the search.
    if (isVisible())
        recomputeRuns();
    else
        showRuns();
}

void CronExplainerView::recomputeRuns()
{
    // Superseding first means a slower, older search cannot later overwrite the runs of the
    // current expression.
    m_runsTask->supersede();
    // With an invalid expression, no search starts. The runs are emptied and computing is cleared,
    // so showRuns shows only the hint.
    if (m_fields.size() != 5) {
        m_computedRuns.clear();
        m_isComputingRuns = false;
        showRuns();
        return;
    }
    m_isComputingRuns = true;
    // Now, the zone and the locale are read here, on the UI thread; the worker gets copies and runs are
    // written in the zone the search used.
    const Clock& clock = ToolServices::of(this).clock();
    m_runsTask->start(
        [fields = m_fields, now = clock.now(), zone = clock.timeZoneId(),
         locale = icu_locale::id()](const std::atomic<bool>& stop) {
            // The search is asked for runCount runs and gets the stop flag. If the flag is set
            // when it returns, formatting is skipped and an empty list comes back.
            const QList<QDateTime> runs = cron::nextRuns(fields, runCount, now, zone, &stop);
            return stop.load(std::memory_order_relaxed) ? QStringList() : cron::formatRunDates(runs, zone, locale);
        },
        [this](QStringList texts) {
            // The result replaces the previous runs and ends the computing state before the
            // section is redrawn.
            m_computedRuns = std::move(texts);
            m_isComputingRuns = false;
            showRuns();
        });
    // The section is redrawn at once so the spinner shows while the search runs.
    showRuns();
}

void CronExplainerView::showRuns()
{
    const bool valid = m_fields.size() == 5;
    m_localTime->setVisible(valid);
    // For a valid expression, the spinner shows while computing, the list when the search has
    // found runs, and the message when it found none. An invalid expression shows only the
    // message.
    const bool listing = valid && !m_isComputingRuns && !m_computedRuns.isEmpty();
    m_computing->setVisible(valid && m_isComputingRuns);
    m_runList->setVisible(listing);
    m_runsMessageBox->setVisible(!valid || (!m_isComputingRuns && m_computedRuns.isEmpty()));
    // The message text is set in both cases, even while the box is hidden, so it is always current
    // when the box appears.
    if (!valid)
        setBoxText(m_runsMessage, QStringLiteral("Enter a valid cron expression to see upcoming run times."), 13,
                   TextTone::tertiary);
    else
        setBoxText(m_runsMessage, QStringLiteral("No matching times found in the next year."), 13, TextTone::secondary);
    m_runsMessage->setAccessibleName(m_runsMessage->text());
    if (!listing)
        return;
    for (int i = 0; i < runCount; ++i) {
        // Fewer runs than rows hide the extra rows and the dividers above them. With 3 runs, rows
        // 1 to 3 and dividers 0 and 1 show; row 4, row 5 and dividers 2 and 3 are hidden.
        const bool shown = i < m_computedRuns.size();
        m_runRows[std::size_t(i)]->setVisible(shown);
        if (shown)
            m_runRows[std::size_t(i)]->setDate(m_computedRuns[i]);
        if (i > 0)
            m_runDividers[std::size_t(i - 1)]->setVisible(shown);
    }
}
