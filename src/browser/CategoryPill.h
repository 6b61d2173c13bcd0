#pragma once

#include <QAbstractButton>

// A capsule button of the category row: accent-filled when selected, lightly tinted under the pointer.
class CategoryPill : public QAbstractButton {
    Q_OBJECT
public:
    CategoryPill(const QString& title, QWidget* parent = nullptr);

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    bool isHovering() const { return m_hovering; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool m_selected = false;
    bool m_hovering = false;
};
