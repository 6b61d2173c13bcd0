/*
 * Looks up the DNS records of a domain through a DnsLookup built on the program's http service,
 * and shows the answers grouped by record type. m_pages holds four pages in a fixed order: loading
 * at 0, error at 1, results at 2 and empty at 3. render chooses among them from m_isLoading,
 * m_error and m_results. lookup validates the input, clears the old state and starts the query.
 * finishLookup stores the outcome, and rebuildSections then recreates every result widget from
 * m_results.
 */
#include "tools/developer-reference/screens/DNSLookupView.h"

#include "theme/ProgramStyle.h"
#include "common/Unicode.h"
#include "toolkit/ActionButton.h"
#include "toolkit/ActivitySpinner.h"
#include "toolkit/Divider.h"
#include "toolkit/InlineCopyButton.h"
#include "toolkit/SymbolLabel.h"
#include "toolkit/ToneLabel.h"
#include "toolkit/ToolServices.h"
#include "tools/developer-reference/screens/ReferenceParts.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// A fixed colour for each known type. Any other type falls back to the secondary text colour.
QColor recordTypeColor(const QString& type, const Palette& palette)
{
    if (type == u"A")
        return palette.blue;
    if (type == u"AAAA")
        return palette.purple;
    if (type == u"MX")
        return palette.orange;
    if (type == u"CNAME")
        return palette.green;
    if (type == u"TXT")
        return systemGray(palette);
    return palette.secondary;
}

// The text takes the type's colour, and the background uses the same colour faded to 0.12. Both
// are given as functions of a palette rather than as fixed colours.
BadgeLabel* makeTypeBadge(const QString& type, int size, int sideInset, QWidget* parent)
{
    return new BadgeLabel(type, Style::monospaceFont(size, QFont::Bold),
                          [type](const Palette& p) { return recordTypeColor(type, p); },
                          [type](const Palette& p) { return Palette::faded(recordTypeColor(type, p), 0.12); }, sideInset, 2, 4,
                          parent);
}

// The content is resized to the viewport and sideways scrolling is off, so long values wrap
// instead of scrolling horizontally.
QScrollArea* makeScrollPage(QWidget* content, QWidget* parent)
{
    auto* area = new QScrollArea(parent);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidget(content);
    return area;
}

}  // namespace

DNSLookupView::DNSLookupView(const ToolContext& context, QWidget* parent)
    : DNSLookupView(context, NetworkEndpoints::defaults(), parent)
{
}

