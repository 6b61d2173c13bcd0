/*
 * Shows the public IP, where it is, the local address and a summary, each filled from its own
 * source. The constructors fix the endpoints and the interface reader, and build() creates every
 * widget once. Each fetch or local read stores its result in members and calls render(), which
 * alone maps that state onto the widgets. The public IP card holds four pages, of which render()
 * shows the one chosen by m_publicPage: loading, error, found, none. The first showEvent starts
 * all three loads, and refresh() repeats them unless a public IP request is still pending.
 */
#include "tools/developer-reference/screens/IPAddressView.h"

#include "platform/HttpClient.h"
#include "toolkit/ActionButton.h"
#include "toolkit/ActivitySpinner.h"
#include "toolkit/Divider.h"
#include "toolkit/InlineCopyButton.h"
#include "toolkit/SymbolButton.h"
#include "toolkit/SymbolLabel.h"
#include "toolkit/ToneLabel.h"
#include "toolkit/ToolHeader.h"
#include "toolkit/ToolServices.h"
#include "tools/developer-reference/screens/ReferenceParts.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Cards filled with the window colour and bordered with the separator colour; the two callers
// differ only in the spacing between rows, 10 or 12.
ReferenceCard* makePlainCard(QWidget* parent, int spacing)
{
    return new ReferenceCard([](const Palette& p) { return p.window; }, [](const Palette& p) { return p.separator; }, 10, 16,
                             spacing, parent);
}

// An empty symbol gives a text-only heading, as the About card uses.
QWidget* makeCardHeading(const QString& symbol, const QString& title, QWidget* parent)
{
    auto* heading = new QWidget(parent);
    auto* row = new QHBoxLayout(heading);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    if (!symbol.isEmpty())
        row->addWidget(new SymbolLabel(symbol, 12, TextTone::secondary, heading));
    row->addWidget(makeHeading(title, heading));
    row->addStretch(1);
    return heading;
}

}  // namespace

// Each row is a divider over a caption and a selectable value; render() hides the divider on a
// card's first shown row.
InfoRow::InfoRow(const QString& caption, QWidget* parent) : QWidget(parent), m_caption(caption)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    m_divider = new Divider(Qt::Horizontal, this);
    column->addWidget(m_divider);
    auto* row = new QHBoxLayout;
    auto* label = new ToneLabel(caption, 13, QFont::Normal, TextTone::secondary, this);
    // A fixed caption width lines up the values of one card in a single column.
    label->setFixedWidth(80);
    row->addWidget(label);
    m_value = new ToneLabel(QString(), Style::monospaceFont(13), TextTone::label, this);
    // Plain text, so a value taken from a network reply is shown as given and never read as
    // markup.
    m_value->setTextFormat(Qt::PlainText);
    m_value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    row->addWidget(m_value, 1);
    column->addLayout(row);
}

void InfoRow::setValue(const QString& value) { showValue(m_value, m_caption, value); }

void InfoRow::setDividerShown(bool shown) { m_divider->setVisible(shown); }

// Uses the default endpoints and readInterfaceEntries as the interface source.
IPAddressView::IPAddressView(const ToolContext& context, QWidget* parent)
    : IPAddressView(context, NetworkEndpoints::defaults(), readInterfaceEntries, parent)
{
}

IPAddressView::IPAddressView(const ToolContext& context, const NetworkEndpoints& endpoints, InterfaceSource interfaces,
                             QWidget* parent)
    : ToolScreen(context, parent), m_endpoints(endpoints), m_interfaces(std::move(interfaces))
{
    // Only https services, or a test's server on this machine.
    const NetworkEndpoints defaults = NetworkEndpoints::defaults();
    // Each endpoint is checked on its own, so a caller can replace one and keep the default for
    // the other.
    if (!isAcceptableServiceUrl(m_endpoints.publicIp))
        m_endpoints.publicIp = defaults.publicIp;
    if (!isAcceptableServiceUrl(m_endpoints.geolocation))
        m_endpoints.geolocation = defaults.geolocation;
    // build() must come first, because render() dereferences the widgets that build() creates.
    build();
    render();
}

