#pragma once

#include <QList>
#include <QObject>

class QAbstractButton;

// Checkable buttons of which at most one is chosen: segments, preset chips. The user's choice counts
// however it is made: a click, Space, or a screen reader's toggle or press action (which only flips
// the checked state and never clicks). Choosing the chosen button again keeps it chosen.
class ChoiceGroup : public QObject {
    Q_OBJECT
public:
    explicit ChoiceGroup(QObject* parent);

    // The button's index is the order it was added in.
    void add(QAbstractButton* button);
    QAbstractButton* button(int index) const { return m_buttons.value(index); }
    int count() const { return int(m_buttons.size()); }
    int chosenIndex() const { return m_chosen; }
    // The program's own choice (-1: none); sends nothing.
    void setChosenIndex(int index);

signals:
    // The user chose the button at `index` (again, possibly).
    void chosen(int index);

private:
    void userToggled(int index);

    QList<QAbstractButton*> m_buttons;
    int m_chosen = -1;
    bool m_setting = false;
};
