#pragma once

#include "toolkit/ToolContext.h"
#include "toolkit/LineToolScreen.h"

// Trims spaces and tabs from both ends of every line and drops the blank lines.
class TrimWhitespaceView : public LineToolScreen {
    Q_OBJECT
public:
    explicit TrimWhitespaceView(const ToolContext& context, QWidget* parent = nullptr);

protected:
    Job job() const override;
};
