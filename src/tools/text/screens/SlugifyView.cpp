/*
 * Builds the slug screen: an editor pane beside a 240-wide column with a domain field, the slug
 * and its length, and a full-address section. Each edit of the text goes to textChanged, which
 * hands slugifying and length counting to a DeferredComputation and shows the result through
 * showSlug. showSlug and every domain edit end in refreshAddress, which joins the normalized
 * domain and the slug with fullURL. The address section fades in or out only when the address
 * turns between empty and non-empty. The Clear button is active while either the text or the
 * domain holds something.
 */
#include "tools/text/screens/SlugifyView.h"
#include "toolkit/Divider.h"

#include "theme/Style.h"
#include "toolkit/DeferredComputation.h"
#include "toolkit/InlineCopyButton.h"
#include "toolkit/TextInputPanel.h"
#include "common/Unicode.h"
#include "toolkit/RoundedFieldBox.h"
#include "toolkit/ScreenLayout.h"
#include "toolkit/ToneLabel.h"
#include "toolkit/ValueLabel.h"
#include "toolkit/WrappingTextView.h"
#include "toolkit/TextView.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Gives a section widget a padded vertical layout, appends it to the column and returns the layout
// for its contents.
QVBoxLayout* addSection(QVBoxLayout* column, QWidget* section)
{
    auto* layout = new QVBoxLayout(section);
    layout->setContentsMargins(14, 14, 14, 14);
    layout->setSpacing(6);
    column->addWidget(section);
    return layout;
}

// Carries the slug and its length from the deferred work to showSlug.
struct SlugResult {
    QString slug;
    qsizetype length = 0;
};

}  // namespace

SlugifyView::SlugifyView(const ToolContext& context, QWidget* parent)
    : ToolScreen(context, parent)
{
    m_computation = new DeferredComputation(this);
    // The domain is cleared first so its textChanged handler runs; then the text is cleared and
    // the editor takes focus.
    m_clear = addClearButton([this] {
        m_domain->clear();
        m_input->setText(QString());
        m_input->setFocused(true);
    });

    const EditorPane pane = addEditorPane(this, QStringLiteral("Type or paste text to slugify…"));
    m_input = pane.input;
    focusWhenFirstShown(this, m_input);

    const ScrollingColumn scroll = makeScrollingColumn(body(), 0);
    scroll.area->setFixedWidth(240);
    pane.row->addWidget(scroll.area);
    QWidget* content = scroll.content;
    QVBoxLayout* column = scroll.layout;

    // Domain.
    auto* domainSection = addSection(column, new QWidget(content));
    domainSection->addWidget(new ToneLabel(QStringLiteral("DOMAIN PREFIX"), Style::font(10, QFont::DemiBold), TextTone::tertiary, content));
    auto* box = new RoundedFieldBox(content);
    box->setHighlightsFocus(true);
    auto* boxLayout = new QHBoxLayout(box);
    boxLayout->setContentsMargins(10, 7, 10, 7);
    boxLayout->setSpacing(6);
    boxLayout->addWidget(new ToneLabel(QStringLiteral("https://"), Style::monospaceFont(12), TextTone::secondary, box));
    m_domain = new QLineEdit(box);
    m_domain->setFrame(false);
    m_domain->setFont(Style::monospaceFont(12));
    m_domain->setPlaceholderText(QStringLiteral("example.com"));
    m_domain->setAccessibleName(QStringLiteral("Domain prefix"));
    m_domain->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; }"));
    box->trackFocusOf(m_domain);
    boxLayout->addWidget(m_domain, 1);
    domainSection->addWidget(box);
    domainSection->addWidget(new ToneLabel(QStringLiteral("Optional - leave empty to show slug only"), Style::font(10),
                                           TextTone::tertiary, content));
    column->addWidget(insetDivider(content, 4));

    // Slug.
    auto* slugSection = addSection(column, new QWidget(content));
    slugSection->addWidget(new ToneLabel(QStringLiteral("URL SLUG"), Style::font(10, QFont::DemiBold), TextTone::tertiary, content));
    m_slugView = new WrappingTextView(content);
    m_slugView->setFont(Style::monospaceFont(13, QFont::Medium));
    m_slugView->setAccessibleName(QStringLiteral("URL slug"));
    slugSection->addWidget(m_slugView);
    m_slugRow = new QWidget(content);
    auto* slugRow = new QHBoxLayout(m_slugRow);
    slugRow->setContentsMargins(0, 0, 0, 0);
    slugRow->setSpacing(6);
    m_count = new ValueLabel(QStringLiteral("Slug length"), Style::font(11), TextTone::secondary, m_slugRow);
    slugRow->addWidget(m_count);
    slugRow->addStretch(1);
    m_slugCopy = new InlineCopyButton(QStringLiteral("slug"), m_slugRow);
    slugRow->addWidget(m_slugCopy);
    slugRow->addWidget(new ToneLabel(QStringLiteral("Copy slug"), Style::font(12), TextTone::secondary, m_slugRow));
    slugSection->addWidget(m_slugRow);
    m_computation->holdWhileStale({m_slugView, m_slugRow});

    // Full address, only while there is one.
    m_addressSection = new QWidget(content);
    auto* addressOuter = new QVBoxLayout(m_addressSection);
    addressOuter->setContentsMargins(0, 0, 0, 0);
    addressOuter->setSpacing(0);
    m_addressDivider = insetDivider(m_addressSection, 4);
    addressOuter->addWidget(m_addressDivider);
    auto* address = new QWidget(m_addressSection);
    m_computation->holdWhileStale({address});
    auto* addressLayout = new QVBoxLayout(address);
    addressLayout->setContentsMargins(14, 14, 14, 14);
    addressLayout->setSpacing(6);
    addressLayout->addWidget(new ToneLabel(QStringLiteral("FULL URL"), Style::font(10, QFont::DemiBold), TextTone::tertiary, address));
    m_urlView = new WrappingTextView(address);
    m_urlView->setFont(Style::monospaceFont(12));
    m_urlView->setMaxLines(4);
    m_urlView->setAccessibleName(QStringLiteral("Full URL"));
    addressLayout->addWidget(m_urlView);
    auto* urlRow = new QHBoxLayout;
    urlRow->setSpacing(6);
    urlRow->addStretch(1);
    m_urlCopy = new InlineCopyButton(QStringLiteral("URL"), address);
    urlRow->addWidget(m_urlCopy);
    urlRow->addWidget(new ToneLabel(QStringLiteral("Copy URL"), Style::font(12), TextTone::secondary, address));
    addressLayout->addLayout(urlRow);
    addressOuter->addWidget(address);
    // The address box starts fully transparent; m_fade animates the effect's opacity, and
    // refreshAddress sets its start and end values.
    auto* effect = new QGraphicsOpacityEffect(address);
    effect->setOpacity(0.0);
    address->setGraphicsEffect(effect);
    m_fade = new QPropertyAnimation(effect, "opacity", this);
    m_fade->setDuration(180);
    m_fade->setEasingCurve(QEasingCurve::InOutQuad);
    // Hides the section only if the address is still empty when the fade ends, so an address that
    // came back mid-fade stays shown.
    connect(m_fade, &QPropertyAnimation::finished, this, [this] {
        if (m_url.isEmpty())
            m_addressSection->hide();
    });
    column->addWidget(m_addressSection);
    m_addressSection->hide();
    column->addStretch(1);

    connect(m_input, &TextInputPanel::textChanged, this, &SlugifyView::textChanged);
    connect(m_domain, &QLineEdit::textChanged, this, [this] {
        refreshAddress();
        m_clear->setActive(!m_input->isEmpty() || !m_domain->text().isEmpty());
    });
    setTabOrder(m_input->editor(), m_domain);

    Style::watchPalette(this, [this] { refreshColors(); });
    // Runs the pipeline once with an empty buffer so the placeholder slug and the Clear state are
    // set up from the start.
    textChanged(TextBuffer());
}

