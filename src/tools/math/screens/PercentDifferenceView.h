#pragma once

#include "tools/math/screens/PercentScreen.h"

// The size of the difference of two values as a percentage of their mean, without a direction.
class PercentDifferenceView : public PercentScreen {
    Q_OBJECT
public:
    explicit PercentDifferenceView(const ToolContext& context, QWidget* parent = nullptr);

protected:
    void refreshResult() override;
};
