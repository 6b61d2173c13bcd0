#pragma once

#include <QString>
#include <QStringList>

#include <optional>

enum class LoginItemStatus { notRegistered, enabled, requiresApproval, notFound };

// Starting the program when the user logs in. The requests answer with an error text on failure.
class LoginItemService {
public:
    virtual ~LoginItemService() = default;
    virtual LoginItemStatus status() const = 0;
    virtual std::optional<QString> registerItem() = 0;
    virtual std::optional<QString> unregisterItem() = 0;
    // Brings a registered item up to date with this program; nothing when it is not registered.
    virtual std::optional<QString> refreshItem() { return std::nullopt; }
};

// An XDG autostart entry: $XDG_CONFIG_HOME/autostart/farrowby.desktop.
class AutostartLoginItem final : public LoginItemService {
public:
    // `program` is the executable to start; empty means this process's own executable. `searchPath`
    // is where a session looks for a command by name.
    explicit AutostartLoginItem(QString desktopFilePath = defaultPath(), QString program = {},
                                QStringList searchPath = sessionSearchPath());
    static QString defaultPath();
    // The folders every login session searches for commands (systemd's default), whatever the
    // user's shell adds later.
    static QStringList sessionSearchPath();
    // What the entry starts `program` with: its bare name when the session finds this very program
    // under it (installed in /usr/bin, say), so the entry outlives a reinstall; else its full path (a
    // build, or an install into a prefix the session does not search).
    static QString launchCommand(const QString& program, const QStringList& searchPath);

    LoginItemStatus status() const override;
    std::optional<QString> registerItem() override;
    std::optional<QString> unregisterItem() override;
    // An entry that starts some other program (one an older build wrote, say) is pointed at this one
    // when this one is installed, or when the program it starts is gone; every other line of it stays
    // as the user's session settings left it.
    std::optional<QString> refreshItem() override;

    // One argument of an Exec= line, quoted and escaped so the launcher hands it over unchanged.
    static QString quoteExecArgument(const QString& argument);
    QString desktopEntry() const;

private:
    // The program the entry starts: the one given, or this very one.
    QString program() const;
    QString execCommand() const;

    QString m_path;
    QString m_program;
    QStringList m_searchPath;
};
