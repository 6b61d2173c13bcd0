#include "browser/MenuBarPopoverView.h"

#include <QLabel>
#include <QVBoxLayout>

MenuBarPopoverView::MenuBarPopoverView(AppState&, SettingsStore&, QWidget* parent) : QWidget(parent)
{
    setFixedWidth(240);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Farrowby"), this));
}
