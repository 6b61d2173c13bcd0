#pragma once

#include <QFrame>

// A rounded box (control background, thin separator outline) round a field. The program's focus ring
// goes round the box while the field has the focus; asked to, the box shows the focus itself instead,
// drawing its outline in the accent colour.
class RoundedFieldBox : public QFrame {
    Q_OBJECT
public:
    explicit RoundedFieldBox(QWidget* parent = nullptr);
    void setHighlightsFocus(bool highlights);
    void setFillColorRole(bool windowBackground) { m_windowBackground = windowBackground; }
    void setCornerRadius(qreal radius);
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
