#pragma once

#include "tools/images/engine/MetadataList.h"

#include <QAbstractTableModel>
#include <QTableView>

#include <vector>

class CopyFeedback;

// Strip EXIF's list as a table: a caption row per section, then one row per entry with its key path,
// its value and a copy button. The rows are painted, not made of widgets each, so a file with hundreds
// of entries shows at once. A screen reader reads each cell: the key path, "key path: value", and the
// copy button as "Copy <key path>"; Space or Return on a row (or a click on its button) copies its value.
class MetadataTable : public QTableView {
    Q_OBJECT
public:
    enum Column { keyColumn, valueColumn, copyColumn, columnCount };

    explicit MetadataTable(QWidget* parent = nullptr);

    void setSections(const std::vector<images::metadata::Section>& sections);
    // The entry a row shows, or nothing for a caption row.
    const images::metadata::Entry* entryAt(int row) const;
    bool isCaption(int row) const;
    // Copies the value of the entry in `row`, with the button's "copied" feedback.
    void copyRow(int row);
    int copiedRow() const { return m_copiedRow; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    struct Row {
        QString caption;  // set for a caption row
        images::metadata::Entry entry;
    };
    class Model;
    class Delegate;
    friend class Model;
    friend class Delegate;

    void layoutColumns();

    std::vector<Row> m_rows;
    Model* m_model = nullptr;
    CopyFeedback* m_feedback = nullptr;
    int m_copiedRow = -1;
    int m_widestKey = 0;
    int m_height = 0;
};
