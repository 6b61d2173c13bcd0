#pragma once

#include <QString>

class QMessageBox;
class QWidget;

// The alert every tool shows when a file it writes could not be written: "Save Failed" with one "OK"
// button, window-modal over `parent`'s window and opened without blocking. Closing it changes
// nothing else, so the user may save again at once.
QString saveFailedAlertTitle();
QString saveFailedAlertMessage();
QMessageBox* openSaveFailedAlert(QWidget* parent, const QString& message = saveFailedAlertMessage());
