#pragma once

#include "tools/text/engine/PasswordStrength.h"

#include <QWidget>

class QLabel;
class QVariantAnimation;

// A password's rating drawn as a bar (filled by the rating's fraction, in its colour) and its label.
class StrengthMeter : public QWidget {
    Q_OBJECT
public:
    struct Metrics {
        int barHeight = 6;
        qreal cornerRadius = 3;
        bool animated = false;  // ease the fill over 0.3 s when the fraction changes
        QFont labelFont;
        int labelWidth = 80;

        static Metrics generator();       // bar 6, radius 3, still, 11 pt semibold label 80 wide
        static Metrics strengthChecker(); // bar 8, radius 4, eased, 13 pt bold label 100 wide
    };

    StrengthMeter(const Metrics& metrics, QWidget* parent = nullptr);

    void setPassword(QStringView password);
    const StrengthRating& rating() const { return m_rating; }
    QString labelText() const;
    qreal shownFraction() const { return m_shownFraction; }

    static QColor colorOf(StrengthColor color, const QWidget* widget);

protected:
    void changeEvent(QEvent* event) override;

private:
    class Bar;
    void refreshLabel();

    Metrics m_metrics;
    StrengthRating m_rating;
    qreal m_shownFraction = 0;
    Bar* m_bar = nullptr;
    QLabel* m_label = nullptr;
    QVariantAnimation* m_animation = nullptr;
};
