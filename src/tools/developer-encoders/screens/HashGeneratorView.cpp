/*
 * A hash screen with two pages in a stacked widget. Generate lists five digests of a text, and
 * Verify checks a pasted hash against the same text. Both editors share one text, `m_inputText`.
 * inputEdited stores the new text and starts the digest job on a DeferredComputation. The job's
 * result reaches showDigests, which fills the rows and keeps the digests in `m_texts`.
 * refreshVerification compares the hash field against `m_inputText` and `m_texts`, and hides the
 * verdict while a job is still running so it never judges digests of an older text.
 */
#include "tools/developer-encoders/screens/HashGeneratorView.h"

#include "platform/Icons.h"
#include "theme/Style.h"
#include "toolkit/DeferredComputation.h"
#include "toolkit/Divider.h"
#include "toolkit/InlineCopyButton.h"
#include "toolkit/PlainTextButton.h"
#include "toolkit/ScreenLayout.h"
#include "toolkit/SegmentedPicker.h"
#include "toolkit/SymbolLabel.h"
#include "toolkit/TextInputPanel.h"
#include "toolkit/ToneLabel.h"
#include "toolkit/ToolHeader.h"
#include "tools/developer-encoders/screens/DeveloperToolsParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Values outside the five named colours fall back to the secondary tone.
TextTone toneOf(HashColor color)
{
    switch (color) {
    case HashColor::purple: return TextTone::purple;
    case HashColor::orange: return TextTone::orange;
    case HashColor::blue: return TextTone::blue;
    case HashColor::indigo: return TextTone::indigo;
    case HashColor::teal: return TextTone::teal;
    }
    return TextTone::secondary;
}

// The algorithm's name in white on a capsule of its colour, grey while the row has no value.
class HashBadge final : public QWidget {
public:
    HashBadge(const QString& label, TextTone tone, QWidget* parent) : QWidget(parent), m_label(label), m_tone(tone)
    {
        setFont(Style::monospaceFont(10, QFont::Bold));
        // The badge is a fixed 52 px wide and six pixels taller than a line of the bold monospaced
        // font.
        setFixedSize(52, fontMetrics().height() + 6);
    }
    void setFilled(bool filled)
    {
        m_filled = filled;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const Palette& palette = Palette::of(this);
        painter.setPen(Qt::NoPen);
        // Grey is the secondary colour faded at 0.3; the label stays white either way.
        painter.setBrush(m_filled ? toneColor(m_tone, palette) : Palette::faded(palette.secondary, 0.3));
        // A radius of half the height turns both ends into full semicircles: a height of 19 gives
        // a radius of 9.5.
        const qreal radius = height() / 2.0;
        painter.drawRoundedRect(QRectF(rect()), radius, radius);
        painter.setPen(Qt::white);
        painter.drawText(rect(), Qt::AlignCenter, m_label);
    }

private:
    QString m_label;
    TextTone m_tone;
    bool m_filled = false;
};

// One line of text shortened in the middle, so both ends of a digest stay readable.
class MiddleElidedLabel final : public QLabel {
public:
    explicit MiddleElidedLabel(QWidget* parent) : QLabel(parent)
    {
        // Ignored width stops a long digest from widening the row; the label takes whatever width
        // is left, and refresh elides to fit it.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        // Plain text, so a value is never read as rich text.
        setTextFormat(Qt::PlainText);
    }
    void setFullText(const QString& text)
    {
        m_full = text;
        refresh();
    }
    // A zero minimum width lets the row shrink down to the badge and the copy button.
    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }

protected:
    // Each new width needs a new elision.
    void resizeEvent(QResizeEvent* event) override
    {
        QLabel::resizeEvent(event);
        refresh();
    }

private:
    void refresh()
    {
        // setText would replace the name screen readers get; the shown text is only a shortening.
        const QString name = accessibleName();
        // The middle is dropped to fit the current width, for example "3a7bd3…e04b2c". The width
        // is clamped at zero.
        setText(fontMetrics().elidedText(m_full, Qt::ElideMiddle, std::max(0, width())));
        setAccessibleName(name);
    }
    QString m_full;
};

