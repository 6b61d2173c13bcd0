/*
 * Builds the regex tester screen: a pattern field with case and multiline options over an error
 * line, a test-string box, and a results area that switches between a message page and the match
 * list. Each edit or option toggle calls runMatch, which passes the current pattern, text and
 * options to a Regex::MatchRunner. The runner reports back through received, which stores the
 * error, the time-out flag and the matches. Both paths end in refresh, which picks the results
 * page from results(), sets the message text, tone and icon visibility, and then has refreshColors
 * redraw the icons from the palette.
 */
#include "tools/developer-encoders/screens/RegexTesterView.h"

#include "platform/Icons.h"
#include "theme/Style.h"
#include "toolkit/Divider.h"
#include "toolkit/PlainTextButton.h"
#include "toolkit/RoundedFieldBox.h"
#include "toolkit/TextInputPanel.h"
#include "toolkit/ToneLabel.h"
#include "tools/developer-encoders/screens/EncoderScreenParts.h"
#include "tools/developer-encoders/screens/RegexMatchRow.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The pattern and test-string sections share their insets and spacing.
QVBoxLayout* sectionLayout(QWidget* section)
{
    auto* layout = new QVBoxLayout(section);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(8);
    return layout;
}

// A checkbox labelled with a short symbol such as "Aa". The symbol is its accessible name, and the
// help text serves as both the tooltip and the accessible description.
QCheckBox* optionBox(const QString& text, const QFont& font, const QString& help, QWidget* parent)
{
    auto* box = new QCheckBox(text, parent);
    box->setFont(font);
    box->setToolTip(help);
    box->setAccessibleName(text);
    box->setAccessibleDescription(help);
    box->setCursor(Qt::PointingHandCursor);
    return box;
}

}  // namespace

