#include "browser/ContentView.h"

#include "app/AppState.h"
#include "app/SettingsStore.h"

#include <QLabel>
#include <QVBoxLayout>

ContentView::ContentView(AppState& appState, SettingsStore& settings, QWidget* parent)
    : QWidget(parent), m_appState(appState), m_settings(settings)
{
    setMinimumSize(560, 440);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("Farrowby"), this);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
}
