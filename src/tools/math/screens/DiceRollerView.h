#pragma once

#include "toolkit/ToolScreen.h"
#include "tools/math/engine/DiceRollerModel.h"

class QHBoxLayout;
class QLabel;
class QMessageBox;
class QPushButton;
class QVariantAnimation;
class QVBoxLayout;
class SegmentedPicker;
class ToneLabel;

// One die of the latest roll: its value, swelling briefly after a roll, above the kind of die.
class DieFace : public QWidget {
    Q_OBJECT
public:
    DieFace(int value, int position, QWidget* parent = nullptr);
    int value() const { return m_value; }
    void setSides(int sides);
    void setScale(qreal scale);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refreshName();
    int m_value;
    int m_position;
    int m_sides = 6;
    qreal m_scale = 1.0;
};

// Rolls one to six dice of one kind, four secure random bytes per die, and keeps the ten latest rolls.
class DiceRollerView : public ToolScreen {
    Q_OBJECT
public:
    static constexpr int emphasisMs = 150;

    explicit DiceRollerView(const ToolContext& context, QWidget* parent = nullptr);

    DiceRollerModel* model() const { return m_model; }
    SegmentedPicker* countPicker() const { return m_countPicker; }
    SegmentedPicker* typePicker() const { return m_typePicker; }
    QPushButton* rollButton() const { return m_roll; }
    QList<DieFace*> faces() const;
    ToneLabel* placeholder() const { return m_placeholder; }
    ToneLabel* totalLabel() const { return m_total; }
    QWidget* historyBlock() const { return m_historyBlock; }
    // The history rows, newest first.
    QList<QWidget*> historyRows() const;
    QMessageBox* failureAlert() const { return m_alert; }

private:
    void roll();
    void refreshResults();
    void refreshSides();
    void refreshHistory();
    void animateEmphasis();

    DiceRollerModel* m_model = nullptr;
    SegmentedPicker* m_countPicker = nullptr;
    SegmentedPicker* m_typePicker = nullptr;
    ToneLabel* m_placeholder = nullptr;
    QWidget* m_faceRow = nullptr;
    QHBoxLayout* m_faces = nullptr;
    QWidget* m_totalRow = nullptr;
    ToneLabel* m_total = nullptr;
    QPushButton* m_roll = nullptr;
    QWidget* m_historyBlock = nullptr;
    QVBoxLayout* m_historyRows = nullptr;
    QVariantAnimation* m_swell = nullptr;
    qreal m_scale = 1.0;
    QMessageBox* m_alert = nullptr;
};
