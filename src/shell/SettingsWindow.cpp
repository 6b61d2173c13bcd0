#include "shell/SettingsWindow.h"

#include "shell/BringForward.h"

#include <QCloseEvent>
#include <QVBoxLayout>

SettingsWindow::SettingsWindow(std::function<QWidget*()> makeContent, QWidget* parent)
    : QWidget(parent, Qt::Window), m_makeContent(std::move(makeContent))
{
    setObjectName(QStringLiteral("settings"));
    setWindowTitle(QStringLiteral("Settings"));
    setMinimumSize(560, 420);
    // A little wider than the 600 the panes were drawn for: in the program's font the Appearance
    // row's line under "Theme" needs some 15 px more than the platform font, and wrapped at 600.
    resize(620, 480);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

void SettingsWindow::open()
{
    if (!m_content) {
        m_content = m_makeContent();
        layout()->addWidget(m_content);
    }
    show();
    bringForward(this);
}

void SettingsWindow::closeEvent(QCloseEvent* event)
{
    // Every opening starts from a fresh root view, on the first section.
    if (m_content) {
        m_content->deleteLater();
        m_content = nullptr;
    }
    QWidget::closeEvent(event);
}
