#pragma once

#include "toolkit/SegmentedPicker.h"

#include <QFrame>
#include <QString>
#include <QStringList>

#include <array>

class QColor;
class QLabel;
class QLineEdit;
class RoundedFieldBox;
class TextInputPanel;
struct Palette;

// A rounded panel filled with the control background, without an outline: the cards and boxes that
// group results on these screens.
class RoundedCard : public QFrame {
    Q_OBJECT
public:
    explicit RoundedCard(qreal radius, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal m_radius;
};

// A small upper-case caption above a section ("PATTERN", "RECENT"): 10 px semibold, secondary,
// spaced out by half a pixel.
QLabel* spacedCaption(const QString& text, QWidget* parent);

// A value as a screen reader is handed it: whole, unless it is so long that reading it out would be
// useless (a pasted megabyte), in which case its beginning and a note of its length.
QString spokenValue(const QString& value);

// A one-line field without frame or background of its own (it sits in a box or on the window), its
// text and placeholder in the theme's colours through every theme switch.
void makeBareField(QLineEdit* field);

// The segmented picker of an enumeration: a segment per case, titled with its raw value, in case
// order, starting at `selected`.
template <typename Enum, std::size_t N>
SegmentedPicker* enumPicker(const std::array<Enum, N>& all, Enum selected, const QString& name, int width, QWidget* parent)
{
    QStringList titles;
    for (Enum value : all)
        titles << rawValue(value);
    auto* picker = new SegmentedPicker(titles, width, parent);
    picker->setAccessibleName(name);
    picker->setSelectedIndex(int(selected));
    return picker;
}

// The editor in a rounded box whose outline turns to the accent while the editor has focus.
struct BoxedInput {
    RoundedFieldBox* box = nullptr;
    TextInputPanel* input = nullptr;
};
BoxedInput boxedInput(const QString& placeholder, QWidget* parent);

// Style sheets of the two push-button looks, for a theme: filled with the accent with white text,
// or on the control background with a thin outline and text in `text`.
QString prominentButtonSheet(const Palette& palette, int radius, const QString& padding);
QString borderedButtonSheet(const Palette& palette, const QColor& text, int radius, const QString& padding);
