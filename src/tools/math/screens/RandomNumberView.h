/*
 * Declares the random-number screen, which owns a model, a copy feedback helper and its widgets.
 * The public accessors hand out the stored widget pointers, typed as their Qt base classes. The
 * private refresh methods each redraw one part of the screen: the result, the copy button, the
 * history and the error text. `model()` dereferences `m_model`, so it may only be called once the
 * model has been set.
 */
#pragma once

#include "toolkit/ToneLabel.h"
#include "toolkit/ToolScreen.h"

#include <QList>

class CopyFeedback;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class RandomNumberModel;
class ShrinkingLabel;

// Draws a secure random whole number from a typed range and keeps the last ten as chips.
class RandomNumberView : public ToolScreen {
    Q_OBJECT
public:
    explicit RandomNumberView(const ToolContext& context, QWidget* parent = nullptr);

    const RandomNumberModel& model() const { return *m_model; }
    QLineEdit* minField() const { return m_min; }
    QLineEdit* maxField() const { return m_max; }
    QLabel* errorLabel() const { return m_error; }
    ShrinkingLabel* resultLabel() const { return m_result; }
    QPushButton* generateButton() const { return m_generate; }
    QPushButton* copyButton() const { return m_copy; }
    QWidget* historySection() const { return m_historySection; }
    // The chips' labels, newest first.
    const QList<QLabel*>& historyChips() const { return m_chips; }

private:
    // Each of these redraws one part of the screen.
    void refreshResult();
    void refreshCopyButton();
    void refreshHistory();
    void refreshError();
    void restyleCopyButton();

    RandomNumberModel* m_model = nullptr;
    CopyFeedback* m_feedback = nullptr;
    QLineEdit* m_min = nullptr;
    QLineEdit* m_max = nullptr;
    ToneLabel* m_error = nullptr;
    ShrinkingLabel* m_result = nullptr;
    QPushButton* m_generate = nullptr;
    QPushButton* m_copy = nullptr;
    QWidget* m_historySection = nullptr;
    QWidget* m_chipRow = nullptr;
    QHBoxLayout* m_chipLayout = nullptr;
    // Chip labels in the order that `historyChips()` hands out.
    QList<QLabel*> m_chips;
};
