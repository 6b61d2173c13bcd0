/*
 * Builds the theme page: a segmented picker with one segment per theme, in allCases() order. The
 * picker writes picks to the settings store and redraws only when the store reports a change.
 */
#include "settings/AppearanceSettingsView.h"

#include "settings/Card.h"
#include "settings/SettingsRow.h"

#include "app/SettingsStore.h"
#include "theme/Style.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QToolButton>

AppearanceSettingsView::AppearanceSettingsView(SettingsStore& settings, QWidget* parent)
    : SectionContainer(QStringLiteral("Appearance"), 0, parent), m_settings(settings)
{
    QStringList titles;
    for (AppTheme theme : AppThemes::allCases())
        titles << AppThemes::rawValue(theme);
    m_picker = new SegmentedPicker(titles, 200);
    m_picker->setAccessibleName(QStringLiteral("Theme"));
    auto* card = new Card(16, 0, 0, content());
    card->stack()->addWidget(
        new SettingsRow(QStringLiteral("Theme"), QStringLiteral("Choose how Farrowby looks"), m_picker));
    contentLayout()->addWidget(card);

    // A segment's index is the theme's position in allCases(). If the stored theme is not in that
    // list, indexOf gives -1.
    auto show = [this] { m_picker->setSelectedIndex(int(AppThemes::allCases().indexOf(m_settings.theme()))); };
    connect(m_picker, &SegmentedPicker::picked, this, [this](int index) {
        // An index outside allCases() falls back to dark through value()'s default.
        m_settings.setTheme(AppThemes::allCases().value(index, AppTheme::dark));
    });
    // The picker is redrawn only on themeChanged, so what it shows is what the store holds.
    connect(&settings, &SettingsStore::themeChanged, this, show);
    show();
}
