/*
 * Writes the editor's HTML into a private per-user folder under a random name. directory() is
 * called on every write, so a folder removed in the meantime is made again. m_lastFile is the only
 * state. It holds the previously written path, which is deleted once a newer file has been saved.
 */
#include "tools/data/engine/HtmlPreviewBrowserCopy.h"

#include "common/AtomicSave.h"
#include "platform/core/PrivateFolder.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

std::optional<QString> HtmlPreviewBrowserCopy::directory()
{
    QString base = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // An XDG_RUNTIME_DIR that is relative is treated like an unset one.
    if (base.isEmpty() || !QDir::isAbsolutePath(base)) {
        base = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
        if (base.isEmpty() || !QDir().mkpath(base))
            return std::nullopt;
    }
    const QString path = QDir(base).filePath(QStringLiteral("farrowby-preview"));
    if (!makePrivateFolder(path, TightenMode::yes))
        return std::nullopt;
    return path;
}

std::optional<QString> HtmlPreviewBrowserCopy::write(const QString& html, SecureRandom& random)
{
    const std::optional<QString> folder = directory();
    if (!folder)
        return std::nullopt;
    const std::optional<std::uint64_t> name = random.nextUInt64();
    if (!name)
        return std::nullopt;
    const QString path = QDir(*folder).filePath(
        QStringLiteral("farrowby-preview-%1.html").arg(*name, 16, 16, QLatin1Char('0')));
    if (!saveFileAtomically(path, html.toUtf8()))
        return std::nullopt;
    // The old file is removed only after the new one is saved, so a failed write leaves the
    // previous copy in place. The path check keeps a repeated name from deleting the file just
    // written.
    if (!m_lastFile.isEmpty() && m_lastFile != path)
        QFile::remove(m_lastFile);
    m_lastFile = path;
    return path;
}
