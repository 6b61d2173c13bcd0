#pragma once

#include <QColor>

// The nine colours every first-run screen draws with, whatever the user's theme: the flow is always
// dark. Pure white and black complete it.
struct OnboardingPalette {
    static QColor background() { return {13, 17, 23}; }
    static QColor panel() { return {22, 27, 34}; }
    static QColor surface() { return {28, 33, 40}; }
    static QColor border() { return {48, 54, 61}; }
    static QColor elevated() { return {33, 38, 45}; }
    static QColor textPrimary() { return {201, 209, 217}; }
    static QColor textSecondary() { return {139, 148, 158}; }
    static QColor accent() { return {255, 107, 53}; }
    static QColor gold() { return {240, 192, 64}; }

    static QColor withOpacity(QColor color, double opacity)
    {
        color.setAlphaF(float(color.alphaF() * opacity));
        return color;
    }
};
