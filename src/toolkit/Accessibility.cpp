/*
 * Gives widgets custom screen-reader behaviour by tagging them with dynamic properties that
 * factories read when Qt asks for an interface. Each factory is installed lazily, on the first
 * call that tags a widget. After tagging, the widget's cached interface is dropped, so the next
 * query goes through the factories again. An alert gets an AlertWatcher child, looked up by object
 * name. The watcher follows the message's show and hide events, announces through the
 * Announcements signal and Qt accessibility events, and copies the alert text into the
 * descriptions of the fields tied to it.
 */
#include "toolkit/Accessibility.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QWidget>

namespace {

const char* const roleProperty = "farrowbyAccessibleRole";
const char* const oneItemProperty = "farrowbyReadAsOne";
const char* const choiceProperty = "farrowbyChoice";

// An interface made before the widget was told how it is read (for an event, say) still reads it the
// old way: let it go, so the next question makes a new one.
void forgetInterface(QWidget* widget)
{
    // Deleting by id drops the registered interface, so the next query builds a new one with the
    // current properties.
    if (const QAccessible::Id id = QAccessible::uniqueId(QAccessible::queryAccessibleInterface(widget)); id)
        QAccessible::deleteAccessibleInterface(id);
}

// A widget read with the role it was given; read as one item, it shows no children.
class RoledWidget final : public QAccessibleWidget {
public:
    RoledWidget(QWidget* widget, QAccessible::Role role, bool oneItem)
        : QAccessibleWidget(widget, role), m_oneItem(oneItem)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        // The name comes from alertText, so a container with no name of its own is read with the
        // texts of its labels.
        if (t == QAccessible::Name && role() == QAccessible::AlertMessage)
            return Accessibility::alertText(widget());
        return QAccessibleWidget::text(t);
    }
    // With oneItem set, the next four overrides hide the children from every route: count, child,
    // index and hit test. A reader therefore cannot step inside.
    int childCount() const override { return m_oneItem ? 0 : QAccessibleWidget::childCount(); }
    QAccessibleInterface* child(int index) const override { return m_oneItem ? nullptr : QAccessibleWidget::child(index); }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return m_oneItem ? -1 : QAccessibleWidget::indexOfChild(child);
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        return m_oneItem ? nullptr : QAccessibleWidget::childAt(x, y);
    }

private:
    bool m_oneItem;
};

QAccessibleInterface* roledFactory(const QString&, QObject* object)
{
    // Returning null lets Qt try the next factory or fall back to its default interface.
    if (!object || !object->isWidgetType())
        return nullptr;
    const QVariant role = object->property(roleProperty);
    // Widgets never passed to giveRole have no such property, so they keep their normal interface.
    if (!role.isValid())
        return nullptr;
    // The role was stored as an int by giveRole and is cast back here.
    return new RoledWidget(static_cast<QWidget*>(object), QAccessible::Role(role.toInt()),
                           object->property(oneItemProperty).toBool());
}

void giveRole(QWidget* widget, QAccessible::Role role, bool oneItem)
{
    // The local static's initialiser runs once, so the factory is installed on the first call
    // only.
    static const bool installed = [] {
        QAccessible::installFactory(roledFactory);
        return true;
    }();
    Q_UNUSED(installed);
    widget->setProperty(roleProperty, int(role));
    widget->setProperty(oneItemProperty, oneItem);
    // This must come after the properties are set, or a rebuilt interface could still read the old
    // ones.
    forgetInterface(widget);
}

QAccessibleInterface* choiceFactory(const QString&, QObject* object)
{
    // Only widgets flagged by readAsChoice are handled; the flag alone is not enough for a widget
    // that is not a button.
    if (!object || !object->isWidgetType() || !object->property(choiceProperty).toBool())
        return nullptr;
    auto* button = qobject_cast<QAbstractButton*>(object);
    return button ? new ChoiceAccessible(button) : nullptr;
}

// Announces the alert when it appears, once per text while it stays in view, and keeps the fields
// it describes up to date.
class AlertWatcher final : public QObject {
public:
    // Parented to the message, so it is destroyed with it; the object name is how of() finds it.
    explicit AlertWatcher(QWidget* message) : QObject(message), m_message(message)
    {
        setObjectName(QStringLiteral("farrowbyAlertWatcher"));
        message->installEventFilter(this);
    }

    // Only direct children with that name are checked, and makeAlert relies on this to keep one
    // watcher per message.
    static AlertWatcher* of(const QWidget* message)
    {
        return message->findChild<AlertWatcher*>(QStringLiteral("farrowbyAlertWatcher"), Qt::FindDirectChildrenOnly);
    }

    // The field is held by QPointer, so a deleted field is skipped later rather than touched.
    void tie(QWidget* field)
    {
        m_fields.append(field);
        describeFields();
    }

