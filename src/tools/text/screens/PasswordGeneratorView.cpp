/*
 * Builds the password generator screen: a scrolling column with the password box and its strength
 * meter, Generate and Copy buttons, a length slider and four class switches. The slider and
 * switches write straight into m_options, and each change goes through optionsChanged, which
 * generates a new password at once. generate draws from the services' random source and either
 * stores the result or opens a reused warning dialog. refresh then pushes the password, meter,
 * copy state, length text and switch enablement to the widgets, ending with refreshColors.
 * CopyFeedback's copiedChanged also triggers refresh, so the Copy button can show its
 * confirmation.
 */
#include "tools/text/screens/PasswordGeneratorView.h"

#include "toolkit/ToolServices.h"
#include "toolkit/Divider.h"

#include "theme/Style.h"
#include "toolkit/CopyFeedback.h"
#include "platform/Icons.h"
#include "platform/Pasteboard.h"
#include "platform/core/SecureRandom.h"
#include "tools/text/screens/StrengthMeter.h"
#include "toolkit/RoundedFieldBox.h"
#include "toolkit/ScreenLayout.h"
#include "toolkit/ToneLabel.h"
#include "toolkit/ValueLabel.h"
#include "toolkit/WrappingTextView.h"
#include "toolkit/ToggleSwitch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QVBoxLayout>

PasswordGeneratorView::PasswordGeneratorView(const ToolContext& context, QWidget* parent)
    : ToolScreen(context, parent)
{
    m_feedback = new CopyFeedback(this);
    // Any change in the copied state reruns refresh, which switches the Copy button's text and
    // icon between Copy and Copied!.
    connect(m_feedback, &CopyFeedback::copiedChanged, this, [this] { refresh(); });

    const ScrollingColumn scroll = makeScrollingColumn(body(), 20);
    bodyLayout()->addWidget(scroll.area, 1);
    QWidget* content = scroll.content;
    QVBoxLayout* column = scroll.layout;

    // The password and its rating.
    auto* passwordBlock = new QVBoxLayout;
    passwordBlock->setContentsMargins(20, 16, 20, 0);
    passwordBlock->setSpacing(12);
    auto* box = new RoundedFieldBox(content);
    box->setFillColorRole(true);
    box->setCornerRadius(10);
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(20, 20, 20, 20);
    m_box = new WrappingTextView(box);
    m_box->setCentered(true);
    m_box->setAccessibleName(QStringLiteral("Password"));
    boxLayout->addWidget(m_box);
    passwordBlock->addWidget(box);
    m_meter = new StrengthMeter(StrengthMeter::Metrics::generator(), content);
    passwordBlock->addWidget(m_meter);
    column->addLayout(passwordBlock);

    // Generate and Copy.
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(20, 0, 20, 0);
    buttons->setSpacing(12);
    m_generate = new QPushButton(QStringLiteral("Generate"), content);
    m_generate->setFont(Style::font(13, QFont::Medium));
    m_generate->setCursor(Qt::PointingHandCursor);
    connect(m_generate, &QPushButton::clicked, this, &PasswordGeneratorView::generate);
    buttons->addWidget(m_generate);
    m_copy = new QPushButton(QStringLiteral("Copy"), content);
    m_copy->setFont(Style::font(13, QFont::Medium));
    m_copy->setCursor(Qt::PointingHandCursor);
    connect(m_copy, &QPushButton::clicked, this, &PasswordGeneratorView::copyPassword);
    buttons->addWidget(m_copy);
    buttons->addStretch(1);
    column->addLayout(buttons);
    column->addWidget(insetDivider(content, 20));

    // Length.
    auto* lengthBlock = new QVBoxLayout;
    lengthBlock->setContentsMargins(20, 0, 20, 0);
    lengthBlock->setSpacing(8);
    auto* lengthRow = new QHBoxLayout;
    lengthRow->addWidget(new ToneLabel(QStringLiteral("Length"), Style::font(13), TextTone::secondary, content));
    lengthRow->addStretch(1);
    m_lengthValue = new ValueLabel(QStringLiteral("Length"), Style::monospaceFont(13, QFont::DemiBold), TextTone::label, content);
    lengthRow->addWidget(m_lengthValue);
    lengthBlock->addLayout(lengthRow);
    m_slider = new QSlider(Qt::Horizontal, content);
    // A page step of 1 makes keyboard paging move one character at a time, just like single steps.
    m_slider->setRange(minimumPasswordLength, maximumPasswordLength);
    m_slider->setSingleStep(1);
    m_slider->setPageStep(1);
    m_slider->setValue(m_options.length);
    m_slider->setAccessibleName(QStringLiteral("Length"));
    connect(m_slider, &QSlider::valueChanged, this, [this](int value) {
        // Generates only when the value differs from the options, so setting the same length does
        // not replace the password.
        if (value == m_options.length)
            return;
        m_options.length = value;
        optionsChanged();
    });
    lengthBlock->addWidget(m_slider);
    column->addLayout(lengthBlock);
    column->addWidget(insetDivider(content, 20));

    // Character classes.
    auto* classes = new QVBoxLayout;
    classes->setContentsMargins(20, 0, 20, 20);
    classes->setSpacing(12);
    const QString names[4] = {QStringLiteral("Uppercase (A-Z)"), QStringLiteral("Lowercase (a-z)"),
                              QStringLiteral("Numbers (0-9)"), QStringLiteral("Symbols (!@#$...)")};
    // Pointers into m_options, in the same order as names and m_switches; each switch's handler
    // writes through its own pointer.
    bool* flags[4] = {&m_options.useUppercase, &m_options.useLowercase, &m_options.useNumbers, &m_options.useSymbols};
    for (int i = 0; i < 4; ++i) {
        m_switches[i] = new ToggleSwitch(names[i], content);
        m_switches[i]->setChecked(*flags[i]);
        bool* flag = flags[i];
        connect(m_switches[i], &QAbstractButton::toggled, this, [this, flag](bool on) {
            // A toggle that leaves the flag unchanged does not regenerate.
            if (*flag == on)
                return;
            *flag = on;
            optionsChanged();
        });
        classes->addWidget(m_switches[i]);
    }
    column->addLayout(classes);
    column->addStretch(1);

    Style::watchPalette(this, [this] { refreshColors(); });
    refresh();
}

