#pragma once

#include <QFrame>

// A rounded box (control background, thin separator outline) that draws its outline in the accent
// colour while a child has focus, when asked to.
class RoundedFieldBox : public QFrame {
    Q_OBJECT
public:
    explicit RoundedFieldBox(QWidget* parent = nullptr);
    void setHighlightsFocus(bool highlights) { m_highlightsFocus = highlights; }
    void setFillColorRole(bool windowBackground) { m_windowBackground = windowBackground; }
    void setCornerRadius(qreal radius) { m_radius = radius; }
    void trackFocusOf(QWidget* child);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_highlightsFocus = false;
    bool m_windowBackground = false;
    bool m_focused = false;
    qreal m_radius = 6;
};