    // Descriptions are refreshed even when nothing is said. For example, showing the same text
    // twice while it stays visible announces it once; after a Hide clears m_announced, the next
    // Show announces it again.
    void announce()
    {
        describeFields();
        const QString text = Accessibility::alertText(m_message);
        if (!m_message->isVisible() || text.isEmpty() || text == m_announced)
            return;
        m_announced = text;
        // The signal goes out before the Qt events, so checks hear it even when no screen reader
        // is listening.
        emit Announcements::instance().announced(m_message, text);
        QAccessibleEvent named(m_message, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&named);
        QAccessibleEvent alert(m_message, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_message) {
            if (event->type() == QEvent::Show) {
                announce();
            } else if (event->type() == QEvent::Hide) {
                m_announced.clear();
                describeFields();
            }
        }
        // Returning false lets the message handle its events as usual.
        return false;
    }

private:
    void describeFields()
    {
        // A hidden message gives an empty description, which clears the text on the tied fields.
        const QString description = m_message->isVisible() ? Accessibility::alertText(m_message) : QString();
        for (const QPointer<QWidget>& field : m_fields)
            if (field && field->accessibleDescription() != description)
                field->setAccessibleDescription(description);
    }

    QWidget* m_message;
    QList<QPointer<QWidget>> m_fields;
    QString m_announced;
};

}  // namespace

ChoiceAccessible::ChoiceAccessible(QAbstractButton* button) : QAccessibleWidget(button, QAccessible::RadioButton) {}

QAbstractButton* ChoiceAccessible::button() const { return static_cast<QAbstractButton*>(widget()); }

bool ChoiceAccessible::chosen() const { return button()->isChecked(); }

QAccessible::State ChoiceAccessible::state() const
{
    // The state is checkable even for a button that is not checkable; checked comes from chosen(),
    // which subclasses may override.
    QAccessible::State state = QAccessibleWidget::state();
    state.checkable = true;
    state.checked = chosen();
    return state;
}

QString ChoiceAccessible::text(QAccessible::Text kind) const
{
    // With no accessible name set, the button's visible text is used instead.
    if (kind == QAccessible::Name && button()->accessibleName().isEmpty())
        return button()->text();
    return QAccessibleWidget::text(kind);
}

QStringList ChoiceAccessible::actionNames() const
{
    QStringList names{pressAction()};
    if (button()->isCheckable())
        names << toggleAction();
    return names + QAccessibleWidget::actionNames();
}

void ChoiceAccessible::doAction(const QString& action)
{
    // A disabled button ignores every action, including the base class's own.
    if (!button()->isEnabled())
        return;
    if (action == pressAction())
        button()->click();
    else if (action == toggleAction() && button()->isCheckable())
        button()->toggle();
    else
        QAccessibleWidget::doAction(action);
}

void Accessibility::readAsChoice(QAbstractButton* button)
{
    static const bool installed = [] {
        QAccessible::installFactory(choiceFactory);
        return true;
    }();
    Q_UNUSED(installed);
    button->setProperty(choiceProperty, true);
    forgetInterface(button);
}

Announcements& Announcements::instance()
{
    static Announcements announcements;
    return announcements;
}

void Accessibility::readAsOne(QWidget* widget, QAccessible::Role role) { giveRole(widget, role, true); }

void Accessibility::makeAlert(QWidget* message)
{
    // A message that already has a watcher is left as it is, so the role is not set twice and no
    // second watcher is made.
    if (AlertWatcher::of(message))
        return;
    giveRole(message, QAccessible::AlertMessage, false);
    new AlertWatcher(message);
}

void Accessibility::announce(QWidget* message)
{
    makeAlert(message);
    // makeAlert has just made sure a watcher exists, so of() cannot return null here.
    AlertWatcher::of(message)->announce();
}

void Accessibility::describeFieldBy(QWidget* field, QWidget* message)
{
    makeAlert(message);
    AlertWatcher::of(message)->tie(field);
}

void Accessibility::announceText(QWidget* screen, const QString& text)
{
    // A label of a pixel with nothing drawn: it exists to be read out as it appears.
    auto* announcer = screen->findChild<QLabel*>(QStringLiteral("farrowbyAnnouncer"), Qt::FindDirectChildrenOnly);
    // One announcer per screen, found again by its name on later calls.
    if (!announcer) {
        announcer = new QLabel(screen);
        announcer->setObjectName(QStringLiteral("farrowbyAnnouncer"));
        announcer->setAttribute(Qt::WA_TransparentForMouseEvents);
        // It is one pixel at the origin and drawn transparent, yet it counts as visible, which
        // announce requires.
        announcer->setGeometry(0, 0, 1, 1);
        announcer->setStyleSheet(QStringLiteral("QLabel { color: transparent; background: transparent; }"));
        makeAlert(announcer);
    }
    // Hiding first clears the watcher's last text, and showing again announces the new one. So
    // calling this twice with "5 min" says it both times.
    announcer->hide();
    announcer->setText(text);
    announcer->show();
}

QString Accessibility::alertText(const QWidget* message)
{
    // Order of choice: the label's own non-empty text, then the accessible name, then the visible
    // child labels joined with spaces. For example, children "Error" and "Too large" give "Error
    // Too large".
    if (const auto* label = qobject_cast<const QLabel*>(message); label && !label->text().isEmpty())
        return label->text();
    if (!message->accessibleName().isEmpty())
        return message->accessibleName();
    QStringList texts;
    for (const QLabel* label : message->findChildren<QLabel*>())
        if (!label->isHidden() && !label->text().isEmpty())
            texts << (label->accessibleName().isEmpty() ? label->text() : label->accessibleName());
    return texts.join(QLatin1Char(' '));
}
