#pragma once

#include <QWidget>

class QVariantAnimation;

// "Maximum 12 favorites reached", floating above the bottom edge.
class MaxFavoritesBanner : public QWidget {
    Q_OBJECT
public:
    explicit MaxFavoritesBanner(QWidget* parent = nullptr);
    QString text() const { return m_text; }
    QSize sizeHint() const override;
    // Slides up and fades in (or back down and out) over 200 ms; `restingBottom` is its bottom edge.
    void present(bool shown, int restingBottom);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    qreal m_opacity = 0;
    QVariantAnimation* m_animation = nullptr;
};
