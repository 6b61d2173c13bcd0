/*
 * Builds the save-failure alert as a message box on the heap that deletes itself on close and
 * opens window-modally without blocking. It is returned so callers can connect to it.
 */
#include "toolkit/SaveFailedAlert.h"

#include <QMessageBox>

QString saveFailedAlertTitle() { return QStringLiteral("Save Failed"); }

QString saveFailedAlertMessage() { return QStringLiteral("The file could not be saved. Please try again."); }

QMessageBox* openSaveFailedAlert(QWidget* parent, const QString& message)
{
    auto* alert = new QMessageBox(QMessageBox::Warning, saveFailedAlertTitle(), saveFailedAlertTitle(), QMessageBox::NoButton,
                                  parent);
    alert->setInformativeText(message);
    // The single button only closes the alert.
    alert->addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    // Because the alert deletes itself on close, the returned pointer must not be used after it
    // closes.
    alert->setAttribute(Qt::WA_DeleteOnClose);
    alert->setWindowModality(Qt::WindowModal);
    alert->open();
    return alert;
}
