/*
 * Declares the password generator screen. generate and copyPassword are public so they can be
 * driven directly, and the accessors expose its state and widgets.
 */
#pragma once

#include "toolkit/ToolContext.h"
#include "toolkit/ToolScreen.h"
#include "tools/text/engine/PasswordGenerator.h"

#include <functional>

class CopyFeedback;
class QLabel;
class QMessageBox;
class QPushButton;
class QSlider;
class StrengthMeter;
class ToggleSwitch;
class ValueLabel;
class WrappingTextView;

// Makes random passwords from the chosen character classes, rates them and copies them as secrets.
class PasswordGeneratorView : public ToolScreen {
    Q_OBJECT
public:
    explicit PasswordGeneratorView(const ToolContext& context, QWidget* parent = nullptr);

    void generate();
    void copyPassword();
    // Counts the classes switched on in the current options; refresh keeps this from going below
    // one by disabling the last switch that is on.
    int enabledClassCount() const { return m_options.enabledClassCount(); }

    QString password() const { return m_password; }
    bool copied() const;
    // True from a failed generate until the failure alert is dismissed.
    bool generationFailed() const { return m_generationFailed; }
    QString shownPassword() const;
    int passwordPixelSize() const;
    QPushButton* generateButton() const { return m_generate; }
    QPushButton* copyButton() const { return m_copy; }
    QSlider* lengthSlider() const { return m_slider; }
    QLabel* lengthLabel() const;
    ToggleSwitch* classSwitch(int index) const { return m_switches[index]; }  // upper, lower, numbers, symbols
    StrengthMeter* meter() const { return m_meter; }
    QMessageBox* failureAlert() const { return m_alert; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void optionsChanged();
    void refresh();
    void refreshColors();

    PasswordOptions m_options;
    QString m_password;
    CopyFeedback* m_feedback = nullptr;
    bool m_generationFailed = false;
    // Set on first show so that showEvent generates only once.
    bool m_shown = false;

    WrappingTextView* m_box = nullptr;
    StrengthMeter* m_meter = nullptr;
    QPushButton* m_generate = nullptr;
    QPushButton* m_copy = nullptr;
    QSlider* m_slider = nullptr;
    ValueLabel* m_lengthValue = nullptr;
    // Filled in the constructor in the same order as the option flags each switch is bound to.
    ToggleSwitch* m_switches[4] = {};
    QMessageBox* m_alert = nullptr;
};
