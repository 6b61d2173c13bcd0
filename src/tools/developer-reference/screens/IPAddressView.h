#pragma once

#include "toolkit/ToolScreen.h"
#include "tools/developer-reference/engine/IpAddress.h"

#include <QList>

#include <functional>
#include <optional>

class InlineCopyButton;
class QLabel;
class QPushButton;
class ReferenceCard;
class SymbolButton;
class ToneLabel;

// A caption and a value in a card, with a divider above it unless it is the card's first shown row.
class InfoRow : public QWidget {
    Q_OBJECT
public:
    InfoRow(const QString& caption, QWidget* parent = nullptr);
    void setValue(const QString& value);
    QLabel* valueLabel() const { return m_value; }
    void setDividerShown(bool shown);

private:
    QString m_caption;
    QWidget* m_divider = nullptr;
    QLabel* m_value = nullptr;
};

// The machine's public address and its approximate location, the local IPv4 address and a summary.
class IPAddressView : public ToolScreen {
    Q_OBJECT
public:
    using InterfaceSource = std::function<std::optional<QList<InterfaceEntry>>()>;

    explicit IPAddressView(const ToolContext& context, QWidget* parent = nullptr);
    // Services elsewhere (tests: a loopback address) and the interface list from elsewhere.
    IPAddressView(const ToolContext& context, const NetworkEndpoints& endpoints, InterfaceSource interfaces,
                  QWidget* parent = nullptr);

    bool isLoading() const { return m_isLoading; }
    std::optional<QString> publicIP() const { return m_publicIP; }
    std::optional<QString> error() const { return m_error; }
    QString localIPAddress() const { return m_localIPAddress; }
    const Geolocation& geolocation() const { return m_geo; }

    SymbolButton* refreshButton() const { return m_refresh; }
    QPushButton* tryAgainButton() const { return m_tryAgain; }
    QLabel* publicIpLabel() const { return m_publicIpLabel; }
    QLabel* publicStatusLabel() const;  // the loading, error or "No IP found" text in view
    InlineCopyButton* publicCopyButton() const { return m_publicCopy; }
    QLabel* localLabel() const;
    InlineCopyButton* localCopyButton() const { return m_localCopy; }
    QWidget* locationCard() const;
    QList<InfoRow*> locationRows() const { return m_locationRows; }  // City, Country, Timezone, ISP
    QList<InfoRow*> summaryRows() const { return m_summaryRows; }    // IPv4, IPv6, Local

    void refresh();
    void loadLocalIPAddress();
    void fetchPublicIP();
    void fetchGeolocation();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void build();
    void render();

    NetworkEndpoints m_endpoints;
    InterfaceSource m_interfaces;
    bool m_appeared = false;
    bool m_isLoading = false;
    std::optional<QString> m_publicIP;
    std::optional<QString> m_error;
    QString m_localIPAddress = QStringLiteral("Detecting...");
    Geolocation m_geo;

    SymbolButton* m_refresh = nullptr;
    QList<QWidget*> m_publicPages;  // loading, error, address, none
    int m_publicPage = 3;
    ToneLabel* m_loadingLabel = nullptr;
    ToneLabel* m_errorLabel = nullptr;
    QPushButton* m_tryAgain = nullptr;
    QLabel* m_publicIpLabel = nullptr;
    InlineCopyButton* m_publicCopy = nullptr;
    ToneLabel* m_noIpLabel = nullptr;
    ReferenceCard* m_locationCard = nullptr;
    QList<InfoRow*> m_locationRows;
    ToneLabel* m_localLabel = nullptr;
    InlineCopyButton* m_localCopy = nullptr;
    QList<InfoRow*> m_summaryRows;
};
