#pragma once

#include "toolkit/PlainTextButton.h"
#include "toolkit/ToolContext.h"
#include "toolkit/ToolScreen.h"
#include "tools/text/engine/PasswordStrength.h"

#include <functional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class StrengthMeter;
class ValueLabel;

// Rates a typed or pasted password: the meter, the time to crack it, its length and nine criteria.
class PasswordStrengthView : public ToolScreen {
    Q_OBJECT
public:
    explicit PasswordStrengthView(const ToolContext& context, QWidget* parent = nullptr);

    std::vector<Criterion> criteria() const { return passwordCriteria(m_password); }
    QString crackTimeText() const { return ::crackTimeText(m_password); }

    QLineEdit* passwordField() const { return m_field; }
    PlainTextButton* clearButton() const { return m_clear; }
    StrengthMeter* meter() const { return m_meter; }
    QWidget* resultBlock() const { return m_results; }
    QWidget* emptyBlock() const { return m_empty; }
    QString shownCrackTime() const;
    QString shownLength() const;
    // The breakdown as shown: each row's label and whether it shows as met.
    std::vector<Criterion> shownCriteria() const;

private:
    void passwordChanged(const QString& password);
    void refreshColors();

    QString m_password;
    QLineEdit* m_field = nullptr;
    PlainTextButton* m_clear = nullptr;
    QWidget* m_results = nullptr;
    QWidget* m_empty = nullptr;
    QLabel* m_emptyIcon = nullptr;
    StrengthMeter* m_meter = nullptr;
    ValueLabel* m_crackTime = nullptr;
    ValueLabel* m_length = nullptr;
    struct CriterionRow {
        QLabel* icon = nullptr;
        QLabel* label = nullptr;
        bool met = false;
    };
    std::vector<CriterionRow> m_rows;
};
