/*
 * Provides the shared parts of the percent tools: a copy button with brief "Copied!" feedback, the
 * result card, and a base screen that lays out inputs, arrow, card and formula in a centred
 * column. A derived tool calls the add methods in its own order in its constructor and then calls
 * inputsChanged. Each edit of either input card calls inputsChanged, which sets the clear button
 * and calls the tool's refreshResult. That method hands a Shown value to the card's display.
 */
#include "tools/math/screens/PercentScreen.h"

#include "platform/Icons.h"
#include "platform/Pasteboard.h"
#include "toolkit/Accessibility.h"
#include "toolkit/CopyFeedback.h"
#include "toolkit/PlainTextButton.h"
#include "toolkit/SymbolLabel.h"
#include "toolkit/ToneLabel.h"
#include "toolkit/ToolServices.h"
#include "tools/math/screens/MathInputCard.h"
#include "tools/math/screens/ShrinkingLabel.h"

#include <QLineEdit>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

PercentCopyButton::PercentCopyButton(QWidget* parent) : QPushButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFont(Style::font(12, QFont::Medium));
    setIconSize(QSize(12, 12));
    m_feedback = new CopyFeedback(this);
    connect(m_feedback, &CopyFeedback::copiedChanged, this, [this] { refresh(); });
    // A press with no value copies nothing and shows no feedback. Otherwise the clipboard gets the
    // value, and the feedback turns to copied, which refreshes the button through copiedChanged.
    connect(this, &QPushButton::clicked, this, [this] {
        if (m_value.isEmpty())
            return;
        ToolServices::of(this).clipboard().setString(m_value);
        m_feedback->notifyCopied();
    });
    Style::watchPalette(this, [this] { refresh(); });
}

bool PercentCopyButton::copied() const { return m_feedback->copied(); }

void PercentCopyButton::refresh()
{
    // The parent card's palette is used when there is a parent.
    const Palette& palette = Palette::of(parentWidget() ? parentWidget() : this);
    const QColor tint = copied() ? palette.green : palette.accent;
    setText(copied() ? QStringLiteral("Copied!") : QStringLiteral("Copy"));
    setIcon(Icons::icon(copied() ? Icons::symbolName("checkmark") : Icons::symbolName("doc.on.doc"), tint,
                        Icons::Weight::medium));
    const QString sheet =
        QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid transparent; border-radius: 5px; padding: 2px 8px; }"
                       "QPushButton:pressed { background: %3; }"
                       "QPushButton:focus { outline: none; border: 1px solid %2; }")
            .arg(Palette::faded(tint, 0.15).name(QColor::HexArgb), tint.name(QColor::HexArgb),
                 Palette::faded(tint, 0.3).name(QColor::HexArgb));
    // Setting a style sheet makes Qt re-polish the widget, so the sheet is applied only when its
    // text differs.
    if (styleSheet() != sheet)
        setStyleSheet(sheet);
}

PercentResultCard::PercentResultCard(const QString& caption, int spacing, qreal minimumScale, QWidget* parent)
    : MathCard(parent), m_caption(spokenCaption(caption))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 28, 20, 28);
    layout->setSpacing(spacing);
    layout->addWidget(makeCaption(caption, this), 0, Qt::AlignHCenter);
    m_figure = new ShrinkingLabel(Style::font(48, QFont::Bold), TextTone::label, minimumScale, this);
    m_figure->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_figure);
    m_summary = new ToneLabel(QString(), Style::font(13), TextTone::secondary, this);
    m_summary->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_summary);
    m_copy = new PercentCopyButton(this);
    layout->addWidget(m_copy, 0, Qt::AlignHCenter);
    m_message = new ToneLabel(QString(), Style::font(12), TextTone::secondary, this);
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    layout->addWidget(m_message);
    Accessibility::makeAlert(m_message);
}

// Each call rewrites every part. The summary and message hide when their optional is empty. The
// copy button holds the figure only while shown.copyable is set, so a hidden button keeps no stale
// value. The message is announced on every call.
void PercentResultCard::display(const Shown& shown)
{
    m_figure->setText(shown.figure);
    m_figure->setTone(shown.tone);
    m_figure->setAccessibleName(m_caption + QStringLiteral(": ") + shown.figure);
    m_summary->setText(shown.summary.value_or(QString()));
    m_summary->setVisible(shown.summary.has_value());
    m_copy->setValue(shown.copyable ? shown.figure : QString());
    m_copy->setVisible(shown.copyable);
    m_message->setText(shown.message.value_or(QString()));
    m_message->setVisible(shown.message.has_value());
    Accessibility::announce(m_message);
}

PercentScreen::PercentScreen(const ToolContext& context, QWidget* parent) : ToolScreen(context, parent)
{
    m_clear = addClearButton([this] { clearInputs(); });
    m_column = addCenteredColumn(this, 480, 24);
}

// Has to run before addResultCard, which links these fields to the message, and before
// inputsChanged or clearInputs, which read both cards.
void PercentScreen::addInputBlock(const QString& firstLabel, const QString& firstPlaceholder, const QString& secondLabel,
                                  const QString& secondPlaceholder)
{
    auto* block = new QVBoxLayout;
    block->setSpacing(16);
    m_first = new MathInputCard(firstLabel, firstPlaceholder, columnWidget());
    m_second = new MathInputCard(secondLabel, secondPlaceholder, columnWidget());
    block->addWidget(m_first);
    block->addWidget(m_second);
    column()->addLayout(block);
    connect(m_first, &MathInputCard::textEdited, this, &PercentScreen::inputsChanged);
    connect(m_second, &MathInputCard::textEdited, this, &PercentScreen::inputsChanged);
}

void PercentScreen::addArrow()
{
    column()->addWidget(new SymbolLabel(Icons::symbolName("arrow.down"), 20, TextTone::tertiary, columnWidget()), 0,
                        Qt::AlignHCenter);
}

// If this ran before addInputBlock, the null check would skip both fields and they would stay
// unlinked from the message.
void PercentScreen::addResultCard(const QString& caption, int spacing, qreal minimumScale)
{
    m_card = new PercentResultCard(caption, spacing, minimumScale, columnWidget());
    column()->addWidget(m_card);
    // The message is about what the two fields hold: landing on either says it.
    for (MathInputCard* input : {m_first, m_second})
        if (input)
            Accessibility::describeFieldBy(input->lineEdit(), m_card->message());
}

void PercentScreen::addFormula(const QString& formula)
{
    auto* line = new ToneLabel(formula, Style::monospaceFont(11), TextTone::tertiary, columnWidget());
    line->setAlignment(Qt::AlignCenter);
    line->setWordWrap(true);
    column()->addWidget(line);
}

// Needs addInputBlock to have run, since both cards are used without a check.
void PercentScreen::clearInputs()
{
    m_first->setText(QString());
    m_second->setText(QString());
    m_first->focusField();
}

void PercentScreen::inputsChanged()
{
    // Clear is active while either field holds any text at all; spaces count.
    m_clear->setActive(!m_first->text().isEmpty() || !m_second->text().isEmpty());
    refreshResult();
}

// Unlike the number-base screen, this refocuses the first field on every show, not only the first.
void PercentScreen::showEvent(QShowEvent* event)
{
    ToolScreen::showEvent(event);
    // After the window has settled its own focus, so the field keeps it.
    QTimer::singleShot(0, m_first, &MathInputCard::focusField);
}
