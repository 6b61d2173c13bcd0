#pragma once

#include "tools/data/engine/JSONDiff.h"

#include <QListView>
#include <QStringList>

#include <memory>
#include <vector>

class DiffRowModel;
class QFont;

// The JSON Diff's result rows: added in green with "+", removed in red with "−", a change as a red
// row above a green one, unchanged ones faint, and a header row for each nested comparison, each
// level 16 points further in. Only the rows in view are laid out and painted, so a list of a
// hundred thousand rows scrolls freely. A row's value text can be selected (double-click, or Return
// on the current row, opens it in a read-only field) and Ctrl+C copies it; screen readers hear in
// words what the colour and sign say.
class DiffListView : public QListView {
    Q_OBJECT
public:
    explicit DiffListView(QWidget* parent = nullptr);

    // `owner` keeps alive the entries that the rows point into.
    void setRows(std::shared_ptr<const void> owner, std::vector<JSONDiff::DiffRow> rows);
    const std::vector<JSONDiff::DiffRow>& rows() const;
    // What a screen reader hears for row `row`.
    QString rowAccessibleName(int row) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    DiffRowModel* m_model = nullptr;
};
