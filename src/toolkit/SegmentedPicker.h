#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

class ChoiceGroup;
class QToolButton;

// Segments side by side in a control of a fixed width; one is selected at a time.
class SegmentedPicker : public QWidget {
    Q_OBJECT
public:
    SegmentedPicker(const QStringList& titles, int width, QWidget* parent = nullptr);
    int selectedIndex() const;
    // The program's own choice: sends nothing.
    void setSelectedIndex(int index);
    QToolButton* segment(int index) const { return m_segments.value(index); }
    int count() const { return int(m_segments.size()); }

signals:
    // The user picked the segment at `index`: by a click, the keyboard or a screen reader's action.
    void picked(int index);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void restyle();
    QList<QToolButton*> m_segments;
    ChoiceGroup* m_choice;
};
