#pragma once

#include <QTimer>
#include <QWidget>

// An indeterminate progress indicator: a ring of fading spokes that turns while the widget is shown.
// It turns only while visible, so a hidden one costs nothing.
class ActivitySpinner : public QWidget {
    Q_OBJECT
public:
    explicit ActivitySpinner(int diameter = 20, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {m_diameter, m_diameter}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    int m_diameter;
    int m_step = 0;
    QTimer m_turn;
};
