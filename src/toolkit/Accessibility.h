#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QObject>

class QAbstractButton;
class QWidget;

// Every announcement made through the helpers below, as it goes to the screen reader bridge. The
// bridge hears nothing while no screen reader listens (and a virtual display has none), so this is
// where the program's own checks hear it.
class Announcements : public QObject {
    Q_OBJECT
public:
    static Announcements& instance();

signals:
    void announced(QWidget* message, const QString& text);
};

// A button that is one of several choices of which one holds (a segment, a preset chip, a category
// pill): read as a radio button that says whether it is the chosen one. A screen reader's press
// chooses it as a click does; a checkable one's toggle flips it as Space does.
class ChoiceAccessible : public QAccessibleWidget {
public:
    explicit ChoiceAccessible(QAbstractButton* button);

    QAccessible::State state() const override;
    QString text(QAccessible::Text kind) const override;
    QStringList actionNames() const override;
    void doAction(const QString& action) override;

protected:
    QAbstractButton* button() const;
    // Whether it is the chosen one: a checkable button's checked state, unless a subclass knows better.
    virtual bool chosen() const;
};

// What screen readers hear beyond a widget's own name and role.
namespace Accessibility {

// The checkable button is one of a group of which one is chosen (see ChoiceAccessible).
void readAsChoice(QAbstractButton* button);

// The widget is read as one item with its accessible name (a table row's whole text), never as the
// labels it is drawn with, one by one.
void readAsOne(QWidget* widget, QAccessible::Role role = QAccessible::StaticText);

// A message the program shows by itself (a refused file, a finished timer, an error under a field):
// it carries the alert role, and a screen reader is told each time it appears. Its text is a
// label's text, else its accessible name, else the texts of the labels inside it.
void makeAlert(QWidget* message);
// Tells screen readers about a shown alert now, for one whose words may have changed while it stayed
// in view: nothing is said while it is hidden, nor twice for the same words.
void announce(QWidget* message);
// Says `text` on behalf of the screen, for a change nothing on it shows as a message of its own (a
// timer's new period, say).
void announceText(QWidget* screen, const QString& text);
// The field's accessible description follows the message (an alert) while the message shows, so
// landing on the field says what is wrong with it.
void describeFieldBy(QWidget* field, QWidget* message);

// The text an alert is read with.
QString alertText(const QWidget* message);

}  // namespace Accessibility
