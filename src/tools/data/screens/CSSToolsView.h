#pragma once

#include "toolkit/LineToolScreen.h"
#include "toolkit/ToolContext.h"
#include "tools/data/engine/CssTools.h"

class SegmentedPicker;

// Minifies or prettifies a pasted style sheet and compares the sizes before and after.
class CSSToolsView : public LineToolScreen {
    Q_OBJECT
public:
    explicit CSSToolsView(const ToolContext& context, QWidget* parent = nullptr);
    SegmentedPicker* modePicker() const { return m_picker; }
    CssTools::CSSMode mode() const { return m_mode; }

protected:
    Job job() const override;

private:
    SegmentedPicker* m_picker = nullptr;
    CssTools::CSSMode m_mode = CssTools::CSSMode::minify;
};
