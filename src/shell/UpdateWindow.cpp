/*
 * Builds a window that shows a newer release: a heading, a line comparing versions, the release
 * notes read-only, and Close and Open Download Page buttons. The window deletes itself when
 * closed. `present` keeps at most one such window open, closing the previous one before showing
 * the next. The download button hands the page to the desktop's browser and then closes the
 * window.
 */
#include "shell/UpdateWindow.h"

#include "theme/Style.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

UpdateWindow::UpdateWindow(const UpdateRelease& release, const QString& appName, const QString& appVersion,
                           QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("update"));
    setWindowTitle(QStringLiteral("Software Update"));
    // Closing frees the window, which also clears the guarded pointer in `present`.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(480, 360);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 16);
    layout->setSpacing(8);

    auto* heading = new QLabel(QStringLiteral("A new version of %1 is available!").arg(appName), this);
    // Plain text, so an application name holding markup characters shows as written.
    heading->setTextFormat(Qt::PlainText);
    heading->setFont(Style::font(15, QFont::DemiBold));
    heading->setWordWrap(true);
    layout->addWidget(heading);

    auto* versions = new QLabel(QStringLiteral("%1 %2 is available. You have %3.").arg(appName, release.version, appVersion), this);
    versions->setFont(Style::font(13));
    versions->setWordWrap(true);
    versions->setTextFormat(Qt::PlainText);
    layout->addWidget(versions);

    auto* notesCaption = new QLabel(QStringLiteral("Release Notes:"), this);
    notesCaption->setFont(Style::font(11, QFont::DemiBold));
    layout->addSpacing(4);
    layout->addWidget(notesCaption);

    // Notes come from the network: shown as plain text, never as markup.
    auto* notes = new QPlainTextEdit(this);
    notes->setReadOnly(true);
    notes->setPlainText(release.notes);
    notes->setFont(Style::font(12));
    notes->setAccessibleName(QStringLiteral("Release Notes"));
    layout->addWidget(notes, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    buttons->addWidget(close);
    m_download = new QPushButton(QStringLiteral("Open Download Page"), this);
    m_download->setDefault(true);
    // A release without a usable page leaves the button disabled, so the lambda below never opens
    // an invalid URL.
    m_download->setEnabled(release.downloadPage.isValid() && !release.downloadPage.isEmpty());
    // Copied by value: `release` is a reference the caller may drop once the constructor returns,
    // but the click comes later.
    const QUrl page = release.downloadPage;
    connect(m_download, &QPushButton::clicked, this, [this, page] {
        QDesktopServices::openUrl(page);
        this->close();
    });
    buttons->addWidget(m_download);
    layout->addLayout(buttons);
}

UpdateWindow* UpdateWindow::present(const UpdateRelease& release, const QString& appName, const QString& appVersion)
{
    // The pointer turns null once the old window is deleted, so a window the user already closed
    // is not touched again.
    static QPointer<UpdateWindow> current;
    if (current)
        current->close();
    current = new UpdateWindow(release, appName, appVersion);
    current->show();
    current->raise();
    current->activateWindow();
    return current;
}
