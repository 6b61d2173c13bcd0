#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

class QToolButton;

// Segments side by side in a control of a fixed width; one is selected at a time.
class SegmentedPicker : public QWidget {
    Q_OBJECT
public:
    SegmentedPicker(const QStringList& titles, int width, QWidget* parent = nullptr);
    int selectedIndex() const { return m_selected; }
    void setSelectedIndex(int index);
    QToolButton* segment(int index) const { return m_segments.value(index); }

signals:
    void picked(int index);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void restyle();
    QList<QToolButton*> m_segments;
    int m_selected = -1;
};
