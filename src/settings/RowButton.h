#pragma once

#include <QWidget>

// A whole-row button drawn by its content: a link row or a product row. Activates on click and on
// Space/Return when focused; its accessible name is its title.
class RowButton : public QWidget {
    Q_OBJECT
public:
    explicit RowButton(const QString& accessibleTitle, QWidget* parent = nullptr);

public slots:
    void press() { emit activated(); }

signals:
    void activated();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
