#pragma once

#include "settings/SectionContainer.h"

#include <QPointer>

#include <QMessageBox>
class QPushButton;
class QStackedWidget;
class SettingsStore;

// Clearing every tool's history, after a confirmation, with a short "Cleared" afterwards.
class PrivacySettingsView : public SectionContainer {
    Q_OBJECT
public:
    static constexpr int clearedMs = 2000;

    explicit PrivacySettingsView(SettingsStore& settings, QWidget* parent = nullptr);

    QPushButton* clearButton() const { return m_clearButton; }
    bool didClear() const { return m_didClear; }
    // The open confirmation, if any.
    QMessageBox* confirmation() const { return m_confirmation; }

private:
    void askToClear();
    void clearConfirmed();
    void setDidClear(bool value);

    SettingsStore& m_settings;
    QStackedWidget* m_control = nullptr;
    QPushButton* m_clearButton = nullptr;
    QPointer<QMessageBox> m_confirmation;
    bool m_didClear = false;
};
