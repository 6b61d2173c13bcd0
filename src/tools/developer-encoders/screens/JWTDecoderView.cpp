/*
 * A screen that decodes a pasted JWT into its header and payload, with an expiry line beneath.
 * Each edit runs recompute, which reads the current time and time zone from the clock service and
 * has Jwt::describe run on a DeferredComputation. showDisplay applies the resulting Display and
 * keeps it in `m_display`. refreshColors reads `m_display`, so a theme switch can redraw the text
 * colours and icons without decoding again.
 */
#include "tools/developer-encoders/screens/JWTDecoderView.h"

#include "platform/Icons.h"
#include "platform/core/Clock.h"
#include "theme/Style.h"
#include "toolkit/DeferredComputation.h"
#include "toolkit/Divider.h"
#include "toolkit/InlineCopyButton.h"
#include "toolkit/PlainTextButton.h"
#include "toolkit/TextView.h"
#include "toolkit/ToneLabel.h"
#include "toolkit/ToolServices.h"
#include "tools/developer-encoders/screens/EncoderScreenParts.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// Expired and valid get their own symbols; every other state shows a clock.
QString expirySymbol(Jwt::Display::Expiry expiry)
{
    switch (expiry) {
    case Jwt::Display::Expiry::expired:
        return Icons::symbolName("exclamationmark.triangle.fill");
    case Jwt::Display::Expiry::valid:
        return Icons::symbolName("checkmark.seal.fill");
    default:
        return Icons::symbolName("clock");
    }
}

TextTone expiryTone(Jwt::Display::Expiry expiry)
{
    switch (expiry) {
    case Jwt::Display::Expiry::unknown:
        return TextTone::tertiary;
    case Jwt::Display::Expiry::noClaim:
        return TextTone::secondary;
    case Jwt::Display::Expiry::expired:
        return TextTone::red;
    case Jwt::Display::Expiry::valid:
        return TextTone::green;
    }
    // Reached only for a value outside the four named cases.
    return TextTone::secondary;
}

}  // namespace

JWTDecoderView::JWTDecoderView(const ToolContext& context, QWidget* parent) : ToolScreen(context, parent)
{
    // Created first, because the panes and the expiry block register with it below.
    m_computation = new DeferredComputation(this);
    // Clearing emits textChanged, so recompute runs on the empty token.
    m_clear = addClearButton([this] { m_field->clear(); });

    // The token field and, for a token without three parts, the reason nothing shows.
    auto* fieldBlock = new QWidget(body());
    auto* fieldColumn = new QVBoxLayout(fieldBlock);
    fieldColumn->setContentsMargins(0, 0, 0, 0);
    fieldColumn->setSpacing(0);
    m_field = new QLineEdit(fieldBlock);
    m_field->setFont(Style::monospaceFont(13));
    m_field->setPlaceholderText(QStringLiteral("Paste JWT token…"));
    m_field->setAccessibleName(QStringLiteral("JWT token"));
    // The field's parent is fieldBlock, so the palette watch hangs on that block.
    makeBareField(m_field);
    m_field->setContentsMargins(20, 12, 20, 12);
    fieldColumn->addWidget(m_field);
    m_warning = new QWidget(fieldBlock);
    auto* warning = new QHBoxLayout(m_warning);
    warning->setContentsMargins(20, 0, 20, 8);
    warning->setSpacing(6);
    // The same text is shown and, with a "Warning: " prefix, given to screen readers.
    const QString warningText = QStringLiteral("3 parts required - JWT must have header.payload.signature");
    auto* warningIcon = new QLabel(m_warning);
    // Its pixmap comes from the palette watcher below, so it follows the theme.
    warningIcon->setFixedSize(12, 12);
    warning->addWidget(warningIcon);
    auto* warningLabel = new ToneLabel(warningText, 12, QFont::Normal, TextTone::orange, m_warning);
    warningLabel->setAccessibleName(QStringLiteral("Warning: ") + warningText);
    warning->addWidget(warningLabel);
    warning->addStretch(1);
    fieldColumn->addWidget(m_warning);
    bodyLayout()->addWidget(fieldBlock);
    bodyLayout()->addWidget(new Divider(Qt::Horizontal, body()));

    // Header and payload side by side.
    auto* panes = new QHBoxLayout;
    panes->setContentsMargins(0, 0, 0, 0);
    panes->setSpacing(0);
    // makePane fills `m_panes[0]` and `m_panes[1]` through the reference it is given.
    QWidget* headerPane = makePane(QStringLiteral("Header"), m_panes[0]);
    QWidget* payloadPane = makePane(QStringLiteral("Payload"), m_panes[1]);
    panes->addWidget(headerPane, 1);
    panes->addWidget(new Divider(Qt::Vertical, body()));
    panes->addWidget(payloadPane, 1);
    bodyLayout()->addLayout(panes, 1);
    bodyLayout()->addWidget(new Divider(Qt::Horizontal, body()));

    // The expiry box.
    auto* expiryBlock = new QWidget(body());
    // Held while stale: both panes and the expiry block, but not the format warning.
    m_computation->holdWhileStale({headerPane, payloadPane, expiryBlock});
    auto* expiryOuter = new QHBoxLayout(expiryBlock);
    expiryOuter->setContentsMargins(20, 12, 20, 12);
    auto* box = new RoundedCard(8, expiryBlock);
    auto* boxRow = new QHBoxLayout(box);
    boxRow->setContentsMargins(14, 14, 14, 14);
    boxRow->setSpacing(8);
    m_expiryIcon = new QLabel(box);
    m_expiryIcon->setFixedSize(14, 14);
    boxRow->addWidget(m_expiryIcon);
    m_expiryText = new ToneLabel(QString(), 13, QFont::Normal, TextTone::tertiary, box);
    boxRow->addWidget(m_expiryText, 1);
    expiryOuter->addWidget(box);
    bodyLayout()->addWidget(expiryBlock);

    connect(m_field, &QLineEdit::textChanged, this, [this] { recompute(); });
    // Each theme change re-renders the warning symbol in orange at the current device pixel ratio,
    // then recolours the panes and the expiry icon.
    Style::watchPalette(this, [this, warningIcon] {
        warningIcon->setPixmap(Icons::pixmap(Icons::symbolName("exclamationmark.triangle.fill"), 12,
                                             Palette::of(this).orange, Icons::Weight::regular, devicePixelRatioF()));
        refreshColors();
    });
    // Decoding the empty field sets the starting state of the warning, the panes and the expiry
    // line.
    recompute();
}

