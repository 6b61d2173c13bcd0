/*
 * Builds the privacy pane: one settings row whose control is a two-page stack. Page 0 holds the
 * red clear button and page 1 a green Cleared label. The button opens a window-modal confirmation.
 * Choosing its destructive button clears every tool's history through the store and shows page 1,
 * and a timer returns to page 0 after clearedMs.
 */
#include "settings/PrivacySettingsView.h"

#include "settings/Card.h"
#include "settings/SettingsRow.h"
#include "toolkit/SymbolLabel.h"
#include "toolkit/ToneLabel.h"

#include "app/SettingsStore.h"
#include "theme/Style.h"
#include "platform/Icons.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>

namespace {

// A bordered push button whose text and border are red, in either theme.
class DestructiveButton : public QPushButton {
public:
    explicit DestructiveButton(const QString& text) : QPushButton(text) { restyle(); }

protected:
    void changeEvent(QEvent* event) override
    {
        QPushButton::changeEvent(event);
        // Polish and palette changes can both bring a new theme. restyle compares sheets, so
        // repeated events reapply nothing.
        if (event->type() == QEvent::PaletteChange || event->type() == QEvent::Polish)
            restyle();
    }
    void showEvent(QShowEvent* event) override
    {
        // The button is constructed without a parent, so the constructor's restyle read the
        // button's own palette. By the time it is shown it has a parent to read from.
        restyle();
        QPushButton::showEvent(event);
    }

private:
    void restyle()
    {
        // Read from the parent: a style sheet changes this button's own palette, and judging the theme
        // from that would restyle it again without end.
        const Palette& p = Palette::of(parentWidget() ? parentWidget() : this);
        // %1 is the red text, %2 is red at 0.5 opacity for the border and the pressed fill, and %3
        // is red at 0.08 for the background. HexArgb keeps the faded colours' alpha.
        const QString sheet = QStringLiteral(
            "QPushButton { color: %1; border: 1px solid %2; border-radius: 6px; padding: 3px 10px; background: %3; }"
            "QPushButton:pressed { background: %2; }"
            "QPushButton:focus { border: 1.5px solid %1; }")
                                  .arg(p.red.name(), Palette::faded(p.red, 0.5).name(QColor::HexArgb),
                                       Palette::faded(p.red, 0.08).name(QColor::HexArgb));
        // Setting an identical sheet would still re-polish the button; comparing first avoids that
        // on every event.
        if (styleSheet() != sheet)
            setStyleSheet(sheet);
    }
};

}  // namespace

PrivacySettingsView::PrivacySettingsView(SettingsStore& settings, QWidget* parent)
    : SectionContainer(QStringLiteral("Privacy"), 0, parent), m_settings(settings)
{
    m_control = new QStackedWidget;
    m_clearButton = new DestructiveButton(QStringLiteral("Clear All History"));
    m_clearButton->setFont(Style::font(13));
    m_control->addWidget(m_clearButton);

    auto* cleared = new QWidget;
    auto* clearedRow = new QHBoxLayout(cleared);
    clearedRow->setContentsMargins(0, 0, 0, 0);
    clearedRow->setSpacing(4);
    clearedRow->addStretch(1);
    clearedRow->addWidget(new SymbolLabel(Icons::symbolName("checkmark.circle.fill"), 13, TextTone::green));
    clearedRow->addWidget(new ToneLabel(QStringLiteral("Cleared"), 13, QFont::Normal, TextTone::green));
    m_control->addWidget(cleared);
    m_control->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    auto* card = new Card(16, 0, 0, content());
    card->stack()->addWidget(new SettingsRow(QStringLiteral("Tool History"),
                                             QStringLiteral("Clears all saved inputs and state across all tools"), m_control));
    // The row names the stack; the button keeps its own text as its name.
    m_control->setAccessibleName(QString());
    contentLayout()->addWidget(card);

    connect(m_clearButton, &QPushButton::clicked, this, &PrivacySettingsView::askToClear);
}

void PrivacySettingsView::askToClear()
{
    // The QPointer becomes null when the box is destroyed on close, so a second box can open only
    // after the first has gone.
    if (m_confirmation)
        return;
    auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Clear All Tool History?"),
                                QStringLiteral("Clear All Tool History?"), QMessageBox::NoButton, this);
    box->setInformativeText(
        QStringLiteral("This will permanently clear all saved tool inputs and state. This cannot be undone."));
    QPushButton* clear = box->addButton(QStringLiteral("Clear History"), QMessageBox::DestructiveRole);
    QPushButton* cancel = box->addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    // Cancel is both the default and the escape button, so neither Return nor Escape clears
    // anything.
    box->setDefaultButton(cancel);
    box->setEscapeButton(cancel);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    // Only the destructive button clears; closing the box any other way does nothing.
    connect(box, &QMessageBox::buttonClicked, this, [this, clear](QAbstractButton* button) {
        if (button == clear)
            clearConfirmed();
    });
    m_confirmation = box;
    // open() returns at once, and the choice arrives later through buttonClicked.
    box->open();
}

void PrivacySettingsView::clearConfirmed()
{
    m_settings.clearAllToolHistory();
    setDidClear(true);
    // The timer is tied to this view, so it cannot fire after the view is destroyed. Clearing
    // twice within clearedMs starts a second timer, and the first one to fire brings the button
    // back.
    QTimer::singleShot(clearedMs, this, [this] { setDidClear(false); });
}

void PrivacySettingsView::setDidClear(bool value)
{
    m_didClear = value;
    // Index 0 is the button and index 1 the Cleared row, in the order they were added in the
    // constructor.
    m_control->setCurrentIndex(value ? 1 : 0);
}
