#pragma once

#include <QCheckBox>

#include <functional>

// A check box that stands for a stored setting. Every way it flips — a click, Space, a screen
// reader's Toggle — asks `request` to change the setting; the state the store holds is put back on
// it with `showStored`, which asks nothing.
class SettingCheckBox : public QCheckBox {
    Q_OBJECT
public:
    SettingCheckBox(const QString& text, std::function<void(bool on)> request, QWidget* parent = nullptr);
    void showStored(bool on);

private:
    bool m_showingStored = false;
};
