#include "shell/MainWindow.h"

#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

MainWindow::MainWindow(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("main"));
    setWindowTitle(QStringLiteral("Farrowby"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

void MainWindow::setContent(QWidget* content, bool onboarding)
{
    if (m_content) {
        layout()->removeWidget(m_content);
        // Hidden at once: until it is deleted it would otherwise show again with the window, and a
        // browser that shows takes the pending requests meant for its successor.
        m_content->hide();
        m_content->deleteLater();
    }
    m_content = content;
    m_onboarding = onboarding;
    layout()->addWidget(content);
}

void MainWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A window coming back from being minimised shows again too, but the window system shows it: it
    // keeps the size, place and maximised state it had, and its content was never gone.
    if (event->spontaneous())
        return;
    // Let the window exist on screen before it is restyled.
    QTimer::singleShot(0, this, [this] { emit contentShown(); });
}

void MainWindow::restyle()
{
    const bool visible = isVisible();
    const bool frameless = windowFlags().testFlag(Qt::FramelessWindowHint);
    if (m_onboarding) {
        if (!frameless) {
            setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
            setAttribute(Qt::WA_TranslucentBackground);
        }
        setFixedSize(m_content ? m_content->size() : QSize(700, 500));
        if (QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            move(area.center() - QPoint(width() / 2, height() / 2));
        }
    } else {
        // QRect::center() rounds down, so a window restyled again and again would creep up and left.
        QPoint centre = geometry().topLeft() + QPoint(width() / 2, height() / 2);
        if (!m_placed) {
            // The first time, the middle of the screen stands in for the old centre.
            if (QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen())
                centre = screen->availableGeometry().center();
        }
        if (frameless) {
            setWindowFlags(Qt::Window);
            setAttribute(Qt::WA_TranslucentBackground, false);
        }
        setMinimumSize(560, 440);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        setGeometry(QRect(centre - QPoint(browserWidth / 2, browserHeight / 2), QSize(browserWidth, browserHeight)));
    }
    if (visible && !isVisible())
        show();
    m_placed = m_placed || visible;
}
