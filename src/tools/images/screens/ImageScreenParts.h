#pragma once

#include "theme/Style.h"

#include <QString>


class QHBoxLayout;
class QLabel;
class QLineEdit;
class QSlider;
class QVBoxLayout;
class QWidget;
class ToneLabel;

// Small pieces the image screens share.
namespace imagescreens {

// A text field with a rounded border; it takes no drops, so a file dropped on it opens as on the rest
// of the screen.
QLineEdit* makeTextField(const QString& placeholder, const QString& accessibleName, QWidget* parent);

// A figure a user reads: its text, and its caption with the text for a screen reader.
void setFigure(QLabel* label, const QString& caption, const QString& value);

// A row "caption … value": the caption on the left and the value label at the far right.
struct FigureRow {
    QHBoxLayout* row = nullptr;
    ToneLabel* caption = nullptr;
    ToneLabel* value = nullptr;
};
FigureRow makeFigureRow(const QString& caption, const QFont& captionFont, const QFont& valueFont, TextTone valueTone,
                        QWidget* parent);

// A slider moving in whole steps between `minimum` and `maximum`.
QSlider* makeSlider(int minimum, int maximum, int step, const QString& accessibleName, QWidget* parent);
// The row under a slider: what its two ends mean.
QHBoxLayout* makeSliderEnds(const QString& low, const QString& high, QWidget* parent);

}  // namespace imagescreens
