#pragma once

#include "toolkit/PlainButton.h"

// The look of the ratio pills: monospaced label on a capsule of the control colour with a hairline edge,
// the whole pill at 0.7 opacity while pressed.
namespace PillButtonStyle {
QSize sizeFor(const QWidget* button, const QString& label);
void paint(QWidget* button, const QString& label, bool pressed);
}  // namespace PillButtonStyle

class PillButton : public PlainButton {
    Q_OBJECT
public:
    explicit PillButton(const QString& label, QWidget* parent = nullptr);
    QSize sizeHint() const override { return PillButtonStyle::sizeFor(this, text()); }

protected:
    void paintEvent(QPaintEvent* event) override;
};
