/*
 * Shows the percent difference of two values on the shared percent screen, built in the same order
 * as the change tool.
 */
#include "tools/math/screens/PercentDifferenceView.h"

#include "tools/math/engine/PercentMath.h"
#include "tools/math/screens/MathInputCard.h"

#include <QVBoxLayout>

PercentDifferenceView::PercentDifferenceView(const ToolContext& context, QWidget* parent) : PercentScreen(context, parent)
{
    addInputBlock(QStringLiteral("VALUE A"), QStringLiteral("e.g. 10"), QStringLiteral("VALUE B"), QStringLiteral("e.g. 12"));
    addArrow();
    addResultCard(QStringLiteral("PERCENT DIFFERENCE"), 10, 0.5);
    addFormula(kPercentDifferenceFormula);
    column()->addStretch(1);
    inputsChanged();
}

void PercentDifferenceView::refreshResult()
{
    const PercentOutcome outcome = percentDifferenceOutcome(firstCard()->text(), secondCard()->text());
    // The figure keeps the label tone whatever its value, since the difference has no direction.
    // Copy appears only with a value, and the message only when the outcome asks for it.
    resultCard()->display({outcome.figure, TextTone::label, outcome.summary, outcome.value.has_value(),
                           outcome.showsMessage ? std::optional(kEnterValidNumbers) : std::nullopt});
}
