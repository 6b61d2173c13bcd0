#pragma once

#include "toolkit/LineToolScreen.h"
#include "toolkit/ToolContext.h"

class QCheckBox;

// Lays out a pasted SQL statement for reading; keywords in upper case unless the user turns that off.
class SQLFormatterView : public LineToolScreen {
    Q_OBJECT
public:
    explicit SQLFormatterView(const ToolContext& context, QWidget* parent = nullptr);
    QCheckBox* uppercaseCheckBox() const { return m_uppercase; }

protected:
    Job job() const override;

private:
    QCheckBox* m_uppercase = nullptr;
    bool m_uppercaseKeywords = true;
};
