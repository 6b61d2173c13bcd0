/*
 * Registers one accessibility factory. It gives KeyRecorderField a Button interface and RowButton
 * a Link interface, and both offer a press action that calls the widget's press slot. For any
 * other object the factory returns nullptr and leaves the choice to Qt.
 */
#include "settings/SettingsAccessibility.h"

#include "settings/RowButton.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace {

// A control whose public slot press() does what a click does.
class PressableAccessible final : public QAccessibleWidget {
public:
    PressableAccessible(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString& name) override
    {
        if (name == pressAction())
            QMetaObject::invokeMethod(widget(), "press");
    }

    QString text(QAccessible::Text t) const override
    {
        // The name comes straight from the widget's accessibleName, which RowButton sets to its
        // title.
        if (t == QAccessible::Name)
            return widget()->accessibleName();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* factory(const QString& className, QObject* object)
{
    // Non-widgets are refused because the interfaces below need a QWidget.
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1String("KeyRecorderField"))
        return new PressableAccessible(widget, QAccessible::Button);
    if (className == QLatin1String("RowButton"))
        return new PressableAccessible(widget, QAccessible::Link);
    return nullptr;
}

}  // namespace

void installSettingsAccessibility()
{
    // A function-local static initialiser runs only once, so repeated calls install the factory
    // just once.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    (void)installed;
}