void IPAddressView::build()
{
    m_refresh = new SymbolButton(QStringLiteral("arrow.clockwise"), 13, 22, QStringLiteral("Refresh"), header());
    header()->setTrailingWidget(m_refresh);
    connect(m_refresh, &QAbstractButton::clicked, this, [this] { refresh(); });

    // The cards are parented to the column's widget so they sit inside the scrolling area.
    QVBoxLayout* column = addCentredScrollingColumn(body(), bodyLayout(), 480, 24, 16);
    QWidget* host = column->parentWidget();

    // Public IP
    auto* publicCard = new ReferenceCard([](const Palette& p) { return Palette::faded(p.accent, 0.06); },
                                         [](const Palette& p) { return Palette::faded(p.accent, 0.2); }, 10, 16, 12, host);
    publicCard->column()->addWidget(makeCardHeading(QStringLiteral("globe"), QStringLiteral("Public IP"), publicCard));
    // One of four contents shows at a time; each takes its own height (a wrapped error its lines).
    {
        auto* loading = new QWidget(publicCard);
        auto* row = new QHBoxLayout(loading);
        row->setContentsMargins(0, 12, 0, 12);
        row->setSpacing(10);
        row->addStretch(1);
        row->addWidget(new ActivitySpinner(24, loading));  // a regular spinner scaled to 1.2
        m_loadingLabel = new ToneLabel(QStringLiteral("Fetching IP address…"), 13, QFont::Normal, TextTone::secondary, loading);
        row->addWidget(m_loadingLabel);
        row->addStretch(1);
        // Page 0. The order of these appends is the index that render() and publicStatusLabel()
        // use.
        m_publicPages.append(loading);
    }
    {
        auto* failed = new QWidget(publicCard);
        auto* rows = new QVBoxLayout(failed);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(8);
        auto* row = new QHBoxLayout;
        row->setSpacing(8);
        row->addWidget(new SymbolLabel(QStringLiteral("exclamationmark.triangle.fill"), 12, TextTone::red, failed), 0, Qt::AlignTop);
        m_errorLabel = new ToneLabel(QString(), Style::monospaceFont(12), TextTone::red, failed);
        m_errorLabel->setTextFormat(Qt::PlainText);
        m_errorLabel->setWordWrap(true);
        // The first line sits beside the symbol however tall the row is laid out.
        m_errorLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        m_errorLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
        row->addWidget(m_errorLabel, 1);
        rows->addLayout(row);
        m_tryAgain = new ActionButton(QStringLiteral("Try again"), ActionButton::Kind::bordered, ActionButton::Size::regular, failed);
        m_tryAgain->setFont(Style::font(12));
        // Retries only the public address. The button sits on the error page, which render() shows
        // only when no request is pending.
        connect(m_tryAgain, &QPushButton::clicked, this, [this] { fetchPublicIP(); });
        rows->addWidget(m_tryAgain, 0, Qt::AlignLeft);
        // Page 1.
        m_publicPages.append(failed);
    }
    {
        auto* found = new QWidget(publicCard);
        auto* row = new QHBoxLayout(found);
        row->setContentsMargins(0, 0, 0, 0);
        m_publicIpLabel = new ToneLabel(QString(), Style::monospaceFont(28, QFont::Bold), TextTone::label, found);
        m_publicIpLabel->setTextFormat(Qt::PlainText);
        m_publicIpLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
        row->addWidget(m_publicIpLabel, 1);
        m_publicCopy = new InlineCopyButton(QStringLiteral("public IP"), found);
        row->addWidget(m_publicCopy);
        // Page 2.
        m_publicPages.append(found);
    }
    m_noIpLabel = new ToneLabel(QStringLiteral("No IP found"), 13, QFont::Normal, TextTone::secondary, publicCard);
    // Page 3, where the label is the whole page.
    m_publicPages.append(m_noIpLabel);
    // With every page added up front, render() switches between them by visibility alone.
    for (QWidget* page : m_publicPages)
        publicCard->column()->addWidget(page);
    column->addWidget(publicCard);

    // Location
    m_locationCard = makePlainCard(host, 10);
    m_locationCard->column()->addWidget(makeCardHeading(QStringLiteral("location"), QStringLiteral("Location"), m_locationCard));
    // The order of these rows matches the values array in render(), which indexes them 0 to 3.
    for (const char16_t* caption : {u"City", u"Country", u"Timezone", u"ISP"}) {
        auto* row = new InfoRow(QString::fromUtf16(caption), m_locationCard);
        m_locationCard->column()->addWidget(row);
        m_locationRows.append(row);
    }
    column->addWidget(m_locationCard);

    // Local network
    ReferenceCard* localCard = makePlainCard(host, 12);
    localCard->column()->addWidget(makeCardHeading(QStringLiteral("wifi"), QStringLiteral("Local Network"), localCard));
    auto* localRow = new QHBoxLayout;
    m_localLabel = new ToneLabel(QString(), Style::monospaceFont(22, QFont::DemiBold), TextTone::label, localCard);
    m_localLabel->setTextFormat(Qt::PlainText);
    m_localLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    localRow->addWidget(m_localLabel, 1);
    m_localCopy = new InlineCopyButton(QStringLiteral("local IP"), localCard);
    localRow->addWidget(m_localCopy);
    localCard->column()->addLayout(localRow);
    column->addWidget(localCard);

    // Summary
    ReferenceCard* about = makePlainCard(host, 10);
    about->column()->addWidget(makeCardHeading(QString(), QStringLiteral("About Your IP"), about));
    // render() indexes these rows 0 to 2 as IPv4, IPv6 and local.
    for (const char16_t* caption : {u"IPv4", u"IPv6", u"Local"}) {
        auto* row = new InfoRow(QString::fromUtf16(caption), about);
        about->column()->addWidget(row);
        m_summaryRows.append(row);
    }
    column->addWidget(about);
    column->addStretch(1);
}

