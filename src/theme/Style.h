#pragma once

#include "catalog/Tool.h"

#include <QColor>
#include <QEasingCurve>
#include <QFont>
#include <QIcon>

#include <functional>

class QApplication;
class QWidget;

// Colour tokens of one theme.
struct Palette {
    bool isDark = true;
    QColor label;          // primary text
    QColor secondary;
    QColor tertiary;       // placeholders
    QColor quaternary;
    QColor separator;
    QColor window;
    QColor control;        // text and card backgrounds
    QColor accent;
    QColor orange;
    QColor green;
    QColor red;
    // The remaining system colours some tools tint their figures and badges with.
    QColor blue;
    QColor purple;
    QColor indigo;
    QColor teal;
    QColor pink;
    QColor yellow;
    QColor mint;
    QColor cyan;
    QColor brown;

    static const Palette& dark();
    static const Palette& light();
    static const Palette& forTheme(bool isDark) { return isDark ? dark() : light(); }
    // The palette a widget is drawn in, judged from its window colour.
    static const Palette& of(const QWidget* widget);
    // A Qt palette built from these tokens, for the standard widgets.
    QPalette toQPalette() const;

    // `color` with its alpha multiplied by `opacity`.
    static QColor faded(QColor color, qreal opacity);
};

// The colour tokens a text can take, resolved against the theme each time the palette changes.
enum class TextTone { label, secondary, tertiary, accent, orange, green, red, blue, purple, indigo, teal, pink };
QColor toneColor(TextTone tone, const Palette& palette);

namespace Style {

constexpr int springDurationMs = 450;
constexpr int defaultAnimationMs = 250;

QColor categoryColor(ToolCategory category, const Palette& palette);

// Damped springs as easing curves over springDurationMs.
QEasingCurve snappySpring();  // response 0.3 s, damping 0.7: a little overshoot
QEasingCurve smoothSpring();  // response 0.35 s, damping 0.85: nearly none
QEasingCurve quickSpring();   // response 0.2 s, critically damped: quick, no overshoot (over 300 ms)
// The spring's position at `seconds` for a step from 0 to 1.
double springValue(double response, double damping, double seconds);

// The program font: Inter where installed, else the desktop's; pixel sizes as given.
QFont font(int pixelSize, QFont::Weight weight = QFont::Normal);
QFont monospaceFont(int pixelSize, QFont::Weight weight = QFont::Normal);
// The colour emoji font, which every program font falls back to first.
QString emojiFamily();
void applyApplicationFont(QApplication& app);

// The program's own icon: the tool symbol in white on an accent tile.
QIcon applicationIcon();

// Runs `refresh` now, whenever `widget`'s palette changes (a theme switch) and once more after the
// change has reached every child, for widgets that bake colours into style sheets, pixmaps or labels.
void watchPalette(QWidget* widget, std::function<void()> refresh);
// A label's text colour, set through its palette.
void setTextColor(QWidget* widget, const QColor& color);

}  // namespace Style
