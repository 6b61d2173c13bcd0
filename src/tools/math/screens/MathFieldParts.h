#pragma once

#include "theme/Style.h"

#include <QFrame>

#include <functional>

class MathField;

// The typed fields, tinted surfaces and value labels of the converter and random screens.
namespace math_screens {

// A rounded surface filled with any theme colour (a tint, the window colour), optionally outlined; it
// follows theme switches.
class SurfaceBox : public QFrame {
    Q_OBJECT
public:
    using Paint = std::function<QColor(const Palette&)>;
    SurfaceBox(Paint fill, qreal radius, QWidget* parent = nullptr, Paint outline = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Paint m_fill;
    Paint m_outline;
    qreal m_radius;
};

// The area's number field with a placeholder and the name a screen reader gives it.
MathField* makeNamedField(QWidget* parent, const QFont& font, const QString& placeholder, const QString& accessibleName);

// "<caption>: <value>" as the accessible name of a label that shows a value.
void exposeValue(QWidget* label, const QString& caption, const QString& value);

}  // namespace math_screens
