#pragma once

#include "platform/core/SecureRandom.h"

#include <QString>

#include <optional>

// The file "Open in Browser" hands to the default browser: the editor's text written atomically, under
// a random name, into a directory only the user can enter ("farrowby-preview", mode 0700, under
// $XDG_RUNTIME_DIR, or under the user's cache directory when that is unset). Other users can neither
// read the document nor put a file of their own in its place. Each write removes the file written
// before it.
class HtmlPreviewBrowserCopy {
public:
    HtmlPreviewBrowserCopy() = default;
    HtmlPreviewBrowserCopy(const HtmlPreviewBrowserCopy&) = delete;
    HtmlPreviewBrowserCopy& operator=(const HtmlPreviewBrowserCopy&) = delete;

    // Writes `html` as UTF-8 and returns the file's path, or nothing when the directory cannot be made
    // safe, no random name can be drawn or the file cannot be written.
    std::optional<QString> write(const QString& html, SecureRandom& random = SecureRandom::current());

    // The directory, created when missing; nothing when it exists but is not a directory of this user
    // (a link, another owner) or cannot be made 0700.
    static std::optional<QString> directory();

private:
    QString m_lastFile;
};
