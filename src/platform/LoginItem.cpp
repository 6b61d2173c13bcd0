/*
 * Keeps an autostart desktop entry at m_path that starts the program at login. registerItem writes
 * a complete entry atomically, unregisterItem deletes the file, status reads it back, and
 * refreshItem rewrites only the Exec line once it no longer matches. The Exec value comes from
 * launchCommand, which prefers a bare program name the session can find, passed through
 * quoteExecArgument.
 */
#include "platform/LoginItem.h"

#include "common/AtomicSave.h"
#include "platform/ApplicationId.h"
#include "platform/ConfigDirectory.h"
#include "platform/core/ModuleLoader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// The lines of the entry at `path`; nothing when it cannot be read.
std::optional<QStringList> entryLines(const QString& path)
{
    QFile file(path);
    // A file that exists but cannot be opened is treated like a missing one.
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
}

// Whether the entry's own group says Hidden=true: the session then starts nothing from it.
bool hiddenIn(const QStringList& lines)
{
    // Only keys inside the [Desktop Entry] group count; every bracketed header resets the flag, so
    // a Hidden key in another group is ignored.
    bool inEntry = false;
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('[')))
            inEntry = line == QLatin1String("[Desktop Entry]");
        else if (inEntry && line.startsWith(QLatin1String("Hidden")) &&
                 line.section(QLatin1Char('='), 1).trimmed() == QLatin1String("true"))
            return true;
    }
    return false;
}

}  // namespace

AutostartLoginItem::AutostartLoginItem(QString desktopFilePath, QString program, QStringList searchPath)
    : m_path(std::move(desktopFilePath)), m_program(std::move(program)), m_searchPath(std::move(searchPath))
{
}

// A fixed list stands in for the login session's PATH, so the choice does not depend on this
// process's own environment.
QStringList AutostartLoginItem::sessionSearchPath()
{
    return {QStringLiteral("/usr/local/sbin"), QStringLiteral("/usr/local/bin"), QStringLiteral("/usr/sbin"),
            QStringLiteral("/usr/bin"), QStringLiteral("/sbin"), QStringLiteral("/bin")};
}

// Returns the bare file name only when searching searchPath for it finds the same file after
// resolving links, e.g. /usr/bin/farrowby becomes farrowby. A program found nowhere, a different
// file of that name, or a program that does not exist (empty canonical path) keeps the full path.
QString AutostartLoginItem::launchCommand(const QString& program, const QStringList& searchPath)
{
    const QFileInfo info(program);
    const QString found = QStandardPaths::findExecutable(info.fileName(), searchPath);
    if (!found.isEmpty() && !info.canonicalFilePath().isEmpty() &&
        QFileInfo(found).canonicalFilePath() == info.canonicalFilePath())
        return info.fileName();
    return program;
}

QString AutostartLoginItem::defaultPath()
{
    return configHome() + QStringLiteral("/autostart/farrowby.desktop");
}

LoginItemStatus AutostartLoginItem::status() const
{
    const std::optional<QStringList> lines = entryLines(m_path);
    // A missing, unreadable or hidden entry all report notRegistered.
    return lines && !hiddenIn(*lines) ? LoginItemStatus::enabled : LoginItemStatus::notRegistered;
}

QString AutostartLoginItem::quoteExecArgument(const QString& argument)
{
    // The launcher's own quoting rules first...
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    // An argument that is empty or holds any reserved character is quoted; a"b becomes "a\"b" here
    // and then "a\\"b" after the backslash escape below.
    bool needsQuotes = argument.isEmpty();
    for (QChar c : argument)
        needsQuotes = needsQuotes || reserved.contains(c);
    QString quoted;
    if (needsQuotes) {
        quoted += QLatin1Char('"');
        for (QChar c : argument) {
            if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
                quoted += QLatin1Char('\\');
            quoted += c;
        }
        quoted += QLatin1Char('"');
    } else {
        quoted = argument;
    }
    // ...then field codes, then the escapes of a desktop-file string value.
    quoted.replace(QLatin1Char('%'), QStringLiteral("%%"));
    QString escaped;
    for (QChar c : quoted) {
        if (c == QLatin1Char('\\'))
            escaped += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\n'))
            escaped += QStringLiteral("\\n");
        else if (c == QLatin1Char('\t'))
            escaped += QStringLiteral("\\t");
        else if (c == QLatin1Char('\r'))
            escaped += QStringLiteral("\\r");
        else
            escaped += c;
    }
    return escaped;
}

QString AutostartLoginItem::desktopEntry() const
{
    // Exec comes from execCommand, the same value refreshItem compares an existing Exec line
    // against.
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Farrowby\n"
                          "Comment=Everyday tools one click away\n"
                          "Exec=%1\n"
                          "Icon=%2\n"
                          "Terminal=false\n"
                          "X-GNOME-Autostart-enabled=true\n")
        .arg(execCommand(), applicationId());
}

QString AutostartLoginItem::program() const
{
    // An empty program given to the constructor means the running executable.
    return m_program.isEmpty() ? QCoreApplication::applicationFilePath() : m_program;
}

