#pragma once

#include "theme/Style.h"

#include <QFrame>
#include <QList>
#include <QString>

#include <functional>

class QCalendarWidget;
class QDateTimeEdit;
class QLayout;
class QLabel;
class QMessageBox;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class ToneLabel;
class ToolScreen;

// Pieces the math screens are built from.

// A rounded card filled with the control background colour.
class MathCard : public QFrame {
    Q_OBJECT
public:
    explicit MathCard(QWidget* parent = nullptr, qreal radius = 14);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal m_radius;
};

// One line of a details card: the name on the left, the value on the right. A value in words is set in
// the proportional font, a number in the monospaced one. Screen readers get "<name>: <value>".
class MathStatRow : public QWidget {
    Q_OBJECT
public:
    MathStatRow(const QString& label, bool isText, QWidget* parent = nullptr);
    void setLabel(const QString& label);
    void setValue(const QString& value, bool isText);
    QString label() const;
    QString value() const;
    QLabel* valueLabel() const { return m_value; }

private:
    ToneLabel* m_label = nullptr;
    QLabel* m_value = nullptr;
};

// A card of rows one above the other, with a divider inset 16 px between neighbours.
class MathRowCard : public MathCard {
    Q_OBJECT
public:
    explicit MathRowCard(QWidget* parent = nullptr);
    // Adds `row` below the others; the card becomes its parent.
    void addRow(QWidget* row);
};

// A card of name-and-value lines.
class MathStatCard : public MathRowCard {
    Q_OBJECT
public:
    MathStatCard(int rows, QWidget* parent = nullptr);
    MathStatRow* row(int index) const { return m_rows.value(index); }
    // Fills the lines in order from `rows` (each with `label`, `value` and optionally `isText`).
    template <typename Row>
    void showRows(const QList<Row>& rows)
    {
        for (qsizetype i = 0; i < rows.size() && i < m_rows.size(); ++i)
            showRow(int(i), rows[i].label, rows[i].value, textValue(rows[i]));
    }

private:
    template <typename Row>
    static bool textValue(const Row& row)
    {
        if constexpr (requires { row.isText; })
            return row.isText;
        else
            return false;
    }
    void showRow(int index, const QString& label, const QString& value, bool isText);
    QList<MathStatRow*> m_rows;
};

// Fills the screen's body with a scrolling area whose one column is centred and at most `maxWidth` wide,
// 24 px from every edge.
struct CenteredColumn {
    QScrollArea* area = nullptr;
    QWidget* content = nullptr;  // the column itself, parent for its blocks
    QVBoxLayout* layout = nullptr;
};
CenteredColumn addCenteredColumn(ToolScreen* screen, int maxWidth, int spacing);

// A card caption: 10 px semibold in the tertiary colour.
ToneLabel* makeCaption(const QString& text, QWidget* parent);

// A filled button in the accent colour with white text, as a tool's main action is drawn.
void styleProminentButton(QPushButton* button, int width);

// Draws a month calendar in the program's colours: a plain title with chevrons, weekends like any other
// day, the selected day in the accent colour and days out of range dimmed. Follows theme changes.
void styleCalendar(QCalendarWidget* calendar);

// Turns on the pop-up month of `edit`, made and styled with styleCalendar when the user first reaches for
// it: a month calendar costs more to build than the rest of a screen.
void usePopupCalendar(QDateTimeEdit* edit);

// The history of `screen` empties when the user clears all tool history in the settings. Only while the
// screen is in use: once its "Back" is pressed, no request reaches it any more.
void observeClearAllToolHistory(ToolScreen* screen, std::function<void()> clear);

// Opens the window-modal alert that reports a failed secure draw, made on first use in `alert`;
// `closed` runs when the user dismisses it.
void openSecureRandomAlert(QMessageBox*& alert, QWidget* parent, const QString& title, std::function<void()> closed);

// The widgets of a layout in order, and removing them (all but the last `keep` items, stretches say).
QList<QWidget*> layoutWidgets(const QLayout* layout);
void deleteLayoutItems(QLayout* layout, int keep = 0);

// A caption as a screen reader should say it: "PERCENT CHANGE" → "Percent change", "VALUE A" → "Value A".
QString spokenCaption(const QString& caption);
