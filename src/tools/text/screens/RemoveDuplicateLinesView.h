#pragma once

#include "toolkit/ToolContext.h"
#include "toolkit/LineToolScreen.h"

// Removes repeated lines, keeping the first of each, and tells how many were dropped.
class RemoveDuplicateLinesView : public LineToolScreen {
    Q_OBJECT
public:
    explicit RemoveDuplicateLinesView(const ToolContext& context, QWidget* parent = nullptr);

protected:
    Job job() const override;
};
