#pragma once

#include "theme/Style.h"

#include <QFrame>
#include <QString>

#include <functional>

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

// A scrolling area whose one column is centred and at most `maxWidth` wide, `padding` from every edge.
struct CenteredColumn {
    QScrollArea* area = nullptr;
    QWidget* content = nullptr;  // the column itself, parent for its blocks
    QVBoxLayout* layout = nullptr;
};
CenteredColumn makeCenteredColumn(QWidget* parent, int maxWidth, int padding, int spacing);

// A card caption: 10 px semibold in the tertiary colour.
ToneLabel* makeCaption(const QString& text, QWidget* parent);

// A filled button in the accent colour with white text, as a tool's main action is drawn.
void styleProminentButton(QPushButton* button, int width);

// The history of `screen` empties when the user clears all tool history in the settings. Only while the
// screen is in use: once its "Back" is pressed, no request reaches it any more.
void observeClearAllToolHistory(ToolScreen* screen, std::function<void()> clear);

// The window-modal alert that reports a failed secure draw; `closed` runs when the user dismisses it.
QMessageBox* makeSecureRandomAlert(QWidget* parent, const QString& title, std::function<void()> closed);

// A caption as a screen reader should say it: "PERCENT CHANGE" → "Percent change", "VALUE A" → "Value A".
QString spokenCaption(const QString& caption);
