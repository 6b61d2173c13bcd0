/*
 * Works the folder out again from the environment on every call, so nothing is cached and a
 * changed variable is seen at once.
 */
#include "platform/ConfigDirectory.h"

#include <QDir>

QString configHome()
{
    const QString fromEnvironment = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!fromEnvironment.isEmpty() && QDir::isAbsolutePath(fromEnvironment))
        return QDir::cleanPath(fromEnvironment);
    return QDir::homePath() + QStringLiteral("/.config");
}
