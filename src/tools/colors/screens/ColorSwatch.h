#pragma once

#include "tools/colors/engine/ColorValues.h"

#include <QColor>
#include <QLabel>

// The grey some tools show while their hex text is not a colour.
inline constexpr Rgb standardGrey{142, 142, 147};

// A rounded rectangle filled with one colour, edged with a hairline in the separator colour so white
// and black stay visible on either theme. Screen readers hear what it shows, "Opposite: #DB7633".
class ColorSwatch : public QLabel {
    Q_OBJECT
public:
    // A swatch `height` px high; as wide as its column unless `width` is given.
    explicit ColorSwatch(int height, QWidget* parent = nullptr, int width = -1, qreal radius = 6);

    // The words before the value in what screen readers hear.
    void setCaption(const QString& caption);
    // Fills with `color`; `valueText` is what it stands for (its hex text, as a rule).
    void setFill(const QColor& color, const QString& valueText);
    void setFill(Rgb color, const QString& valueText);
    void setFill(Rgb color) { setFill(color, formatHexColor(color)); }
    // Filled with `fill` for a text that is not a colour; readers hear that rather than a colour.
    void setNotAColor(Rgb fill) { setFill(fill, QStringLiteral("not a color")); }

    QColor fill() const { return m_fill; }
    QString valueText() const { return m_value; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void describe();

    QString m_caption;
    QString m_value;
    QColor m_fill;
    qreal m_radius;
};
