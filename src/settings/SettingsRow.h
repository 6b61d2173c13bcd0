#pragma once

#include "toolkit/Divider.h"
#include "toolkit/ToolScreen.h"

#include <QLabel>
#include <QWidget>

#include <optional>

// A labelled setting: the name (and an optional line under it) on the left, the control on the right.
class SettingsRow : public QWidget {
    Q_OBJECT
public:
    SettingsRow(const QString& label, const std::optional<QString>& description, QWidget* control,
                QWidget* parent = nullptr);
    QLabel* labelWidget() const { return m_label; }
    QLabel* descriptionWidget() const { return m_description; }
    QWidget* control() const { return m_control; }

private:
    QLabel* m_label = nullptr;
    QLabel* m_description = nullptr;
    QWidget* m_control = nullptr;
};

// The divider between two rows of one card: 2 px above and below.
class SettingsDivider : public Divider {
    Q_OBJECT
public:
    explicit SettingsDivider(QWidget* parent = nullptr) : Divider(Spacing{0, 0, 2, 2}, parent) {}
};