DNSLookupView::DNSLookupView(const ToolContext& context, const NetworkEndpoints& endpoints, QWidget* parent)
    : ToolScreen(context, parent)
{
    // Works on a copy, so a rejected resolver can be replaced by the default without touching the
    // caller's endpoints.
    NetworkEndpoints checked = endpoints;
    // Only an https resolver, or a test's server on this machine.
    if (!isAcceptableServiceUrl(checked.dnsResolver))
        checked.dnsResolver = NetworkEndpoints::defaults().dnsResolver;
    m_lookup = std::make_unique<DnsLookup>(ToolServices::of(this).http(), checked);

    auto* inputBar = new QWidget(body());
    auto* inputRow = new QHBoxLayout(inputBar);
    inputRow->setContentsMargins(20, 12, 20, 12);
    inputRow->setSpacing(10);
    m_domain = makeMonospaceField(exampleDomain(), 14, inputBar);
    // A plain field: no frame and no fill of its own, on the input row's background.
    m_domain->setFrame(false);
    m_domain->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; }"));
    m_domain->setAccessibleName(QStringLiteral("Domain"));
    inputRow->addWidget(m_domain, 1);
    m_lookUp = new ActionButton(QStringLiteral("Look up"), ActionButton::Kind::prominent, ActionButton::Size::regular, inputBar);
    inputRow->addWidget(m_lookUp);
    bodyLayout()->addWidget(inputBar);
    bodyLayout()->addWidget(new Divider(Qt::Horizontal, body()));

    // The order in which pages are added sets the indices that render and showsEmptyState use. It
    // must stay loading, error, results, empty.
    m_pages = new QStackedWidget(body());
    {
        auto* loading = new QWidget(m_pages);
        auto* column = new QVBoxLayout(loading);
        column->setSpacing(12);
        column->addStretch(1);
        // A regular spinner scaled to 1.2.
        column->addWidget(new ActivitySpinner(24, loading), 0, Qt::AlignHCenter);
        m_loading = new ToneLabel(QString(), 13, QFont::Normal, TextTone::secondary, loading);
        m_loading->setTextFormat(Qt::PlainText);
        m_loading->setAlignment(Qt::AlignCenter);
        column->addWidget(m_loading);
        column->addStretch(1);
        m_pages->addWidget(loading);
    }
    {
        // No parent is given here. The scroll area takes the widget when setWidget is called in
        // makeScrollPage.
        auto* message = new QWidget;
        auto* column = new QVBoxLayout(message);
        column->setContentsMargins(20, 20, 20, 20);
        column->setSpacing(10);
        column->addWidget(new SymbolLabel(QStringLiteral("exclamationmark.triangle.fill"), 28, TextTone::red, message), 0,
                          Qt::AlignHCenter);
        m_errorText = new ToneLabel(QString(), Style::monospaceFont(12), TextTone::red, message);
        m_errorText->setTextFormat(Qt::PlainText);
        m_errorText->setAlignment(Qt::AlignHCenter);
        m_errorText->setWordWrap(true);
        m_errorText->setTextInteractionFlags(Qt::TextSelectableByMouse);
        column->addWidget(m_errorText);
        column->addStretch(1);
        m_pages->addWidget(makeScrollPage(message, m_pages));
    }
    {
        // Same as the error page: the scroll area takes it as its widget. rebuildSections refills
        // this layout.
        m_sections = new QWidget;
        m_sectionsLayout = new QVBoxLayout(m_sections);
        m_sectionsLayout->setContentsMargins(0, 8, 0, 8);
        m_sectionsLayout->setSpacing(0);
        QScrollArea* area = makeScrollPage(m_sections, m_pages);
        ProgramStyle::overlayVerticalScrollBar(area);
        m_pages->addWidget(area);
    }
    {
        auto* empty = new QWidget(m_pages);
        auto* column = new QVBoxLayout(empty);
        column->setContentsMargins(40, 0, 40, 0);
        column->setSpacing(10);
        column->addStretch(1);
        column->addWidget(new SymbolLabel(QStringLiteral("network"), 32, TextTone::tertiary, empty), 0, Qt::AlignHCenter);
        auto* hint = new ToneLabel(QStringLiteral("Enter a domain name and click Look up"), 13, QFont::Normal,
                                   TextTone::secondary, empty);
        hint->setAlignment(Qt::AlignCenter);
        column->addWidget(hint);
        auto* source = new ToneLabel(QStringLiteral("Queries A, AAAA, MX, CNAME, and TXT records via ") + dnsResolverName(), 11,
                                     QFont::Normal, TextTone::tertiary, empty);
        source->setAlignment(Qt::AlignCenter);
        source->setWordWrap(true);
        column->addWidget(source);
        column->addStretch(1);
        m_pages->addWidget(empty);
    }
    bodyLayout()->addWidget(m_pages, 1);

    // Re-rendering on each edit keeps the Look up button enabled only while the trimmed text is
    // non-empty. Return and the button both start a lookup.
    connect(m_domain, &QLineEdit::textChanged, this, [this] { render(); });
    connect(m_domain, &QLineEdit::returnPressed, this, [this] { lookup(); });
    connect(m_lookUp, &QPushButton::clicked, this, [this] { lookup(); });
    // With no loading, error or results yet, this shows the empty page.
    render();
}

DNSLookupView::~DNSLookupView() = default;

QLabel* DNSLookupView::loadingLabel() const { return m_loading; }
QLabel* DNSLookupView::errorLabel() const { return m_errorText; }
// Index 3 is the empty page, the fourth one added.
bool DNSLookupView::showsEmptyState() const { return m_pages->currentIndex() == 3; }

// Returns each heading's accessible name, for example "MX Records (2)".
QStringList DNSLookupView::sectionHeadings() const
{
    QStringList headings;
    for (QWidget* heading : m_sectionHeadings)
        headings.append(heading->accessibleName());
    return headings;
}

QStringList DNSLookupView::recordNames() const
{
    QStringList names;
    for (QLabel* value : m_recordValues)
        names.append(value->accessibleName());
    return names;
}

// Input that is blank after trimming does nothing.
void DNSLookupView::lookup()
{
    const QString domain = unicode::trimWhiteSpace(m_domain->text()).toString();
    if (domain.isEmpty())
        return;
    // Checked before anything is encoded: the query's encoding would leave "&", "=" and "+" alone.
    if (!validateDomain(domain)) {
        // An invalid domain sets the error but keeps any old results. render checks the error
        // before the results, so the error page is the one shown.
        m_error = invalidDomainMessage();
        render();
        return;
    }
    m_isLoading = true;
    m_results.clear();
    m_error.reset();
    // Empties the result sections before the loading page appears.
    rebuildSections();
    render();
    // Only the newest lookup reports back, so an older domain's answers never show under a newer one.
    m_lookup->start(domain, this, [this](const DnsLookup::Outcome& outcome) { finishLookup(outcome); });
}

void DNSLookupView::finishLookup(const DnsLookup::Outcome& outcome)
{
    m_results = outcome.records;
    m_isLoading = false;
    // An error is shown only when no records came back. If there are records, m_error stays
    // cleared, as lookup left it.
    if (outcome.records.isEmpty())
        m_error = outcome.error;
    rebuildSections();
    render();
}

