#pragma once

#include "tools/math/screens/PercentScreen.h"

// By how many percent a value changed from From to To, relative to the size of From.
class PercentChangeView : public PercentScreen {
    Q_OBJECT
public:
    explicit PercentChangeView(const ToolContext& context, QWidget* parent = nullptr);

protected:
    void refreshResult() override;
};
