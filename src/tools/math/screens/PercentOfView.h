#pragma once

#include "tools/math/engine/PercentMath.h"
#include "tools/math/screens/PercentScreen.h"

class SegmentedPicker;
class ToneLabel;

// What X percent of Y is, or what percentage of Y the value X is.
class PercentOfView : public PercentScreen {
    Q_OBJECT
public:
    explicit PercentOfView(const ToolContext& context, QWidget* parent = nullptr);

    PercentOfMode mode() const { return m_mode; }
    SegmentedPicker* modePicker() const { return m_picker; }
    ToneLabel* questionLine() const { return m_question; }

protected:
    void refreshResult() override;

private:
    void setMode(PercentOfMode mode);

    PercentOfMode m_mode = PercentOfMode::whatIsXPercentOfY;
    SegmentedPicker* m_picker = nullptr;
    ToneLabel* m_question = nullptr;
};
