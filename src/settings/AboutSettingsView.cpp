/*
 * Builds the About page and the more-products page from cards, each under a caption, with rows
 * that open web addresses through the links helper. The About page's update button and
 * automatic-download toggle keep no state of their own. One showState lambda redraws both from the
 * updater controller. It runs once at construction and again whenever the controller signals a
 * change to either property. The products page shows a fixed all-products row, a divider, and then
 * one row for each product the links helper lists.
 */
#include "settings/AboutSettingsView.h"

#include "toolkit/ActionButton.h"
#include "toolkit/Divider.h"

#include "settings/Card.h"
#include "toolkit/SymbolLabel.h"
#include "toolkit/ToneLabel.h"
#include "toolkit/ToolScreen.h"

#include "app/BuildInfo.h"
#include "theme/Style.h"
#include "app/UpdaterController.h"
#include "platform/Icons.h"
#include "settings/LumenhartLinks.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Stacks a caption above a card with no margins and an 8-pixel gap. Adding the card to the layout
// makes the section its parent.
QWidget* captionedSection(const QString& caption, QWidget* card, QWidget* parent)
{
    auto* section = new QWidget(parent);
    auto* stack = new QVBoxLayout(section);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(8);
    stack->addWidget(sectionCaption(caption));
    stack->addWidget(card);
    return section;
}

// A product row has a 28-pixel column that centres an orange symbol, the name above the
// description, a stretch, and an arrow at the far end. The description is also used as the row's
// accessible description. The row is created without a parent and takes one from the layout it is
// added to.
RowButton* productRow(const QString& symbol, const QString& name, const QString& description, const QUrl& destination)
{
    auto* row = new RowButton(name);
    row->setAccessibleDescription(description);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(16, 10, 16, 10);
    line->setSpacing(12);
    auto* symbolColumn = new QWidget;
    symbolColumn->setFixedWidth(28);
    auto* symbolBox = new QHBoxLayout(symbolColumn);
    symbolBox->setContentsMargins(0, 0, 0, 0);
    symbolBox->addWidget(new SymbolLabel(symbol, 20, TextTone::orange), 0, Qt::AlignCenter);
    line->addWidget(symbolColumn);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(new ToneLabel(name, 13, QFont::DemiBold, TextTone::label));
    texts->addWidget(new ToneLabel(description, 11, QFont::Normal, TextTone::secondary));
    line->addLayout(texts);
    line->addStretch(1);
    line->addWidget(new SymbolLabel(Icons::symbolName("arrow.up.right"), 11, TextTone::tertiary));
    // The URL is captured by value, so it lives on after this function returns. Because row is the
    // context, the connection goes away when the row is destroyed.
    QObject::connect(row, &RowButton::activated, row, [destination] { LumenhartLinks::open(destination); });
    return row;
}

}  // namespace

