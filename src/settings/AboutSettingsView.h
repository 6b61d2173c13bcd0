#pragma once

#include "settings/RowButton.h"
#include "settings/SectionContainer.h"
#include "settings/SettingCheckBox.h"

#include <QUrl>

class QPushButton;
class UpdaterController;

// A row that opens a web address: its title in the accent colour and an arrow at the end.
RowButton* linkRow(const QString& title, const QUrl& destination, QWidget* parent = nullptr);

// The program's name and version, the update controls, links and the maker's address.
class AboutSettingsView : public SectionContainer {
    Q_OBJECT
public:
    explicit AboutSettingsView(UpdaterController& updater, QWidget* parent = nullptr);

    // The version shown after "Version ": the build's, else "1.0".
    static QString appVersion();

    QLabel* iconLabel() const { return m_icon; }
    QLabel* versionLabel() const { return m_version; }
    QPushButton* checkButton() const { return m_check; }
    QCheckBox* automaticDownloadsToggle() const { return m_automatic; }

private:
    UpdaterController& m_updater;
    QLabel* m_icon = nullptr;
    QLabel* m_version = nullptr;
    QPushButton* m_check = nullptr;
    SettingCheckBox* m_automatic = nullptr;
};

// The maker's web site and its other products.
class MoreLumenhartSettingsView : public SectionContainer {
    Q_OBJECT
public:
    explicit MoreLumenhartSettingsView(QWidget* parent = nullptr);
};
