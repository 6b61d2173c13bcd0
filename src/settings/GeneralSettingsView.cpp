#include "settings/GeneralSettingsView.h"

#include "platform/LoginItem.h"

#include <QFileInfo>

#include "settings/Card.h"
#include "settings/SettingsRow.h"
#include "toolkit/SymbolLabel.h"
#include "toolkit/ToneLabel.h"

#include "app/SettingsStore.h"
#include "platform/Icons.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

GeneralSettingsView::GeneralSettingsView(SettingsStore& settings, QWidget* parent)
    : SectionContainer(QStringLiteral("General"), 8, parent), m_settings(settings)
{
    auto* card = new Card(16, 0, 0, content());
    m_launchToggle = new QCheckBox;
    m_dockToggle = new QCheckBox;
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

    m_note = footnote(QStringLiteral("Note: Launch at Login needs an autostart entry in %1. It could not be written "
                                     "there.")
                          .arg(QFileInfo(AutostartLoginItem::defaultPath()).absolutePath()),
                      content());
    contentLayout()->addWidget(m_note);

    // The toggle asks the store; what it shows afterwards is whatever the request left behind.
    connect(m_launchToggle, &QCheckBox::clicked, this, [this](bool checked) {
        m_settings.setLaunchAtLogin(checked);
        refresh();
    });
    connect(m_dockToggle, &QCheckBox::clicked, this, [this](bool checked) { m_settings.setShowInDock(checked); });
    connect(&settings, &SettingsStore::launchAtLoginChanged, this, &GeneralSettingsView::refresh);
    connect(&settings, &SettingsStore::launchAtLoginErrorChanged, this, &GeneralSettingsView::refresh);
    connect(&settings, &SettingsStore::showInDockChanged, this, &GeneralSettingsView::refresh);
    refresh();
}

void GeneralSettingsView::refresh()
{
    m_launchToggle->setChecked(m_settings.launchAtLogin());
    m_dockToggle->setChecked(m_settings.showInDock());
    const auto& error = m_settings.launchAtLoginError();
    m_errorText->setText(error.value_or(QString()));
    m_error->setVisible(error.has_value());
    m_note->setVisible(error.has_value());
}
