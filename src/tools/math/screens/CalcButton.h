#pragma once

#include "toolkit/PlainButton.h"
#include "tools/math/engine/CalculatorModel.h"

class QVariantAnimation;

// One key of the calculator: its text on a rounded fill whose colour tells the kind of key, a little
// lighter under the pointer. Like every control it is reached with Tab and pressed with Space.
class CalcButton : public PlainButton {
    Q_OBJECT
public:
    CalcButton(const QString& label, CalcButtonStyle style, QWidget* parent = nullptr);

    QString label() const { return text(); }
    CalcButtonStyle style() const { return m_style; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CalcButtonStyle m_style;
    qreal m_hover = 0;  // 0 at rest, 1 under the pointer
    QVariantAnimation* m_hoverAnimation = nullptr;
};
