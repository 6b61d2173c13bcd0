#pragma once

#include "tools/data/screens/DataScreenConverter.h"

class QCheckBox;
class QWidget;

// CSV on the left turned into a JSON array of objects on the right, or such an array into CSV; in
// the CSV direction a checkbox says whether the first row names the columns.
class CSVJSONView : public DataScreenConverter {
    Q_OBJECT
public:
    explicit CSVJSONView(const ToolContext& context, QWidget* parent = nullptr);

    QCheckBox* firstRowHeaderBox() const { return m_firstRowHeader; }

protected:
    Job job(const TextBuffer& input) const override;
    QString inputTitleFor(int mode) const override;
    QString placeholderFor(int mode) const override;
    void modeChanged() override;

private:
    QWidget* m_headerOption = nullptr;
    QCheckBox* m_firstRowHeader = nullptr;
};
