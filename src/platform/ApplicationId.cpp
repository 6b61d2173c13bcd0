/*
 * Returns the application id fixed at build time as a compile definition.
 */
#include "platform/ApplicationId.h"

QString applicationId() { return QStringLiteral(FARROWBY_APP_ID); }
