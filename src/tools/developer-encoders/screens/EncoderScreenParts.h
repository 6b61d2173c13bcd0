#pragma once

#include <QFrame>
#include <QString>

class QLabel;
class QLineEdit;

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