// A box on the text background that holds an editor panel, with room at the corners so the panel's
// square edges stay inside the rounding.
RoundedPanel* roundedEditorBox(TextInputPanel* panel, QWidget* parent)
{
    // Filled with the control colour, with a 0.5 px separator-coloured border and an 8 px radius.
    auto* box = new RoundedPanel(8, [](const Palette& p) { return p.control; },
                                 [](const Palette& p) { return p.separator; }, 0.5, parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->addWidget(panel);
    return box;
}

}  // namespace

// The row starts in its empty state through the final setValue call.
HashRow::HashRow(const QString& label, HashColor color, QWidget* parent) : QWidget(parent), m_label(label)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 10, 16, 10);
    row->setSpacing(12);
    auto* badge = new HashBadge(label, toneOf(color), this);
    // Kept as a plain QWidget pointer; setValue casts it back, which holds because this
    // constructor always creates a HashBadge.
    m_badge = badge;
    row->addWidget(badge, 0, Qt::AlignVCenter);
    auto* value = new MiddleElidedLabel(this);
    value->setFont(Style::monospaceFont(11));
    m_valueLabel = value;
    row->addWidget(value, 1);
    m_copy = new InlineCopyButton(label, this);
    row->addWidget(m_copy, 0, Qt::AlignVCenter);
    setValue(QString());
}

void HashRow::setValue(const QString& value)
{
    m_value = value;
    // The cast holds because the constructor always creates a MiddleElidedLabel here.
    auto* label = static_cast<MiddleElidedLabel*>(m_valueLabel);
    const QString shown = value.isEmpty() ? QStringLiteral("-") : value;
    // Set before setFullText: refresh saves and restores the accessible name, so the name written
    // here survives the shortening. For an empty row it reads "<label>: -".
    label->setAccessibleName(m_label + QStringLiteral(": ") + shown);
    label->setFullText(shown);
    // The dash placeholder is tertiary, and a real digest takes the label tone.
    followTone(label, value.isEmpty() ? TextTone::tertiary : TextTone::label);
    static_cast<HashBadge*>(m_badge)->setFilled(!value.isEmpty());
    // The copy button gets the raw value, empty when there is none, never the dash.
    m_copy->setValue(value);
}

HashGeneratorView::HashGeneratorView(const ToolContext& context, QWidget* parent) : ToolScreen(context, parent)
{
    // Must exist before buildGeneratePage, which registers the digest card with it.
    m_computation = new DeferredComputation(this);

    // Built without a parent, then handed to the header as its title.
    m_modeSwitch = makeModeSwitch({QStringLiteral("Generate"), QStringLiteral("Verify")}, 180);
    header()->setTitleWidget(m_modeSwitch);
    connect(m_modeSwitch, &SegmentedPicker::picked, this,
            [this](int index) { setMode(index == 0 ? Mode::generate : Mode::verify); });

    // Each setText emits textChanged and goes through inputEdited, and clearing the hash field
    // reruns verification. Focus returns to the Generate editor only in Generate mode.
    m_clear = addClearButton([this] {
        m_generateInput->setText(QString());
        m_verifyInput->setText(QString());
        m_hashField->clear();
        if (m_mode == Mode::generate)
            m_generateInput->setFocused(true);
    });

    m_pages = new QStackedWidget(body());
    // The page order gives the indexes setMode uses: 0 for Generate, 1 for Verify.
    m_pages->addWidget(buildGeneratePage());
    m_pages->addWidget(buildVerifyPage());
    bodyLayout()->addWidget(m_pages, 1);
    focusWhenFirstShown(this, m_generateInput);

    // Both editors report through inputEdited, which is told which panel changed.
    for (TextInputPanel* panel : {m_generateInput, m_verifyInput})
        connect(panel, &TextInputPanel::textChanged, this, [this, panel] { inputEdited(panel); });
    connect(m_hashField, &QLineEdit::textChanged, this, [this] {
        refreshVerification();
        refreshClear();
    });

    // Fills the rows and the verdict from an empty HashTexts before any text exists.
    showDigests(HashTexts{});
    refreshVerification();
    Style::watchPalette(this, [this] { refreshClear(); });
}

