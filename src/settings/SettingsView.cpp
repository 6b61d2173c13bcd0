/*
 * Maps each SettingsSection to its sidebar title and symbol, maps a title back to its section, and
 * builds the settings view: a splitter with a list of sections on the left and a detail area
 * holding one pane. Row i of the sidebar is allCases()[i], so rows and sections convert through
 * subscripting and indexOf. Picking a row goes through currentRowChanged to setSelectedSection,
 * which builds the new pane with makePane and removes the old one. A palette change redraws the
 * sidebar's icons and colours.
 */
#include "settings/SettingsView.h"

#include "theme/Style.h"
#include "platform/Icons.h"
#include "settings/AboutSettingsView.h"
#include "settings/AppearanceSettingsView.h"
#include "settings/GeneralSettingsView.h"
#include "settings/KeyboardSettingsView.h"
#include "settings/PrivacySettingsView.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QListWidget>
#include <QSplitter>
#include <QVBoxLayout>

namespace SettingsSections {

const QList<SettingsSection>& allCases()
{
    // This order is the sidebar's row order; the row handler, setSelectedSection and
    // renderSidebarIcons all index with it.
    static const QList<SettingsSection> cases = {SettingsSection::general,  SettingsSection::keyboard,
                                                 SettingsSection::appearance, SettingsSection::privacy,
                                                 SettingsSection::about,    SettingsSection::moreLumenhart};
    return cases;
}

QString rawValue(SettingsSection section)
{
    switch (section) {
    case SettingsSection::general: return QStringLiteral("General");
    case SettingsSection::keyboard: return QStringLiteral("Keyboard");
    case SettingsSection::appearance: return QStringLiteral("Appearance");
    case SettingsSection::privacy: return QStringLiteral("Privacy");
    case SettingsSection::about: return QStringLiteral("About");
    case SettingsSection::moreLumenhart: return QStringLiteral("More Lumenhart");
    }
    // Reached only for a value outside the enumerators, giving an empty title.
    return {};
}

QString icon(SettingsSection section)
{
    switch (section) {
    case SettingsSection::general: return Icons::symbolName("gear");
    case SettingsSection::keyboard: return Icons::symbolName("keyboard");
    case SettingsSection::appearance: return Icons::symbolName("paintbrush");
    case SettingsSection::privacy: return Icons::symbolName("hand.raised");
    case SettingsSection::about: return Icons::symbolName("info.circle");
    case SettingsSection::moreLumenhart: return Icons::symbolName("square.grid.2x2");
    }
    return {};
}

// Linear, case-sensitive search: "Privacy" gives privacy, while "privacy" gives nullopt.
std::optional<SettingsSection> fromRawValue(const QString& text)
{
    for (SettingsSection section : allCases())
        if (rawValue(section) == text)
            return section;
    return std::nullopt;
}

}  // namespace SettingsSections

SettingsView::SettingsView(AppState& appState, SettingsStore& settings, UpdaterController& updater, QWidget* parent)
    : QWidget(parent), m_appState(appState), m_settings(settings), m_updater(updater)
{
    setMinimumSize(560, 420);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setChildrenCollapsible(false);
    splitter->setHandleWidth(1);

    m_sidebar = new QListWidget;
    m_sidebar->setAccessibleName(QStringLiteral("Sections"));
    m_sidebar->setMinimumWidth(sidebarMinimumWidth);
    m_sidebar->setMaximumWidth(sidebarMaximumWidth);
    m_sidebar->setFrameShape(QFrame::NoFrame);
    m_sidebar->setIconSize(QSize(16, 16));
    m_sidebar->setFont(Style::font(13));
    m_sidebar->setSpacing(1);
    m_sidebar->setSelectionMode(QAbstractItemView::SingleSelection);
    m_sidebar->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (SettingsSection section : SettingsSections::allCases()) {
        auto* item = new QListWidgetItem(SettingsSections::rawValue(section), m_sidebar);
        item->setSizeHint(QSize(0, 28));
    }
    // The signal is connected only below, so this selection runs no handler; m_selected already
    // defaults to general, which is row 0.
    m_sidebar->setCurrentRow(0);
    splitter->addWidget(m_sidebar);

    m_detail = new QWidget;
    auto* detailLayout = new QVBoxLayout(m_detail);
    detailLayout->setContentsMargins(0, 0, 0, 0);
    splitter->addWidget(m_detail);
    splitter->setStretchFactor(1, 1);
    // With the ideal width of 170, the sidebar starts at 170 px and the detail at 430 px. Stretch
    // factor 1 on the detail sends later resizing to the pane.
    splitter->setSizes({sidebarIdealWidth, 600 - sidebarIdealWidth});
    layout->addWidget(splitter);

    // The selection can never be empty: a click on no row keeps the current one.
    connect(m_sidebar, &QListWidget::currentRowChanged, this, [this](int row) {
        // Row -1 comes when the list loses its current item; the row of m_selected is restored
        // instead.
        if (row < 0 || row >= SettingsSections::allCases().size()) {
            m_sidebar->setCurrentRow(int(SettingsSections::allCases().indexOf(m_selected)));
            return;
        }
        setSelectedSection(SettingsSections::allCases()[row]);
    });
    setFocusProxy(m_sidebar);
    renderSidebarIcons();

    m_pane = makePane(m_selected);
    detailLayout->addWidget(m_pane);
}

