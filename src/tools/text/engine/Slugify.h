#pragma once

#include <QString>
#include <QStringView>

// A URL slug: lower case, diacritics removed, letters and numbers of every script kept, words
// joined by single hyphens, no hyphen at either end. Other characters vanish without a trace.
QString slugify(QStringView text);
// The domain without surrounding white space, a leading "https://" and/or "http://" (in any letter
// case) and trailing slashes.
QString normalizedDomain(QStringView domain);
// "https://<domain>/<slug>", or empty when either part is empty.
QString fullURL(QStringView normalizedDomain, QStringView slug);
