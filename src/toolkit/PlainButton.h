#pragma once

#include <QAbstractButton>

// A borderless, self-painted button: a pointing cursor, reachable with Tab, pressed with Space,
// Return or Enter, and aware of the pointer over it.
class PlainButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit PlainButton(QWidget* parent = nullptr);
    bool isHovering() const { return m_hovering; }

signals:
    void hoverChanged(bool hovering);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool m_hovering = false;
};