void JWTDecoderView::showEvent(QShowEvent* event)
{
    ToolScreen::showEvent(event);
    // The token field takes the keyboard when the screen opens, ready for a paste.
    if (!m_shown) {
        m_shown = true;
        m_field->setFocus(Qt::OtherFocusReason);
    }
}

QWidget* JWTDecoderView::makePane(const QString& title, Pane& pane)
{
    auto* widget = new QWidget(body());
    // Ignored width keeps long JSON lines from widening a pane, so the two panes stay even.
    widget->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    auto* column = new QVBoxLayout(widget);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* labelRow = new QHBoxLayout;
    labelRow->setContentsMargins(16, 10, 16, 10);
    labelRow->addWidget(new ToneLabel(title, 11, QFont::DemiBold, TextTone::secondary, widget));
    labelRow->addStretch(1);
    // The copy button is labelled with the pane's title.
    pane.copy = new InlineCopyButton(title, widget);
    QSizePolicy keepPlace = pane.copy->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);  // the label row keeps its height without the button
    pane.copy->setSizePolicy(keepPlace);
    labelRow->addWidget(pane.copy);
    column->addLayout(labelRow);
    column->addWidget(new Divider(Qt::Horizontal, widget));
    // A payload can be as long as the token; the text view lays out only what is in sight.
    pane.text = new TextView(widget);
    pane.text->setReadOnly(true);
    pane.text->setFrameShape(QFrame::NoFrame);
    // Read-only and out of the tab order; the copy button is the way to get its text.
    pane.text->setFocusPolicy(Qt::NoFocus);
    pane.text->setFont(Style::monospaceFont(12));
    pane.text->setDocumentMargin(16);
    // The viewport does not paint its own background, so the pane's background shows through.
    pane.text->viewport()->setAutoFillBackground(false);
    pane.text->setAccessibleName(title);
    column->addWidget(pane.text, 1);
    return widget;
}

void JWTDecoderView::recompute()
{
    const QString token = m_field->text();
    // Clear is active only while there is a token.
    m_clear->setActive(!token.isEmpty());
    const Clock& clock = ToolServices::of(this).clock();
    // The time and zone are read on the UI thread and captured by value, so the job does not touch
    // the clock service itself.
    const QDateTime now = clock.now();
    const QByteArray zone = clock.timeZoneId();
    m_computation->run(
        token.size(), [token, now, zone] { return Jwt::describe(token, now, zone); },
        [this](const Jwt::Display& display) { showDisplay(display); });
}

void JWTDecoderView::showDisplay(const Jwt::Display& display)
{
    m_display = display;
    m_warning->setVisible(display.showFormatWarning);
    const QString texts[2] = {display.headerText, display.payloadText};
    for (int i = 0; i < 2; ++i) {
        // An undecoded token leaves nothing to copy; the button hides but keeps its place.
        m_panes[i].copy->setValue(display.decoded ? texts[i] : QString());
        m_panes[i].copy->setVisible(display.decoded);
        // The text is shown even when decoding failed, in the secondary colour refreshColors
        // picks.
        m_panes[i].text->setText(texts[i]);
        // A payload can be very long, so screen readers get spokenValue's capped form.
        m_panes[i].text->setAccessibleDescription(spokenValue(texts[i]));
    }
    m_expiryText->setText(display.expiryText);
    m_expiryText->setAccessibleName(QStringLiteral("Expiry: ") + display.expiryText);
    // Only a definite expired or valid state is set in medium weight.
    const bool stated = display.expiry == Jwt::Display::Expiry::expired || display.expiry == Jwt::Display::Expiry::valid;
    m_expiryText->setFont(Style::font(13, stated ? QFont::Medium : QFont::Normal));
    m_expiryText->setTone(expiryTone(display.expiry));
    // Runs after `m_display` is updated, because the colours come from it.
    refreshColors();
}

void JWTDecoderView::refreshColors()
{
    const Palette& palette = Palette::of(this);
    for (const Pane& pane : m_panes) {
        QPalette p = pane.text->palette();
        // Decoded text is in the label colour, anything else in secondary.
        p.setColor(QPalette::Text, m_display.decoded ? palette.label : palette.secondary);
        pane.text->setPalette(p);
    }
    // The 14 px icon is re-rendered in the tone of the current expiry state at the current device
    // pixel ratio.
    m_expiryIcon->setPixmap(Icons::pixmap(expirySymbol(m_display.expiry), 14, toneColor(expiryTone(m_display.expiry), palette),
                                          Icons::Weight::regular, devicePixelRatioF()));
}