void SlugifyView::textChanged(const TextBuffer& text)
{
    m_clear->setActive(!text.isEmpty() || !m_domain->text().isEmpty());
    // The text is captured by value for the deferred work, and its size is passed to run along
    // with it.
    m_computation->run(
        text.size(),
        [text] {
            SlugResult result;
            result.slug = slugify(text.toString());
            // The length comes from unicode::graphemeCount, not from the string's size.
            result.length = unicode::graphemeCount(result.slug);
            return result;
        },
        [this](SlugResult result) { showSlug(result.slug, result.length); });
}

void SlugifyView::showSlug(const QString& slug, qsizetype length)
{
    m_slug = slug;
    const bool empty = slug.isEmpty();
    // An empty slug shows a placeholder in the tertiary colour and hides the length and copy row.
    m_slugView->setText(empty ? QStringLiteral("slug-will-appear-here") : slug);
    m_slugView->setTextColor(empty ? Palette::of(this).tertiary : Palette::of(this).label);
    m_slugRow->setVisible(!empty);
    // qsizetype is cast to long long so it matches %lld on every platform.
    m_count->setValue(QString::asprintf("%lld", static_cast<long long>(length)) + QStringLiteral(" chars"));
    m_slugCopy->setValue(slug);
    refreshAddress();
}

void SlugifyView::refreshAddress()
{
    // An empty result from fullURL counts as no address, which hides the section.
    const QString url = fullURL(normalizedDomain(m_domain->text()), m_slug);
    const bool wasShown = !m_url.isEmpty();
    m_url = url;
    m_urlCopy->setValue(url);
    if (!url.isEmpty())
        m_urlView->setText(url);
    // Nothing animates unless the address turns between empty and non-empty; changes within an
    // address already shown only update its text.
    if (wasShown == !url.isEmpty())
        return;
    // The address fades in as it appears and out as it goes (its divider comes and goes at once);
    // while fading out it still shows the last address.
    auto* effect = static_cast<QGraphicsOpacityEffect*>(m_urlView->parentWidget()->graphicsEffect());
    m_fade->stop();
    // A fade-out starts from the current opacity, so one that interrupts a fade-in continues from
    // where it is without a jump.
    m_fade->setStartValue(effect->opacity());
    m_fade->setEndValue(url.isEmpty() ? 0.0 : 1.0);
    m_addressDivider->setVisible(!url.isEmpty());
    // A fade-in always restarts from 0 and shows the section before animating. Example: typing a
    // domain while a slug is present takes the opacity from 0 to 1 over 180 ms.
    if (!url.isEmpty()) {
        effect->setOpacity(0.0);
        m_fade->setStartValue(0.0);
        m_addressSection->show();
    }
    m_fade->start();
}

void SlugifyView::refreshColors()
{
    const Palette& palette = Palette::of(this);
    m_slugView->setTextColor(m_slug.isEmpty() ? palette.tertiary : palette.label);
    m_urlView->setTextColor(palette.accent);
    m_clear->setActive(!m_input->isEmpty() || !m_domain->text().isEmpty());
}

QString SlugifyView::shownSlug() const { return m_slugView->text(); }
QString SlugifyView::shownCount() const { return m_count->text(); }
// Both checks use isVisibleTo(this), so they report the state relative to this screen even when it
// is not shown.
bool SlugifyView::slugRowVisible() const { return m_slugRow->isVisibleTo(this); }
bool SlugifyView::addressVisible() const { return m_addressSection->isVisibleTo(this); }
