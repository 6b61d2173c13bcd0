/*
 * Returns the program's name, plus the version and feed address that the build defines as macros.
 */
#include "app/BuildInfo.h"

namespace BuildInfo {
QString name() { return QStringLiteral("Farrowby"); }
QString version() { return QStringLiteral(FARROWBY_VERSION); }
QString feedUrl() { return QStringLiteral(FARROWBY_FEED_URL); }
}  // namespace BuildInfo