RegexTesterView::RegexTesterView(const ToolContext& context, QWidget* parent) : ToolScreen(context, parent)
{
    // The runner has to exist before any signal is connected, because every edit goes to runMatch,
    // which uses it. That includes the edits the clear button makes.
    makeRunner(Regex::MatchRunner::defaultTimeLimitMs);
    // Clearing both fields emits their own change signals, so each one starts a run by itself.
    // Focus then returns to the pattern field.
    m_clear = addClearButton([this] {
        m_pattern->clear();
        m_test->setText(QString());
        m_pattern->setFocus(Qt::OtherFocusReason);
    });

    // The pattern with its two options, and its compile error.
    auto* patternSection = new QWidget(body());
    QVBoxLayout* pattern = sectionLayout(patternSection);
    pattern->addWidget(spacedCaption(QStringLiteral("PATTERN"), patternSection));
    auto* patternRow = new QHBoxLayout;
    patternRow->setSpacing(10);
    m_patternBox = new RoundedFieldBox(patternSection);
    m_patternBox->setHighlightsFocus(true);
    auto* boxLayout = new QHBoxLayout(m_patternBox);
    boxLayout->setContentsMargins(10, 7, 10, 7);
    m_pattern = new QLineEdit(m_patternBox);
    m_pattern->setFont(Style::monospaceFont(13));
    m_pattern->setPlaceholderText(QStringLiteral("e.g. (\\w+)@(\\w+\\.\\w+)"));
    m_pattern->setAccessibleName(QStringLiteral("Pattern"));
    makeBareField(m_pattern);
    m_patternBox->trackFocusOf(m_pattern);
    boxLayout->addWidget(m_pattern);
    patternRow->addWidget(m_patternBox, 1);
    m_caseInsensitive = optionBox(QStringLiteral("Aa"), Style::font(12, QFont::Medium), QStringLiteral("Case Insensitive"), patternSection);
    patternRow->addWidget(m_caseInsensitive);
    m_multiline = optionBox(QStringLiteral(".*"), Style::monospaceFont(12, QFont::Medium), QStringLiteral("Multiline"), patternSection);
    patternRow->addWidget(m_multiline);
    pattern->addLayout(patternRow);
    m_errorLine = new QWidget(patternSection);
    auto* errorRow = new QHBoxLayout(m_errorLine);
    errorRow->setContentsMargins(0, 0, 0, 0);
    errorRow->setSpacing(4);
    m_errorIcon = new QLabel(m_errorLine);
    m_errorIcon->setFixedSize(11, 11);
    errorRow->addWidget(m_errorIcon, 0, Qt::AlignTop);
    m_errorText = new ToneLabel(QString(), 11, QFont::Normal, TextTone::red, m_errorLine);
    m_errorText->setWordWrap(true);
    // Caps the compile message at two lines, so a long error cannot push the test string and the
    // results further down.
    m_errorText->setMaximumHeight(2 * m_errorText->fontMetrics().lineSpacing());
    errorRow->addWidget(m_errorText, 1);
    pattern->addWidget(m_errorLine);
    bodyLayout()->addWidget(patternSection);
    bodyLayout()->addWidget(new Divider(Qt::Horizontal, body()));

    // The test string.
    auto* testSection = new QWidget(body());
    QVBoxLayout* test = sectionLayout(testSection);
    test->addWidget(spacedCaption(QStringLiteral("TEST STRING"), testSection));
    const BoxedInput boxed = boxedInput(QStringLiteral("Enter test string…"), testSection);
    boxed.box->setFixedHeight(150);
    m_test = boxed.input;
    test->addWidget(boxed.box);
    bodyLayout()->addWidget(testSection);
    bodyLayout()->addWidget(new Divider(Qt::Horizontal, body()));

    // The results: a message, or the list of matches.
    m_results = new QStackedWidget(body());
    m_message = new QWidget(m_results);
    auto* message = new QVBoxLayout(m_message);
    // The top margin is the 16 px inset plus 20 more. The trailing stretch keeps the icon and text
    // near the top instead of centring them.
    message->setContentsMargins(16, 16 + 20, 16, 16);
    message->setSpacing(6);
    m_messageIcon = new QLabel(m_message);
    m_messageIcon->setFixedSize(22, 22);
    message->addWidget(m_messageIcon, 0, Qt::AlignHCenter);
    m_messageText = new ToneLabel(QString(), 13, QFont::Normal, TextTone::secondary, m_message);
    message->addWidget(m_messageText, 0, Qt::AlignHCenter);
    message->addStretch(1);
    // The order the pages are added in does not matter, since refresh chooses one with
    // setCurrentWidget.
    m_results->addWidget(m_message);
    m_list = new RegexMatchListView(m_results);
    m_results->addWidget(m_list);
    bodyLayout()->addWidget(m_results, 1);

    // Each change starts a run; the runner waits for a pause in typing before it compiles.
    connect(m_pattern, &QLineEdit::textChanged, this, [this] { runMatch(); });
    connect(m_test, &TextInputPanel::textChanged, this, [this] { runMatch(); });
    connect(m_caseInsensitive, &QCheckBox::toggled, this, [this] { runMatch(); });
    connect(m_multiline, &QCheckBox::toggled, this, [this] { runMatch(); });
    Style::watchPalette(this, [this] { refreshColors(); });
    // Sets the starting state without a run: with an empty pattern, results() gives enterPattern
    // and its hint is shown.
    refresh();
}

RegexTesterView::~RegexTesterView()
{
    // Stops the search in flight and waits for its worker, before anything it reports to is gone.
    m_runner.reset();
}

void RegexTesterView::makeRunner(int timeLimitMs)
{
    // Assigning to the unique_ptr destroys any previous runner, so a new time limit drops whatever
    // search the old runner held.
    m_runner = std::make_unique<Regex::MatchRunner>([this](const Regex::RunResult& result) { received(result); }, nullptr,
                                                    Regex::MatchRunner::defaultPauseMs, timeLimitMs);
}

void RegexTesterView::setTimeLimitForTesting(int milliseconds) { makeRunner(milliseconds); }

void RegexTesterView::showEvent(QShowEvent* event)
{
    ToolScreen::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        m_pattern->setFocus(Qt::OtherFocusReason);
    }
}

