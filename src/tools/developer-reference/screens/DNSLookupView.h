#pragma once

#include "toolkit/ToolScreen.h"
#include "tools/developer-reference/engine/DnsLookup.h"

#include <QList>

#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
class ToneLabel;

// Looks up a domain's A, AAAA, MX, CNAME and TXT records over DNS-over-HTTPS and lists them by type.
class DNSLookupView : public ToolScreen {
    Q_OBJECT
public:
    explicit DNSLookupView(const ToolContext& context, QWidget* parent = nullptr);
    // A resolver elsewhere (tests: a loopback address).
    DNSLookupView(const ToolContext& context, const NetworkEndpoints& endpoints, QWidget* parent = nullptr);
    ~DNSLookupView() override;

    QLineEdit* domainField() const { return m_domain; }
    QPushButton* lookUpButton() const { return m_lookUp; }
    bool isLoading() const { return m_isLoading; }
    const QList<DNSRecord>& results() const { return m_results; }
    std::optional<QString> error() const { return m_error; }
    // What the content area shows: the loading line, the message, or the empty-state hint.
    QLabel* loadingLabel() const;
    QLabel* errorLabel() const;
    bool showsEmptyState() const;
    // The shown sections' headings ("A Records (2)") and records (type, name, TTL and value).
    QStringList sectionHeadings() const;
    QStringList recordNames() const;

    void lookup();

private:
    void finishLookup(const DnsLookup::Outcome& outcome);
    void render();
    void rebuildSections();

    std::unique_ptr<DnsLookup> m_lookup;
    bool m_isLoading = false;
    QList<DNSRecord> m_results;
    std::optional<QString> m_error;

    QLineEdit* m_domain = nullptr;
    QPushButton* m_lookUp = nullptr;
    QStackedWidget* m_pages = nullptr;
    ToneLabel* m_loading = nullptr;
    ToneLabel* m_errorText = nullptr;
    QWidget* m_sections = nullptr;
    QVBoxLayout* m_sectionsLayout = nullptr;
    QList<QWidget*> m_sectionHeadings;
    QList<QLabel*> m_recordValues;
};
