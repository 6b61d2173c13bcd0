#pragma once

#include "theme/Style.h"
#include "toolkit/ToolScreen.h"
#include "tools/math/screens/MathScreenParts.h"

#include <QPushButton>

#include <optional>

class CopyFeedback;
class MathInputCard;
class PlainTextButton;
class QVBoxLayout;
class ShrinkingLabel;
class ToneLabel;

// The copy button of a percent result: "Copy" in the accent colour, "Copied!" in green for 1.5 s after
// a press. It copies exactly the text of the result figure.
class PercentCopyButton : public QPushButton {
    Q_OBJECT
public:
    explicit PercentCopyButton(QWidget* parent = nullptr);
    void setValue(const QString& value) { m_value = value; }
    QString value() const { return m_value; }
    bool copied() const;

private:
    void refresh();
    QString m_value;
    CopyFeedback* m_feedback = nullptr;
};

// The card that shows a percent tool's result: its caption, the large figure, an optional summary line,
// the copy button while there is a result, and an optional message.
class PercentResultCard : public MathCard {
    Q_OBJECT
public:
    PercentResultCard(const QString& caption, int spacing, qreal minimumScale, QWidget* parent = nullptr);

    struct Shown {
        QString figure;
        TextTone tone = TextTone::label;
        std::optional<QString> summary;
        bool copyable = false;
        std::optional<QString> message;
    };
    void display(const Shown& shown);

    ShrinkingLabel* figure() const { return m_figure; }
    ToneLabel* summary() const { return m_summary; }
    ToneLabel* message() const { return m_message; }
    PercentCopyButton* copyButton() const { return m_copy; }

private:
    QString m_caption;
    ShrinkingLabel* m_figure = nullptr;
    ToneLabel* m_summary = nullptr;
    PercentCopyButton* m_copy = nullptr;
    ToneLabel* m_message = nullptr;
};

// What the three percent tools share: two captioned number fields in a centred column, a "Clear" that
// empties both and returns to the first, and the result card. Each tool adds its blocks in its own order
// and computes its result from the two texts.
class PercentScreen : public ToolScreen {
    Q_OBJECT
public:
    MathInputCard* firstCard() const { return m_first; }
    MathInputCard* secondCard() const { return m_second; }
    PercentResultCard* resultCard() const { return m_card; }
    PlainTextButton* clearButton() const { return m_clear; }

protected:
    PercentScreen(const ToolContext& context, QWidget* parent);

    QWidget* columnWidget() const { return m_column.content; }
    QVBoxLayout* column() const { return m_column.layout; }
    void addInputBlock(const QString& firstLabel, const QString& firstPlaceholder, const QString& secondLabel,
                       const QString& secondPlaceholder);
    void addArrow();
    void addResultCard(const QString& caption, int spacing, qreal minimumScale);
    void addFormula(const QString& formula);
    // Empties both fields and puts the focus in the first.
    void clearInputs();
    // Shows what the two texts give now.
    void inputsChanged();
    virtual void refreshResult() = 0;

    void showEvent(QShowEvent* event) override;

private:
    CenteredColumn m_column;
    PlainTextButton* m_clear = nullptr;
    MathInputCard* m_first = nullptr;
    MathInputCard* m_second = nullptr;
    PercentResultCard* m_card = nullptr;
};
