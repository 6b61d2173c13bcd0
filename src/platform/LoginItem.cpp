#include "platform/LoginItem.h"

#include "common/AtomicSave.h"
#include "platform/ConfigDirectory.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTextStream>

AutostartLoginItem::AutostartLoginItem(QString desktopFilePath, QString program)
    : m_path(std::move(desktopFilePath)), m_program(std::move(program))
{
}

QString AutostartLoginItem::defaultPath()
{
    return configHome() + QStringLiteral("/autostart/farrowby.desktop");
}

LoginItemStatus AutostartLoginItem::status() const
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return LoginItemStatus::notRegistered;
    QTextStream in(&file);
    bool inEntry = false;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(QLatin1Char('[')))
            inEntry = line == QLatin1String("[Desktop Entry]");
        else if (inEntry && line.startsWith(QLatin1String("Hidden")) &&
                 line.section(QLatin1Char('='), 1).trimmed() == QLatin1String("true"))
            return LoginItemStatus::notRegistered;
    }
    return LoginItemStatus::enabled;
}

QString AutostartLoginItem::quoteExecArgument(const QString& argument)
{
    // The launcher's own quoting rules first...
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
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
    const QString program = m_program.isEmpty() ? QCoreApplication::applicationFilePath() : m_program;
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Farrowby\n"
                          "Comment=Everyday tools one click away\n"
                          "Exec=%1\n"
                          "Icon=farrowby\n"
                          "Terminal=false\n"
                          "X-GNOME-Autostart-enabled=true\n")
        .arg(quoteExecArgument(program));
}

std::optional<QString> AutostartLoginItem::registerItem()
{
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
    if (file.exists() && !file.remove())
        return file.errorString();
    return std::nullopt;
}
