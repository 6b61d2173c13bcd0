#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class AppState;
class QListWidget;
class QSplitter;
class SettingsStore;
class UpdaterController;

enum class SettingsSection { general, keyboard, appearance, privacy, about, moreLumenhart };

namespace SettingsSections {
const QList<SettingsSection>& allCases();
// The sidebar title, which is also the section's identity.
QString rawValue(SettingsSection section);
QString icon(SettingsSection section);
std::optional<SettingsSection> fromRawValue(const QString& text);
}  // namespace SettingsSections

// The settings window's content: a sidebar of sections and the selected section's pane, made anew
// each time the selection changes.
class SettingsView : public QWidget {
    Q_OBJECT
public:
    static constexpr int sidebarMinimumWidth = 150;
    static constexpr int sidebarIdealWidth = 170;
    static constexpr int sidebarMaximumWidth = 200;

    SettingsView(AppState& appState, SettingsStore& settings, UpdaterController& updater, QWidget* parent = nullptr);

    SettingsSection selectedSection() const { return m_selected; }
    void setSelectedSection(SettingsSection section);

    QListWidget* sidebar() const { return m_sidebar; }
    QWidget* currentPane() const { return m_pane; }

protected:
    void changeEvent(QEvent* event) override;

private:
    QWidget* makePane(SettingsSection section);
    void renderSidebarIcons();

    AppState& m_appState;
    SettingsStore& m_settings;
    UpdaterController& m_updater;
    SettingsSection m_selected = SettingsSection::general;
    QListWidget* m_sidebar = nullptr;
    QWidget* m_detail = nullptr;
    QWidget* m_pane = nullptr;
};
