/*
 * Answers one of two percent questions from a part and a whole value. The mode picker above the
 * inputs chooses the question; switching it relabels the first card and empties both fields. After
 * that, every edit rewrites the question line and the result card from the engine.
 */
#include "tools/math/screens/PercentOfView.h"

#include "toolkit/SegmentedPicker.h"
#include "toolkit/ToneLabel.h"
#include "tools/math/screens/MathInputCard.h"

#include <QToolButton>
#include <QVBoxLayout>

PercentOfView::PercentOfView(const ToolContext& context, QWidget* parent) : PercentScreen(context, parent)
{
    QStringList titles;
    for (PercentOfMode mode : allPercentOfModes)
        titles.append(rawValue(mode));
    m_picker = new SegmentedPicker(titles, 240, columnWidget());
    // The picker spans the column like the cards below it.
    m_picker->setMinimumWidth(0);
    m_picker->setMaximumWidth(QWIDGETSIZE_MAX);
    m_picker->setAccessibleName(QStringLiteral("Mode"));
    m_picker->setSelectedIndex(0);
    column()->addWidget(m_picker);
    connect(m_picker, &SegmentedPicker::picked, this, [this](int index) { setMode(allPercentOfModes[index]); });

    // The first card's caption and placeholder come from the starting mode, and the second card
    // always holds the whole.
    addInputBlock(xCaption(m_mode), xPlaceholder(m_mode), kWholeValueCaption, kWholeValuePlaceholder);
    m_question = new ToneLabel(QString(), Style::font(13), TextTone::secondary, columnWidget());
    m_question->setWordWrap(true);
    column()->addWidget(m_question);
    addResultCard(QStringLiteral("RESULT"), 8, 0.4);
    column()->addStretch(1);
    inputsChanged();
}

void PercentOfView::setMode(PercentOfMode mode)
{
    if (m_mode == mode)
        return;
    m_mode = mode;
    firstCard()->setLabel(xCaption(mode));
    firstCard()->setPlaceholder(xPlaceholder(mode));
    // A new question starts from empty fields.
    clearInputs();
    // Called directly so the question line and result follow the new mode at once.
    refreshResult();
}

void PercentOfView::refreshResult()
{
    const QString x = firstCard()->text();
    const QString y = secondCard()->text();
    m_question->setText(percentOfQuestion(m_mode, x, y));
    m_question->setAccessibleName(QStringLiteral("Question: ") + m_question->text());
    const std::optional<double> result = percentOfResult(m_mode, x, y);
    // A result shows in the accent tone, and no result in tertiary. This tool has no summary line,
    // and the zero-whole message depends only on the mode and the whole's text.
    resultCard()->display({formatPercentOfResult(m_mode, result), result ? TextTone::accent : TextTone::tertiary,
                           std::nullopt, result.has_value(),
                           showsZeroWholeMessage(m_mode, y) ? std::optional(kZeroWholeMessage) : std::nullopt});
}
