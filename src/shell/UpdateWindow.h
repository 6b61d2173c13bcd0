#pragma once

#include "app/UpdaterController.h"

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The updater's own window: a newer release, its notes, and a button that opens its download page
// in the browser. Installing is left to the user.
class UpdateWindow : public QWidget {
    Q_OBJECT
public:
    UpdateWindow(const UpdateRelease& release, const QString& appName, const QString& appVersion,
                 QWidget* parent = nullptr);

    // Shows the release in the one update window, opening it if needed.
    static UpdateWindow* present(const UpdateRelease& release, const QString& appName, const QString& appVersion);

    QPushButton* downloadButton() const { return m_download; }

private:
    QPushButton* m_download = nullptr;
};
