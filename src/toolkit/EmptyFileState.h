#pragma once

#include "theme/Style.h"

#include <QWidget>

class ActionButton;

// What a file tool shows before any file is open: its symbol, a prompt, the button that opens the
// file dialog and a hint that a drop works too, centred in the space.
class EmptyFileState : public QWidget {
    Q_OBJECT
public:
    struct Look {
        QString symbol;
        TextTone symbolTone = TextTone::secondary;
        QString prompt;
        QString buttonTitle;
        bool largeButton = false;
        QString hint;
    };

    explicit EmptyFileState(const Look& look, QWidget* parent = nullptr);
    ActionButton* chooseButton() const { return m_button; }

signals:
    void chooseClicked();

private:
    ActionButton* m_button = nullptr;
};
