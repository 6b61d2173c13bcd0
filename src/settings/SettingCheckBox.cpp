#include "settings/SettingCheckBox.h"

#include <QScopedValueRollback>

SettingCheckBox::SettingCheckBox(const QString& text, std::function<void(bool on)> request, QWidget* parent)
    : QCheckBox(text, parent)
{
    // The checked state, not the click: a screen reader's Toggle flips the box without one.
    connect(this, &QCheckBox::toggled, this, [this, request = std::move(request)](bool on) {
        if (!m_showingStored)
            request(on);
    });
}

void SettingCheckBox::showStored(bool on)
{
    const QScopedValueRollback guard(m_showingStored, true);
    setChecked(on);
}
