#pragma once

#include <QWidget>

class QVBoxLayout;

// The card behind a group of rows: a rounded rectangle filled with the quaternary colour at 0.35.
class Card : public QWidget {
    Q_OBJECT
public:
    // `horizontalPadding`/`verticalPadding`: the margins of the card's vertical stack.
    explicit Card(int horizontalPadding = 0, int verticalPadding = 0, int spacing = 0, QWidget* parent = nullptr);
    QVBoxLayout* stack() const { return m_stack; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVBoxLayout* m_stack = nullptr;
};