// Uses the same arrow layout as productRow, but shows the title alone in the accent tone and sets
// no accessible description.
RowButton* linkRow(const QString& title, const QUrl& destination, QWidget* parent)
{
    auto* row = new RowButton(title, parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(16, 10, 16, 10);
    line->addWidget(new ToneLabel(title, 13, QFont::Normal, TextTone::accent));
    line->addStretch(1);
    line->addWidget(new SymbolLabel(Icons::symbolName("arrow.up.right"), 11, TextTone::tertiary));
    QObject::connect(row, &RowButton::activated, row, [destination] { LumenhartLinks::open(destination); });
    return row;
}

QString AboutSettingsView::appVersion()
{
    const QString version = BuildInfo::version();
    // An empty build version falls back to 1.0, so the label never reads a bare "Version ".
    return version.isEmpty() ? QStringLiteral("1.0") : version;
}

AboutSettingsView::AboutSettingsView(UpdaterController& updater, QWidget* parent)
    : SectionContainer(QStringLiteral("About"), 20, parent), m_updater(updater)
{
    // Header.
    auto* header = new QWidget(content());
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 0, 4);
    headerRow->setSpacing(16);
    const QIcon appIcon = QApplication::windowIcon();
    // The icon label is made only when the application has a window icon, so iconLabel() returns
    // nullptr otherwise.
    if (!appIcon.isNull()) {
        m_icon = new QLabel;
        m_icon->setFixedSize(64, 64);
        // The pixmap is rendered at the widget's device pixel ratio so the 64-pixel icon stays
        // sharp on high-density screens.
        m_icon->setPixmap(appIcon.pixmap(QSize(64, 64), devicePixelRatioF()));
        m_icon->setAccessibleName(QStringLiteral("Farrowby"));
        headerRow->addWidget(m_icon, 0, Qt::AlignVCenter);
    }
    auto* names = new QVBoxLayout;
    names->setSpacing(4);
    names->addWidget(new ToneLabel(QStringLiteral("Farrowby"), 18, QFont::Bold, TextTone::label));
    m_version = new ToneLabel(QStringLiteral("Version ") + appVersion(), 13, QFont::Normal, TextTone::secondary);
    names->addWidget(m_version);
    headerRow->addLayout(names);
    headerRow->addStretch(1);
    contentLayout()->addWidget(header);

    // Updates.
    auto* updates = new Card(16, 10, 8);
    m_check = new ActionButton(QStringLiteral("Check for Updates\u2026"), ActionButton::Kind::bordered);
    updates->stack()->addWidget(m_check, 0, Qt::AlignLeft);
    m_automatic = new SettingCheckBox(QStringLiteral("Automatically download updates"),
                                      [this](bool on) { m_updater.setAutomaticallyDownloadsUpdates(on); });
    m_automatic->setFont(Style::font(13));
    followTone(m_automatic, TextTone::secondary);
    updates->stack()->addWidget(m_automatic, 0, Qt::AlignLeft);
    contentLayout()->addWidget(captionedSection(QStringLiteral("Updates"), updates, content()));

    // Links.
    auto* links = new Card;
    links->stack()->addWidget(linkRow(QStringLiteral("Farrowby Website"), LumenhartLinks::farrowbyWebsite()));
    links->stack()->addWidget(new Divider(Divider::Spacing{16, 16, 0, 0}));
    links->stack()->addWidget(linkRow(QStringLiteral("Explore More Lumenhart"), LumenhartLinks::makerWebsite()));
    contentLayout()->addWidget(captionedSection(QStringLiteral("Links"), links, content()));

    // Contact.
    auto* contact = new Card(16, 10, 0);
    auto* email = new ToneLabel(LumenhartLinks::contactEmail(), 13, QFont::Normal, TextTone::secondary);
    // The address can be selected for copying, but it is not a link and opens nothing.
    email->setTextInteractionFlags(Qt::TextSelectableByMouse);
    contact->stack()->addWidget(email);
    contentLayout()->addWidget(captionedSection(QStringLiteral("Contact"), contact, content()));

    contentLayout()->addWidget(new ToneLabel(LumenhartLinks::footer(), 11, QFont::Normal, TextTone::tertiary));

    // Enables the check button from canCheckForUpdates and shows the stored automatic-download
    // value, so both controls always mirror the controller.
    auto showState = [this] {
        m_check->setEnabled(m_updater.canCheckForUpdates());
        m_automatic->showStored(m_updater.automaticallyDownloadsUpdates());
    };
    // The button calls the controller directly. Whether the button is enabled follows
    // canCheckForUpdatesChanged through showState.
    connect(m_check, &QPushButton::clicked, &updater, &UpdaterController::checkForUpdates);
    connect(&updater, &UpdaterController::canCheckForUpdatesChanged, this, showState);
    connect(&updater, &UpdaterController::automaticallyDownloadsUpdatesChanged, this, showState);
    // Run once now so the controls match the controller before any change signal arrives.
    showState();
}

MoreLumenhartSettingsView::MoreLumenhartSettingsView(QWidget* parent)
    : SectionContainer(QStringLiteral("More Lumenhart"), 0, parent)
{
    auto* card = new Card;
    card->stack()->addWidget(productRow(Icons::symbolName("arrow.up.right.square"), QStringLiteral("View All Lumenhart"),
                                        QStringLiteral("Explore the full family of Mac menu bar utilities."),
                                        LumenhartLinks::allProducts()));
    card->stack()->addWidget(new Divider(Divider::Spacing{16, 16, 0, 0}));
    // These rows come after the fixed all-products row and its divider, in the order the links
    // helper returns them.
    for (const LumenhartLinks::Product& product : LumenhartLinks::otherProducts())
        card->stack()->addWidget(productRow(product.symbol, product.name, product.description, product.url));
    contentLayout()->addWidget(card);
}