// Follows the same page index as render(); the default covers page 3, the "No IP found" label.
QLabel* IPAddressView::publicStatusLabel() const
{
    switch (m_publicPage) {
    case 0:
        return m_loadingLabel;
    case 1:
        return m_errorLabel;
    case 2:
        return m_publicIpLabel;
    default:
        return m_noIpLabel;
    }
}

QWidget* IPAddressView::locationCard() const { return m_locationCard; }

// Loading starts on the first show rather than in the constructor; m_appeared keeps any later show
// from fetching again.
void IPAddressView::showEvent(QShowEvent* event)
{
    ToolScreen::showEvent(event);
    if (m_appeared)
        return;
    m_appeared = true;
    loadLocalIPAddress();
    fetchPublicIP();
    fetchGeolocation();
}

// Ignored while the public IP request is pending. Geolocation has no such flag, so its requests
// from repeated refreshes may overlap.
void IPAddressView::refresh()
{
    if (m_isLoading)
        return;
    fetchPublicIP();
    loadLocalIPAddress();
    fetchGeolocation();
}

void IPAddressView::loadLocalIPAddress()
{
    // A missing reader and a reader returning nullopt both give kUnknownAddress, which render()
    // greys out and shows without a copy button.
    const std::optional<QList<InterfaceEntry>> entries = m_interfaces ? m_interfaces() : std::nullopt;
    m_localIPAddress = entries ? chooseLocalAddress(*entries) : QString::fromUtf16(kUnknownAddress);
    render();
}

void IPAddressView::fetchPublicIP()
{
    // Clearing the old address and error before render() puts the card on the loading page and
    // disables Refresh until the reply arrives.
    m_isLoading = true;
    m_error.reset();
    m_publicIP.reset();
    render();
    // The URL text is taken here and passed to readPublicIpResponse along with the reply.
    const HttpRequest request = publicIpRequest(m_endpoints);
    const QString urlText = request.url.toString();
    // The reply comes back on the main thread, and not at all once the screen is gone.
    ToolServices::of(this).http().get(request, this, [this, urlText](const HttpResponse& response) {
        // Both m_publicIP and m_error are replaced from the outcome, so a retry's reply overwrites
        // everything the previous reply left.
        m_isLoading = false;
        const PublicIpOutcome outcome = readPublicIpResponse(response, urlText);
        m_publicIP = outcome.ip;
        m_error = outcome.error;
        render();
    });
}

