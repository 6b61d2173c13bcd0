#pragma once

#include <QString>

#include <optional>

enum class LoginItemStatus { notRegistered, enabled, requiresApproval, notFound };

// Starting the program when the user logs in. The requests answer with an error text on failure.
class LoginItemService {
public:
    virtual ~LoginItemService() = default;
    virtual LoginItemStatus status() const = 0;
    virtual std::optional<QString> registerItem() = 0;
    virtual std::optional<QString> unregisterItem() = 0;
};

// An XDG autostart entry: $XDG_CONFIG_HOME/autostart/farrowby.desktop.
class AutostartLoginItem final : public LoginItemService {
public:
    // `program` is the executable to start; empty means this process's own executable.
    explicit AutostartLoginItem(QString desktopFilePath = defaultPath(), QString program = {});
    static QString defaultPath();

    LoginItemStatus status() const override;
    std::optional<QString> registerItem() override;
    std::optional<QString> unregisterItem() override;

    // One argument of an Exec= line, quoted and escaped so the launcher hands it over unchanged.
    static QString quoteExecArgument(const QString& argument);
    QString desktopEntry() const;

private:
    QString m_path;
    QString m_program;
};
