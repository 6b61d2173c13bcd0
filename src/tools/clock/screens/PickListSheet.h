#pragma once

#include <QDialog>

#include <functional>

class TintedButton;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// A searchable list to add one entry from: entries already added carry a green checkmark and cannot
// be chosen; choosing one closes the sheet, as "Cancel" and Escape do without a choice.
class PickListSheet : public QDialog {
    Q_OBJECT
public:
    struct Row {
        QString title;
        QString subtitle;  // empty: one line
        bool added = false;
    };
    // `rows` gives the rows for a search text; `choose` gets the position of the chosen row in them.
    PickListSheet(const QString& title, const QString& placeholder, std::function<QList<Row>(const QString&)> rows,
                  std::function<void(qsizetype)> choose, QWidget* parent);

    QLineEdit* searchField() const { return m_search; }
    TintedButton* cancelButton() const { return m_cancel; }
    QList<QPushButton*> rowButtons() const { return m_buttons; }

private:
    void rebuild();

    std::function<QList<Row>(const QString&)> m_rows;
    std::function<void(qsizetype)> m_choose;
    QLineEdit* m_search = nullptr;
    QVBoxLayout* m_list = nullptr;
    QList<QPushButton*> m_buttons;
    TintedButton* m_cancel = nullptr;
};