void IPAddressView::fetchGeolocation()
{
    // Replies apply in the order they arrive; a failed one leaves what is known.
    ToolServices::of(this).http().get(geolocationRequest(m_endpoints), this, [this](const HttpResponse& response) {
        // render() runs only when applyGeolocation returns true; otherwise m_geo keeps what it
        // held.
        if (applyGeolocation(m_geo, response.body))
            render();
    });
}

void IPAddressView::render()
{
    // Refresh is disabled while loading, the same condition that refresh() checks.
    m_refresh->setEnabled(!m_isLoading);
    // The order sets precedence: loading beats everything, and an outcome carrying both an error
    // and an address shows the error page.
    if (m_isLoading) {
        m_publicPage = 0;
    } else if (m_error) {
        m_errorLabel->setText(*m_error);
        m_errorLabel->setAccessibleName(QStringLiteral("Public IP error: ") + *m_error);
        m_publicPage = 1;
    } else if (m_publicIP) {
        showValue(m_publicIpLabel, QStringLiteral("Public IP"), *m_publicIP);
        m_publicCopy->setValue(*m_publicIP);
        m_publicPage = 2;
    } else {
        m_publicPage = 3;
    }
    // Only the chosen page is visible; for example, after a reply with an address and no error,
    // page 2 shows and pages 0, 1 and 3 are hidden.
    for (qsizetype i = 0; i < m_publicPages.size(); ++i)
        m_publicPages[i]->setVisible(i == m_publicPage);

    // The card appears once a city is known, even if the other fields are missing.
    m_locationCard->setVisible(m_geo.city.has_value());
    // The first two rows need city, region and country together. Paris, Île-de-France and France
    // give "Paris, Île-de-France" and "France". Without a region both rows hide, while the card
    // still shows timezone and ISP.
    const bool hasPlace = m_geo.city && m_geo.region && m_geo.country;
    const std::optional<QString> values[] = {hasPlace ? std::optional(*m_geo.city + QStringLiteral(", ") + *m_geo.region) : std::nullopt,
                                             hasPlace ? m_geo.country : std::nullopt, m_geo.timezone, m_geo.isp};
    // first marks the first visible row so only that row hides its divider; with no place known,
    // the timezone row becomes first.
    bool first = true;
    for (int i = 0; i < 4; ++i) {
        m_locationRows[i]->setVisible(values[i].has_value());
        if (!values[i])
            continue;
        m_locationRows[i]->setValue(*values[i]);
        m_locationRows[i]->setDividerShown(!first);
        first = false;
    }

    // An unknown local address is recognised by comparing it with the same constant that
    // loadLocalIPAddress stores.
    const bool unknown = m_localIPAddress == QStringView(kUnknownAddress);
    showValue(m_localLabel, QStringLiteral("Local IP"), m_localIPAddress);
    m_localLabel->setTone(unknown ? TextTone::tertiary : TextTone::label);
    m_localCopy->setVisible(!unknown);
    m_localCopy->setValue(m_localIPAddress);

    // The summaries are computed from m_publicIP even when it is empty, so these rows always hold
    // some value.
    m_summaryRows[0]->setValue(ipv4Summary(m_publicIP));
    m_summaryRows[1]->setValue(ipv6Summary(m_publicIP));
    m_summaryRows[2]->setValue(m_localIPAddress);
    // Row 0 always heads the summary card, so its divider stays hidden; the other two rows keep
    // theirs.
    m_summaryRows[0]->setDividerShown(false);
}
QLabel* IPAddressView::localLabel() const { return m_localLabel; }