QWidget* HashGeneratorView::buildGeneratePage()
{
    // The page has no parent here; adding it to the stacked widget reparents it.
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* inputBox = new QWidget(page);
    auto* inputLayout = new QVBoxLayout(inputBox);
    inputLayout->setContentsMargins(16, 16, 16, 16);
    m_generateInput = new TextInputPanel(QStringLiteral("Enter text to hash…"), inputBox);
    useMonospacedEditor(m_generateInput);
    m_generateInput->setFixedHeight(120);
    inputLayout->addWidget(m_generateInput);
    layout->addWidget(inputBox);
    layout->addWidget(new Divider(Qt::Horizontal, page));

    const ScrollingColumn scroll = insetScrollingColumn(page, 0, 16);
    // Filled with the control colour and drawn with no border: an empty border shade and zero
    // width.
    auto* card = new RoundedPanel(8, [](const Palette& p) { return p.control; }, {}, 0, scroll.content);
    auto* rows = new QVBoxLayout(card);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    // Called with empty texts only to learn each row's label and colour, in the order showDigests
    // later relies on.
    const std::array<HashRowData, 5> data = hashRows(HashTexts{});
    for (std::size_t i = 0; i < data.size(); ++i) {
        // Dividers go between rows, never above the first one.
        if (i > 0)
            rows->addWidget(insetDivider(card, 16));
        m_rows[i] = new HashRow(data[i].label, data[i].color, card);
        rows->addWidget(m_rows[i]);
    }
    scroll.layout->addWidget(card);
    scroll.layout->addStretch(1);
    layout->addWidget(scroll.area, 1);
    // The digest card is held while the digests in it are stale.
    m_computation->holdWhileStale({card});
    return page;
}

QWidget* HashGeneratorView::buildVerifyPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    const ScrollingColumn scroll = insetScrollingColumn(page, 20, 20);
    layout->addWidget(scroll.area);
    QWidget* content = scroll.content;

    // The pasted hash and what kind it looks like.
    auto* hashSection = new QVBoxLayout;
    hashSection->setSpacing(6);
    hashSection->addWidget(sectionCaption(QStringLiteral("KNOWN HASH"), 10, TextTone::tertiary, content));
    const BoxedField hash = boxedField({8, 0.5, QMargins(12, 10, 12, 10), 13}, QStringLiteral("Known hash"), content);
    m_hashField = hash.field;
    m_hashField->setPlaceholderText(QStringLiteral("Paste hash to verify…"));
    hashSection->addWidget(hash.box);
    m_detection = new ToneLabel(QString(), 11, QFont::Normal, TextTone::secondary, content);
    hashSection->addWidget(m_detection);
    scroll.layout->addLayout(hashSection);

    // The text to check, the same text the Generate editor holds.
    auto* textSection = new QVBoxLayout;
    textSection->setSpacing(6);
    textSection->addWidget(sectionCaption(QStringLiteral("TEXT TO CHECK"), 10, TextTone::tertiary, content));
    m_verifyInput = new TextInputPanel(QStringLiteral("Enter text to check against hash…"), content);
    useMonospacedEditor(m_verifyInput);
    RoundedPanel* editorBox = roundedEditorBox(m_verifyInput, content);
    // The editor box may grow from 80 to 100 px and no further.
    editorBox->setMinimumHeight(80);
    editorBox->setMaximumHeight(100);
    textSection->addWidget(editorBox);
    scroll.layout->addLayout(textSection);

    // The verdict, once there is a text and a hash to compare.
    m_verdictCard = new RoundedPanel(10, {}, {}, 0.5, content);
    auto* card = new QHBoxLayout(m_verdictCard);
    card->setContentsMargins(16, 16, 16, 16);
    card->setSpacing(12);
    // Both icons are laid out, and refreshVerification shows the one that matches the verdict.
    m_matchIcon = new SymbolLabel(Icons::symbolName("checkmark.circle.fill"), 28, TextTone::green, m_verdictCard);
    m_noMatchIcon = new SymbolLabel(Icons::symbolName("xmark.circle.fill"), 28, TextTone::red, m_verdictCard);
    card->addWidget(m_matchIcon);
    card->addWidget(m_noMatchIcon);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    // Starts green; refreshVerification retones it for every verdict.
    m_verdictTitle = new ToneLabel(QString(), 18, QFont::DemiBold, TextTone::green, m_verdictCard);
    m_verdictDetail = new ToneLabel(QString(), 12, QFont::Normal, TextTone::secondary, m_verdictCard);
    texts->addWidget(m_verdictTitle);
    texts->addWidget(m_verdictDetail);
    card->addLayout(texts, 1);
    scroll.layout->addWidget(m_verdictCard);
    scroll.layout->addStretch(1);

    return page;
}