void PasswordGeneratorView::showEvent(QShowEvent* event)
{
    ToolScreen::showEvent(event);
    // Only the first show generates; later shows keep the current password.
    if (!m_shown) {
        m_shown = true;
        generate();
    }
}

void PasswordGeneratorView::generate()
{
    auto password = generatePassword(m_options, ToolServices::of(this).random());
    if (!password) {
        // The previous password (or none) stays; the user may simply try again.
        m_generationFailed = true;
        // The dialog is built once and reopened on later failures. Its finished signal clears
        // m_generationFailed, so the flag stays set while the alert is up.
        if (!m_alert) {
            m_alert = new QMessageBox(QMessageBox::Warning, QStringLiteral("Generation Failed"),
                                      QStringLiteral("Could not generate a secure password. Please try again."),
                                      QMessageBox::Ok, this);
            // Window-modal, so it blocks only this window, and open returns at once rather than
            // running a nested loop.
            m_alert->setWindowModality(Qt::WindowModal);
            connect(m_alert, &QMessageBox::finished, this, [this] { m_generationFailed = false; });
        }
        m_alert->open();
        refresh();
        return;
    }
    m_password = std::move(*password);
    refresh();
}

void PasswordGeneratorView::copyPassword()
{
    // Nothing is copied and no feedback is shown while there is no password.
    if (m_password.isEmpty())
        return;
    // Marked as secret so clipboard managers keep it out of their histories.
    ToolServices::of(this).clipboard().setSecretString(m_password);
    m_feedback->notifyCopied();
}

bool PasswordGeneratorView::copied() const { return m_feedback->copied(); }

QString PasswordGeneratorView::shownPassword() const { return m_box->text(); }

int PasswordGeneratorView::passwordPixelSize() const { return m_box->font().pixelSize(); }

// Every option change regenerates at once with the new settings.
void PasswordGeneratorView::optionsChanged()
{
    generate();
}

void PasswordGeneratorView::refresh()
{
    const bool empty = m_password.isEmpty();
    // Long passwords get a smaller font: up to 40 characters use size 18, and 41 or more drop to
    // 14.
    m_box->setFont(Style::monospaceFont(m_password.size() > 40 ? 14 : 18, QFont::Medium));
    // With no password the box shows a prompt and the meter is hidden.
    m_box->setText(empty ? QStringLiteral("Click Generate") : m_password);
    m_meter->setVisible(!empty);
    if (!empty)
        m_meter->setPassword(m_password);
    m_copy->setEnabled(!empty);
    m_copy->setText(copied() ? QStringLiteral("Copied!") : QStringLiteral("Copy"));
    m_lengthValue->setValue(QString::number(m_options.length) + QStringLiteral(" characters"));
    // The last class that is on cannot be switched off.
    const bool flags[4] = {m_options.useUppercase, m_options.useLowercase, m_options.useNumbers, m_options.useSymbols};
    // A switch is disabled only when its class is on and is the only one on. Example: with just
    // Numbers on, Numbers is disabled while the three off switches stay enabled, so another class
    // can be added.
    for (int i = 0; i < 4; ++i)
        m_switches[i]->setEnabled(!(flags[i] && m_options.enabledClassCount() == 1));
    // refreshColors reads m_copy->isEnabled() and copied(), so it must run after the enablement
    // and text above are set.
    refreshColors();
}

void PasswordGeneratorView::refreshColors()
{
    const Palette& palette = Palette::of(this);
    m_box->setTextColor(palette.label);
    m_generate->setIcon(Icons::icon(QStringLiteral("arrow.clockwise"), QColor(Qt::white), Icons::Weight::medium));
    // The Generate sheet darkens the accent by 120 when pressed and outlines focus in the label
    // colour.
    m_generate->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 6px; padding: 5px 12px; }"
                       "QPushButton:pressed { background: %2; }"
                       "QPushButton:focus { outline: none; border: 1px solid %3; }")
            .arg(palette.accent.name(), palette.accent.darker(120).name(), palette.label.name(QColor::HexArgb)));
    // A disabled Copy button gets the tertiary colour for both its text and its icon.
    const QColor copyColor = m_copy->isEnabled() ? palette.label : palette.tertiary;
    if (copied())
        m_copy->setIcon(Icons::icon(QStringLiteral("checkmark"), copyColor, Icons::Weight::medium));
    else
        m_copy->setIcon(Icons::icon(QStringLiteral("doc.on.doc"), copyColor, Icons::Weight::medium));
    m_copy->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: %2; border: 0.5px solid %3; border-radius: 6px; padding: 5px 12px; }"
                       "QPushButton:pressed { background: %4; }"
                       "QPushButton:focus { outline: none; border: 1px solid %5; }")
            .arg(palette.control.name(), copyColor.name(QColor::HexArgb), palette.separator.name(QColor::HexArgb),
                 palette.quaternary.name(QColor::HexArgb), Palette::faded(palette.accent, 0.6).name(QColor::HexArgb)));
}

QLabel* PasswordGeneratorView::lengthLabel() const { return m_lengthValue; }