QString AutostartLoginItem::execCommand() const
{
    return quoteExecArgument(launchCommand(program(), m_searchPath));
}

std::optional<QString> AutostartLoginItem::registerItem()
{
    // mkpath also succeeds when the folder already exists; the method returns a message on failure
    // and nothing on success.
    if (!QDir().mkpath(QFileInfo(m_path).absolutePath()))
        return QStringLiteral("The autostart folder could not be created.");
    QString failure;
    if (!saveFileAtomically(m_path, desktopEntry().toUtf8(), &failure))
        return failure;
    return std::nullopt;
}

std::optional<QString> AutostartLoginItem::unregisterItem()
{
    QFile file(m_path);
    // A missing file counts as already unregistered; only a failed removal reports the file's
    // error text.
    if (file.exists() && !file.remove())
        return file.errorString();
    return std::nullopt;
}

namespace {

// The program an Exec value starts: its first argument, with the desktop-file escapes and the
// launcher's quoting undone.
QString firstExecArgument(const QString& value)
{
    QString unescaped;
    for (qsizetype i = 0; i < value.size(); ++i) {
        // Desktop-file escapes: \s, \n, \t and \r become their characters, and any other escaped
        // character stands for itself.
        if (value[i] == QLatin1Char('\\') && i + 1 < value.size()) {
            const QChar next = value[++i];
            unescaped += next == QLatin1Char('s') ? QChar(u' ') : next == QLatin1Char('n') ? QChar(u'\n')
                       : next == QLatin1Char('t') ? QChar(u'\t') : next == QLatin1Char('r') ? QChar(u'\r') : next;
        } else {
            unescaped += value[i];
        }
    }
    QString argument;
    // A quoted argument runs to the next unescaped quote, each backslash dropping out before the
    // character it protects; an unquoted one ends at the first space. So Exec="/opt/My
    // App/farrowby" --x yields /opt/My App/farrowby.
    if (unescaped.startsWith(QLatin1Char('"'))) {
        for (qsizetype i = 1; i < unescaped.size() && unescaped[i] != QLatin1Char('"'); ++i) {
            if (unescaped[i] == QLatin1Char('\\') && i + 1 < unescaped.size())
                ++i;
            argument += unescaped[i];
        }
    } else {
        argument = unescaped.section(QLatin1Char(' '), 0, 0);
    }
    // The doubled percent signs are restored last, after the quoting is undone.
    return argument.replace(QStringLiteral("%%"), QStringLiteral("%"));
}

bool isInstalledProgram(const QString& program)
{
    // True when the folder installedModuleFolder gives for the program's directory is a directory.
    return QFileInfo(installedModuleFolder(QFileInfo(program).absolutePath())).isDir();
}

}  // namespace

// Leaves a missing or hidden entry alone, then finds the first [Desktop Entry] header and the
// first Exec key in that group. A matching Exec line needs no write. Otherwise the line is
// replaced, or inserted right after the header, or, with no such group at all, the whole file
// becomes our entry before the atomic save.
std::optional<QString> AutostartLoginItem::refreshItem()
{
    std::optional<QStringList> read = entryLines(m_path);
    if (!read || hiddenIn(*read))
        return std::nullopt;
    QStringList& lines = *read;
    const QString wanted = QStringLiteral("Exec=") + execCommand();
    bool inEntry = false;
    qsizetype entryAt = -1;
    qsizetype execAt = -1;
    // The scan stops at the first Exec found, so later Exec keys stay as they are.
    for (qsizetype i = 0; i < lines.size() && execAt < 0; ++i) {
        const QString line = lines[i].trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inEntry = line == QLatin1String("[Desktop Entry]");
            if (inEntry && entryAt < 0)
                entryAt = i;
        } else if (inEntry && line.section(QLatin1Char('='), 0, 0).trimmed() == QLatin1String("Exec")) {
            execAt = i;
        }
    }
    // Compared untrimmed, so an Exec line with stray spaces around it is rewritten.
    if (execAt >= 0 && lines[execAt] == wanted)
        return std::nullopt;
    if (execAt >= 0) {
        // An installed program takes the entry over; a build run now and then only mends an entry whose
        // program is gone, and never leaves the login starting a build folder in place of an install.
        if (!isInstalledProgram(program())) {
            const QString current = firstExecArgument(lines[execAt].section(QLatin1Char('='), 1).trimmed());
            // A bare command name is looked up on the session search path; a name with a slash is
            // taken as a path.
            const QString target =
                current.contains(QLatin1Char('/')) ? current : QStandardPaths::findExecutable(current, m_searchPath);
            // The current entry is kept while its program still exists and is executable.
            if (!target.isEmpty() && QFileInfo(target).isExecutable())
                return std::nullopt;
        }
        lines[execAt] = wanted;
    } else if (entryAt >= 0) {
        lines.insert(entryAt + 1, wanted);  // an entry that started nothing now starts us
    } else {
        lines = desktopEntry().split(QLatin1Char('\n'));  // not an entry at all: write ours
    }
    if (!saveFileAtomically(m_path, lines.join(QLatin1Char('\n')).toUtf8()))
        return QStringLiteral("The autostart entry could not be updated.");
    return std::nullopt;
}
