/*
 * Shows the percent change from the From field to the To field. The shared percent screen supplies
 * the two input cards, the arrow, the result card and the formula line, and refreshResult turns
 * the engine's outcome into what the card shows.
 */
#include "tools/math/screens/PercentChangeView.h"

#include "tools/math/engine/PercentMath.h"
#include "tools/math/screens/MathInputCard.h"

#include <QVBoxLayout>

PercentChangeView::PercentChangeView(const ToolContext& context, QWidget* parent) : PercentScreen(context, parent)
{
    addInputBlock(QStringLiteral("FROM VALUE"), QStringLiteral("e.g. 100"), QStringLiteral("TO VALUE"),
                  QStringLiteral("e.g. 125"));
    addArrow();
    addResultCard(QStringLiteral("PERCENT CHANGE"), 10, 0.5);
    addFormula(kPercentChangeFormula);
    column()->addStretch(1);
    inputsChanged();
}

void PercentChangeView::refreshResult()
{
    const PercentOutcome outcome = percentChangeOutcome(firstCard()->text(), secondCard()->text());
    TextTone tone = TextTone::label;
    // A positive tone colours the figure green, a negative one red, and neutral keeps the plain
    // label tone.
    switch (changeTone(outcome.value)) {
    case ChangeTone::positive: tone = TextTone::green; break;
    case ChangeTone::negative: tone = TextTone::red; break;
    case ChangeTone::neutral: break;
    }
    resultCard()->display({outcome.figure, tone, outcome.summary, outcome.value.has_value(),
                           outcome.showsMessage ? std::optional(kEnterValidNumbers) : std::nullopt});
}
