#pragma once

#include "tools/data/screens/DataScreenConverter.h"

// YAML on the left turned into JSON on the right, or JSON into YAML, live as the user types.
class YAMLJSONView : public DataScreenConverter {
    Q_OBJECT
public:
    explicit YAMLJSONView(const ToolContext& context, QWidget* parent = nullptr);

protected:
    Job job(const TextBuffer& input) const override;
    QString inputTitleFor(int mode) const override;
    QString placeholderFor(int mode) const override;
};
