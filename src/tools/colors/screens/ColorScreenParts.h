#pragma once

#include "toolkit/ToneLabel.h"

#include <functional>

class QBoxLayout;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;
class ToolScreen;

// Small pieces every colour screen is laid out with.
namespace colorui {

// The screen's content: a scrolling column with 20 px margins, items `spacing` px apart.
QVBoxLayout* addColorColumn(ToolScreen* screen, int spacing = 20);

// A section caption: small, semibold, secondary ("Base Color", "HEX", "Recent Colors").
ToneLabel* sectionCaption(const QString& text, QWidget* parent);
// A hex text under a swatch: small, monospaced, secondary, one line.
ToneLabel* hexCaption(QWidget* parent, int pixelSize = 11, QFont::Weight weight = QFont::Normal);

// A hex field: monospaced, medium, with the placeholder "HEX".
QLineEdit* makeHexField(const QString& accessibleName, QWidget* parent);

// A full-width button in the accent colour with white text, following theme switches.
void styleProminentButton(QPushButton* button, const QString& symbol, int height);

// Runs `action` once, the first time `widget` is shown by the program (not when the window comes back
// from being minimised): each opening of a colour tool starts from a new random colour.
void whenFirstShown(QWidget* widget, std::function<void()> action);

// A value text that readers hear with its caption: "Contrast Ratio: 21.00:1".
void describeValue(QWidget* widget, const QString& caption, const QString& value);

}  // namespace colorui