// Priority is loading, then error, then results, then empty. The button stays disabled while a
// lookup is running.
void DNSLookupView::render()
{
    m_lookUp->setEnabled(!m_isLoading && !unicode::trimWhiteSpace(m_domain->text()).isEmpty());
    if (m_isLoading) {
        // Uses the raw field text, so the message echoes exactly what is typed.
        m_loading->setText(QStringLiteral("Looking up ") + m_domain->text() + QStringLiteral("…"));
        m_loading->setAccessibleName(m_loading->text());
        m_pages->setCurrentIndex(0);
    } else if (m_error) {
        m_errorText->setText(*m_error);
        m_errorText->setAccessibleName(QStringLiteral("Error: ") + *m_error);
        m_pages->setCurrentIndex(1);
    } else if (!m_results.isEmpty()) {
        m_pages->setCurrentIndex(2);
    } else {
        m_pages->setCurrentIndex(3);
    }
}

void DNSLookupView::rebuildSections()
{
    // Deletes every section widget. Stretch items have no widget, so deleting their null pointer
    // does nothing.
    while (QLayoutItem* item = m_sectionsLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_sectionHeadings.clear();
    m_recordValues.clear();
    // Sections follow the order of dnsRecordTypes, and types with no records are skipped. Records
    // of a type not in that list never appear.
    for (const QString& type : dnsRecordTypes()) {
        // Pointers into m_results, which is not changed while this function runs.
        QList<const DNSRecord*> records;
        for (const DNSRecord& record : m_results) {
            if (record.type == type)
                records.append(&record);
        }
        if (records.isEmpty())
            continue;
        auto* section = new QWidget(m_sections);
        auto* column = new QVBoxLayout(section);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);

        auto* heading = new QWidget(section);
        heading->setAutoFillBackground(true);
        auto* headingRow = new QHBoxLayout(heading);
        headingRow->setContentsMargins(20, 10, 20, 10);
        headingRow->setSpacing(8);
        headingRow->addWidget(makeTypeBadge(type, 11, 6, heading));
        headingRow->addWidget(new ToneLabel(type + QStringLiteral(" Records"), 12, QFont::DemiBold, TextTone::secondary, heading));
        // Three records give "(3)", so the heading reads as "A Records (3)".
        const QString count = u'(' + QString::number(records.size()) + u')';
        headingRow->addWidget(new ToneLabel(count, 11, QFont::Normal, TextTone::tertiary, heading));
        headingRow->addStretch(1);
        heading->setAccessibleName(type + QStringLiteral(" Records ") + count);
        m_sectionHeadings.append(heading);
        column->addWidget(heading);
        column->addWidget(new Divider(Divider::Spacing{20, 0, 0, 0}, section));

        for (qsizetype i = 0; i < records.size(); ++i) {
            const DNSRecord& record = *records[i];
            auto* row = new QWidget(section);
            auto* rowLayout = new QHBoxLayout(row);
            rowLayout->setContentsMargins(20, 10, 20, 10);
            rowLayout->setSpacing(12);
            BadgeLabel* badge = makeTypeBadge(type, 10, 5, row);
            badge->setContentsMargins(0, 2, 0, 0);
            rowLayout->addWidget(badge, 0, Qt::AlignTop);
            auto* texts = new QVBoxLayout;
            texts->setSpacing(3);
            auto* value = new ToneLabel(record.value, Style::monospaceFont(13), TextTone::label, row);
            value->setTextFormat(Qt::PlainText);
            value->setWordWrap(true);
            value->setTextInteractionFlags(Qt::TextSelectableByMouse);
            // A TTL of 300 gives "TTL 300s". The accessible name is the type, name and TTL, then a
            // colon and the value.
            const QString ttl = QStringLiteral("TTL ") + QString::number(record.ttl) + u's';
            value->setAccessibleName(type + u' ' + record.name + u' ' + ttl + QStringLiteral(": ") + record.value);
            m_recordValues.append(value);
            texts->addWidget(value);
            auto* meta = new QHBoxLayout;
            meta->setSpacing(8);
            auto* name = new ToneLabel(record.name, Style::monospaceFont(11), TextTone::secondary, row);
            name->setTextFormat(Qt::PlainText);
            meta->addWidget(name);
            meta->addWidget(new ToneLabel(ttl, 11, QFont::Normal, TextTone::tertiary, row));
            meta->addStretch(1);
            texts->addLayout(meta);
            rowLayout->addLayout(texts, 1);
            auto* copy = new InlineCopyButton(type + u' ' + record.value, row);
            copy->setValue(record.value);
            rowLayout->addWidget(copy, 0, Qt::AlignTop);
            column->addWidget(row);
            // Dividers go only between rows. Each section then ends with its own divider below.
            if (i + 1 < records.size())
                column->addWidget(new Divider(Divider::Spacing{20, 0, 0, 0}, section));
        }
        column->addWidget(new Divider(Divider::Spacing{0, 0, 4, 0}, section));
        m_sectionsLayout->addWidget(section);
    }
    // Pushes the sections to the top. The stretch is removed and added again on each rebuild,
    // because takeAt takes every item.
    m_sectionsLayout->addStretch(1);
}