void RegexTesterView::runMatch()
{
    // A time-out belongs to the run it ended: the new run starts without it.
    m_timedOut = false;
    Regex::Options options;
    options.caseInsensitive = m_caseInsensitive->isChecked();
    options.multiline = m_multiline->isChecked();
    m_runner->runMatch(m_pattern->text(), m_test->text(), options);
    // Refreshes at once, so the cleared time-out and the new field texts show before the runner
    // reports. The previous error and matches stay until received replaces them.
    refresh();
}

void RegexTesterView::received(const Regex::RunResult& result)
{
    // This is the only place the error, the time-out and the matches are taken from a run. Between
    // runMatch and the report, the screen keeps the previous run's outcome.
    m_error = result.error;
    m_timedOut = result.timedOut;
    m_list->matchModel()->setMatches(result.matches);
    refresh();
}

RegexTesterView::Results RegexTesterView::results() const
{
    // Checks run in priority order. An empty pattern shows enterPattern even while an old error is
    // held, and matches appear only without an error or time-out. Example: pattern "a", test ""
    // and no matches gives nothing, which shows no text and no icon.
    if (m_pattern->text().isEmpty())
        return Results::enterPattern;
    if (m_error)
        return Results::fixError;
    if (m_timedOut)
        return Results::timedOut;
    if (!m_list->matchModel()->matches().isEmpty())
        return Results::matches;
    if (m_test->text().isEmpty())
        return Results::nothing;
    return Results::noMatches;
}

void RegexTesterView::refresh()
{
    // Clear is active while either field holds text.
    m_clear->setActive(!m_pattern->text().isEmpty() || !m_test->text().isEmpty());

    m_errorLine->setVisible(m_error.has_value());
    m_errorText->setText(m_error.value_or(QString()));
    m_errorText->setAccessibleName(QStringLiteral("Pattern error: ") + m_error.value_or(QString()));

    const Results shown = results();
    // The static_cast gives both branches of ?: the same pointer type.
    m_results->setCurrentWidget(shown == Results::matches ? static_cast<QWidget*>(m_list) : m_message);
    QString text;
    TextTone tone = TextTone::secondary;
    switch (shown) {
    case Results::enterPattern:
        text = QStringLiteral("Enter a pattern above");
        tone = TextTone::tertiary;
        break;
    case Results::fixError:
        text = QStringLiteral("Fix the pattern error to see results");
        break;
    case Results::timedOut:
        text = QStringLiteral("Regex timed out - pattern may be too complex.");
        break;
    case Results::noMatches:
        text = QStringLiteral("No matches");
        break;
    // These cases leave the text empty, so the label is hidden below. For matches, the list page
    // is shown instead anyway.
    case Results::matches:
    case Results::nothing:
        break;
    }
    m_messageText->setText(text);
    m_messageText->setTone(tone);
    m_messageText->setVisible(!text.isEmpty());
    // Only a time-out or an empty result gets an icon. The pixmap itself is chosen in
    // refreshColors.
    m_messageIcon->setVisible(shown == Results::timedOut || shown == Results::noMatches);
    refreshColors();
}

void RegexTesterView::refreshColors()
{
    const Palette& palette = Palette::of(this);
    const qreal ratio = devicePixelRatioF();
    m_errorIcon->setPixmap(Icons::pixmap(Icons::symbolName("exclamationmark.triangle.fill"), 11, palette.red, Icons::Weight::regular, ratio));
    // The clock icon marks a time-out; otherwise the magnifying glass shows, which appears only
    // with noMatches. This also runs on palette changes, so the pixmaps follow theme switches.
    if (m_timedOut)
        m_messageIcon->setPixmap(Icons::pixmap(Icons::symbolName("clock.badge.exclamationmark"), 22, palette.orange,
                                               Icons::Weight::regular, ratio));
    else
        m_messageIcon->setPixmap(Icons::pixmap(Icons::symbolName("magnifyingglass"), 22, palette.tertiary, Icons::Weight::regular, ratio));
}
