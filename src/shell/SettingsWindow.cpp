#include "shell/SettingsWindow.h"

#include <QCloseEvent>
#include <QVBoxLayout>

SettingsWindow::SettingsWindow(std::function<QWidget*()> makeContent, QWidget* parent)
    : QWidget(parent, Qt::Window), m_makeContent(std::move(makeContent))
{
    setObjectName(QStringLiteral("settings"));
    setWindowTitle(QStringLiteral("Settings"));
    setMinimumSize(560, 420);
    resize(600, 480);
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
    raise();
    activateWindow();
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
