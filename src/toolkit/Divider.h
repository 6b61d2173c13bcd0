#pragma once

#include <QWidget>

// A one-pixel line in the separator colour; a horizontal one may stop short of either end and keep
// room above and below.
class Divider : public QWidget {
    Q_OBJECT
public:
    struct Spacing {
        int left = 0;
        int right = 0;
        int above = 0;
        int below = 0;
    };
    explicit Divider(Qt::Orientation orientation = Qt::Horizontal, QWidget* parent = nullptr);
    explicit Divider(Spacing spacing, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Spacing m_spacing;
};

// A one-pixel separator line inset by `inset` on both sides.
QWidget* insetDivider(QWidget* parent, int inset);