void SettingsView::setSelectedSection(SettingsSection section)
{
    const int row = int(SettingsSections::allCases().indexOf(section));
    // Trace for privacy chosen in code while general is shown: setCurrentRow(3) re-enters this
    // method, which finds the row already current, builds the privacy pane and sets m_selected.
    if (m_sidebar->currentRow() != row)
        m_sidebar->setCurrentRow(row);  // comes back here through currentRowChanged
    // After that nested call, the outer call stops here, so the pane is built only once.
    if (section == m_selected && m_pane)
        return;
    m_selected = section;
    QWidget* old = m_pane;
    m_pane = makePane(section);
    m_detail->layout()->addWidget(m_pane);
    if (old) {
        m_detail->layout()->removeWidget(old);
        old->hide();
        // deleteLater defers destroying the old pane to the event loop instead of destroying it
        // while this call runs.
        old->deleteLater();
    }
}

QWidget* SettingsView::makePane(SettingsSection section)
{
    switch (section) {
    case SettingsSection::general: return new GeneralSettingsView(m_settings);
    case SettingsSection::keyboard: return new KeyboardSettingsView(m_settings, m_appState);
    case SettingsSection::appearance: return new AppearanceSettingsView(m_settings);
    case SettingsSection::privacy: return new PrivacySettingsView(m_settings);
    case SettingsSection::about: return new AboutSettingsView(m_updater);
    case SettingsSection::moreLumenhart: return new MoreLumenhartSettingsView;
    }
    // Fallback for a value outside the enumerators, so the detail area still gets a widget.
    return new QWidget;
}

void SettingsView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The icons are pixmaps drawn in fixed colours, so they must be drawn again to follow a new
    // palette.
    if (event->type() == QEvent::PaletteChange)
        renderSidebarIcons();
}

void SettingsView::renderSidebarIcons()
{
    const Palette& palette = Palette::of(this);
    for (int row = 0; row < m_sidebar->count(); ++row) {
        const SettingsSection section = SettingsSections::allCases()[row];
        // On the selected row's accent fill the symbol turns white, like the text.
        const QString symbol = SettingsSections::icon(section);
        // Drawing at the screen's pixel ratio keeps the 16 px symbols sharp on high-density
        // displays.
        const qreal dpr = devicePixelRatioF();
        QIcon icon;
        icon.addPixmap(Icons::pixmap(symbol, 16, palette.accent, Icons::Weight::regular, dpr), QIcon::Normal);
        icon.addPixmap(Icons::pixmap(symbol, 16, Qt::white, Icons::Weight::regular, dpr), QIcon::Selected);
        m_sidebar->item(row)->setIcon(icon);
    }
    // The sidebar sits a shade apart from the pane.
    QPalette p = m_sidebar->palette();
    // darker(115) divides the colour's value by 1.15 and darker(104) by 1.04: a window value of
    // 200 becomes about 174 in dark mode and about 192 in light mode.
    const QColor base = palette.isDark ? palette.window.darker(115) : palette.window.darker(104);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::Text, palette.label);
    p.setColor(QPalette::Highlight, Palette::faded(palette.accent, 0.85));
    p.setColor(QPalette::HighlightedText, Qt::white);
    // Assigning only on a difference spares the sidebar a palette change event when nothing
    // changed.
    if (m_sidebar->palette() != p)
        m_sidebar->setPalette(p);
}
