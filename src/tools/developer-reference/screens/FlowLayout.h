#pragma once

#include <QLayout>
#include <QList>

// Places its items left to right at their preferred sizes and wraps onto further rows; an item wider
// than the whole width stands alone on its row. Rows are top-aligned, `spacing` apart, as are items.
class FlowLayout : public QLayout {
public:
    explicit FlowLayout(QWidget* parent = nullptr, int spacing = 8);
    ~FlowLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override { return int(m_items.size()); }
    QLayoutItem* itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    // Lays the items out in `rect` (placing them when `place`), returning the height used.
    int arrange(const QRect& rect, bool place) const;
    QList<QLayoutItem*> m_items;
};
