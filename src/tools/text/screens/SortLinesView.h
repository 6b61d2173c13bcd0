#pragma once

#include "toolkit/PlainTextButton.h"
#include "toolkit/ToolContext.h"
#include "toolkit/LineToolScreen.h"

// Sorts the lines of the pasted text by the user's locale, A → Z or Z → A.
class SortLinesView : public LineToolScreen {
    Q_OBJECT
public:
    explicit SortLinesView(const ToolContext& context, QWidget* parent = nullptr);

    bool ascending() const { return m_ascending; }
    QPushButton* orderButton() const { return m_order; }

protected:
    Job job() const override;

private:
    void refreshOrderButton();

    bool m_ascending = true;
    PlainTextButton* m_order = nullptr;
};
