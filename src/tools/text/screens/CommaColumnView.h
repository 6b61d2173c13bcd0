#pragma once

#include "toolkit/PlainTextButton.h"
#include "toolkit/ToolContext.h"
#include "tools/text/engine/CommaColumn.h"
#include "toolkit/LineToolScreen.h"

class QCheckBox;

// Turns a comma-separated list into one item per line, or a column of lines into one list.
class CommaColumnView : public LineToolScreen {
    Q_OBJECT
public:
    using Direction = CommaColumn::Direction;

    explicit CommaColumnView(const ToolContext& context, QWidget* parent = nullptr);

    Direction direction() const { return m_direction; }
    bool spacesAfterCommas() const { return m_spacesAfterCommas; }
    QPushButton* directionButton() const { return m_directionButton; }
    QCheckBox* spacesCheckBox() const { return m_spaces; }
    // The row holding "Spaces after commas", shown in the column-to-comma direction only.
    QWidget* optionsRow() const { return m_options; }

protected:
    Job job() const override;

private:
    void switchDirection();
    void refreshDirection();

    Direction m_direction = Direction::commaToColumn;
    bool m_spacesAfterCommas = false;
    PlainTextButton* m_directionButton = nullptr;
    QWidget* m_options = nullptr;
    QCheckBox* m_spaces = nullptr;
};
