#pragma once

#include "toolkit/ToolContext.h"
#include "toolkit/LineToolScreen.h"

// Numbers every line of the pasted text in a right-aligned column.
class LineNumbersView : public LineToolScreen {
    Q_OBJECT
public:
    explicit LineNumbersView(const ToolContext& context, QWidget* parent = nullptr);

protected:
    Job job() const override;
};