void HashGeneratorView::setMode(Mode mode)
{
    // Reselecting the current mode changes nothing.
    if (mode == m_mode)
        return;
    m_mode = mode;
    // Keeps the switch in step when the mode is set from code.
    m_modeSwitch->setSelectedIndex(mode == Mode::generate ? 0 : 1);
    // Both modes edit one text; the editor coming into view takes it over.
    TextInputPanel* shown = mode == Mode::generate ? m_generateInput : m_verifyInput;
    // This emits textChanged, but inputEdited then finds the text equal to `m_inputText` and does
    // not start a new job.
    shown->setText(m_inputText);
    m_pages->setCurrentIndex(mode == Mode::generate ? 0 : 1);
}

void HashGeneratorView::inputEdited(const TextInputPanel* panel)
{
    QString text = panel->text();
    // An unchanged text, such as the one setMode just copied in, does not restart hashing.
    if (text == m_inputText)
        return;
    m_inputText = std::move(text);
    refreshClear();
    // The job hashes a copy of the text. When the job is not left busy, the check below does not
    // refresh the verdict again.
    m_computation->run(m_inputText.size(), [text = m_inputText] { return hashTexts(text); },
                       [this](HashTexts texts) { showDigests(texts); });
    // A long text's digests come later: until then no verdict shows, rather than one about the old text.
    if (m_computation->isBusy())
        refreshVerification();
}

void HashGeneratorView::showDigests(const HashTexts& texts)
{
    // Stored first, because refreshVerification compares against these digests.
    m_texts = texts;
    const std::array<HashRowData, 5> data = hashRows(texts);
    // Row i holds entry i of hashRows, the same order buildGeneratePage built them in.
    for (std::size_t i = 0; i < data.size(); ++i)
        m_rows[i]->setValue(data[i].value);
    refreshVerification();
}

void HashGeneratorView::refreshVerification()
{
    const QString hash = m_hashField->text();
    const HashVerification result = verifyHash(m_inputText, hash, m_texts);
    m_detection->setText(result.detection);
    m_detection->setAccessibleName(result.detection);
    // A hash whose kind could not be recognised is flagged in orange.
    m_detection->setTone(result.detectionUnknown ? TextTone::orange : TextTone::secondary);
    // The detection line takes no space when there is nothing to say.
    m_detection->setVisible(!result.detection.isEmpty());

    // While digests of a newer text are pending, `m_texts` may belong to the old text, so the card
    // stays hidden.
    const bool waiting = m_computation->isBusy();
    m_verdictCard->setVisible(result.verdict.has_value() && !waiting);
    // On the early return the card keeps its old contents, but it is hidden.
    if (!result.verdict || waiting)
        return;
    const bool match = *result.verdict;
    const TextTone tone = match ? TextTone::green : TextTone::red;
    // The shades are functions of the palette, so they follow theme switches: a fill of the tone
    // at 0.08 and a border at 0.2.
    m_verdictCard->setShades([tone](const Palette& p) { return Palette::faded(toneColor(tone, p), 0.08); },
                             [tone](const Palette& p) { return Palette::faded(toneColor(tone, p), 0.2); });
    m_matchIcon->setVisible(match);
    m_noMatchIcon->setVisible(!match);
    m_verdictTitle->setTone(tone);
    m_verdictTitle->setText(result.verdictTitle);
    m_verdictTitle->setAccessibleName(result.verdictTitle);
    m_verdictDetail->setText(result.verdictDetail);
    m_verdictDetail->setAccessibleName(result.verdictDetail);
    m_verdictDetail->setVisible(!result.verdictDetail.isEmpty());
    // Screen readers hear "title: detail", or just the title when there is no detail.
    m_verdictCard->setAccessibleName(result.verdictDetail.isEmpty()
                                         ? result.verdictTitle
                                         : result.verdictTitle + QStringLiteral(": ") + result.verdictDetail);
}

// Active while either the shared text or the pasted hash is non-empty.
void HashGeneratorView::refreshClear() { m_clear->setActive(!m_inputText.isEmpty() || !m_hashField->text().isEmpty()); }
