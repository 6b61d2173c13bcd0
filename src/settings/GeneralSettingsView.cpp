/*
 * Builds the General page: two toggles in a card, then an orange error line and a note that are
 * visible only while the store reports a launch-at-login error. Each of the three store change
 * signals runs refresh(). refresh() rereads both toggles, the error text and the visibility of the
 * line and the note from the store. The page therefore shows nothing the store does not hold.
 */
#include "settings/GeneralSettingsView.h"

#include "platform/LoginItem.h"

#include <QFileInfo>

#include "settings/Card.h"
#include "settings/SettingsRow.h"
#include "toolkit/SymbolLabel.h"
#include "toolkit/ToneLabel.h"

#include "app/SettingsStore.h"
#include "platform/Icons.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

GeneralSettingsView::GeneralSettingsView(SettingsStore& settings, QWidget* parent)
    : SectionContainer(QStringLiteral("General"), 8, parent), m_settings(settings)
{
    auto* card = new Card(16, 0, 0, content());
    // The toggle asks the store; what it shows afterwards is whatever the request left behind.
    m_launchToggle = new SettingCheckBox(QString(), [this](bool on) {
        m_settings.setLaunchAtLogin(on);
        // Rereading right away makes the toggle and the error line match the store even if
        // setLaunchAtLogin emits no change signal.
        refresh();
    });
    // The dock toggle redraws only through showInDockChanged.
    m_dockToggle = new SettingCheckBox(QString(), [this](bool on) { m_settings.setShowInDock(on); });
    card->stack()->addWidget(new SettingsRow(QStringLiteral("Launch at Login"),
                                             QStringLiteral("Automatically start Farrowby when you log in"), m_launchToggle));
    card->stack()->addWidget(new SettingsDivider);
    card->stack()->addWidget(new SettingsRow(QStringLiteral("Show in Dock"),
                                             QStringLiteral("When off, Farrowby only appears in the menu bar"), m_dockToggle));
    contentLayout()->addWidget(card);

    m_error = new QWidget(content());
    auto* errorRow = new QHBoxLayout(m_error);
    errorRow->setContentsMargins(0, 0, 0, 0);
    errorRow->setSpacing(4);
    errorRow->addWidget(new SymbolLabel(Icons::symbolName("exclamationmark.triangle.fill"), 11, TextTone::orange), 0,
                        Qt::AlignTop);
    m_errorText = new ToneLabel(QString(), 11, QFont::Normal, TextTone::orange);
    m_errorText->setWordWrap(true);
    errorRow->addWidget(m_errorText, 1);
    contentLayout()->addWidget(m_error);

    // The note names the folder that holds the default autostart entry. The folder is worked out
    // once, at construction.
    m_note = footnote(QStringLiteral("Note: Launch at Login needs an autostart entry in %1. It could not be written "
                                     "there.")
                          .arg(QFileInfo(AutostartLoginItem::defaultPath()).absolutePath()),
                      content());
    contentLayout()->addWidget(m_note);

    connect(&settings, &SettingsStore::launchAtLoginChanged, this, &GeneralSettingsView::refresh);
    connect(&settings, &SettingsStore::launchAtLoginErrorChanged, this, &GeneralSettingsView::refresh);
    connect(&settings, &SettingsStore::showInDockChanged, this, &GeneralSettingsView::refresh);
    refresh();
}

void GeneralSettingsView::refresh()
{
    m_launchToggle->showStored(m_settings.launchAtLogin());
    m_dockToggle->showStored(m_settings.showInDock());
    const auto& error = m_settings.launchAtLoginError();
    // With no error, the text is cleared as well as hidden.
    m_errorText->setText(error.value_or(QString()));
    m_error->setVisible(error.has_value());
    m_note->setVisible(error.has_value());
}
