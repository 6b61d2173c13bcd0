#include "toolkit/ChoiceGroup.h"

#include "toolkit/Accessibility.h"

#include <QAbstractButton>
#include <QScopedValueRollback>

ChoiceGroup::ChoiceGroup(QObject* parent) : QObject(parent) {}

void ChoiceGroup::add(QAbstractButton* button)
{
    const int index = int(m_buttons.size());
    m_buttons.append(button);
    button->setCheckable(true);
    button->setChecked(index == m_chosen);
    // One of them holds: a screen reader hears radio buttons, not check boxes.
    Accessibility::readAsChoice(button);
    // Listening to the checked state rather than to clicks: a click toggles too, so every way in ends here.
    connect(button, &QAbstractButton::toggled, this, [this, index] {
        if (!m_setting)
            userToggled(index);
    });
}

void ChoiceGroup::setChosenIndex(int index)
{
    m_chosen = index >= 0 && index < m_buttons.size() ? index : -1;
    const QScopedValueRollback guard(m_setting, true);
    for (qsizetype i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setChecked(i == m_chosen);
}

void ChoiceGroup::userToggled(int index)
{
    // Whichever way the button flipped, it is now the one chosen: unchecking the chosen button puts
    // its mark straight back.
    setChosenIndex(index);
    emit chosen(index);
}
