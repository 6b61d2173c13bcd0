#include "settings/SettingsView.h"

#include <QLabel>
#include <QVBoxLayout>

SettingsView::SettingsView(AppState&, SettingsStore&, UpdaterController&, QWidget* parent) : QWidget(parent)
{
    setMinimumSize(560, 420);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Settings"), this));
}
