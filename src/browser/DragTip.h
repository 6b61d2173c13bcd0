#pragma once

#include <QWidget>

class ElidedLabel;
class QAbstractButton;
class QCheckBox;
class QLabel;
class QVariantAnimation;

// The one-line tip above the favourites about dragging to reorder.
class DragTip : public QWidget {
    Q_OBJECT
public:
    explicit DragTip(QWidget* parent = nullptr);
    QCheckBox* checkBox() const { return m_check; }
    QAbstractButton* closeButton() const { return m_close; }
    void setChecked(bool checked);
    // Slides in from the top (or back up) instead of appearing at once.
    void reveal(bool shown, int durationMs);

signals:
    void doNotShowAgainToggled(bool checked);
    void closeRequested();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_icon = nullptr;
    ElidedLabel* m_text = nullptr;
    QCheckBox* m_check = nullptr;
    QAbstractButton* m_close = nullptr;
    QVariantAnimation* m_animation = nullptr;
};
