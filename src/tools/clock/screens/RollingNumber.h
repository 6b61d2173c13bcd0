#pragma once

#include <QLabel>

class Tween;

// A number that rolls to a new value: the characters that change slide up and fade out while the new
// ones slide up into place, and the others keep their places. It never counts through the values in
// between, and its text (and what a screen reader gets) is the new value from the first moment.
class RollingNumber final : public QLabel {
public:
    explicit RollingNumber(QWidget* parent = nullptr);

    // Shows `text`, rolling over from the text shown before while the label is on screen.
    void setNumber(const QString& text);
    // The text being rolled away from; empty once the roll has settled.
    QString rollingFrom() const;
    Tween* roll() const { return m_roll; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_from;
    Tween* m_roll;
};
