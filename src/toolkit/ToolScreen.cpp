#include "toolkit/ToolScreen.h"

#include "theme/Style.h"
#include "toolkit/Divider.h"
#include "toolkit/ToolHeader.h"
#include "toolkit/ToolServices.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QVBoxLayout>

ToolScreen::ToolScreen(const ToolContext& context, QWidget* parent) : QWidget(parent)
{
    if (context.services)
        context.services->attachTo(this);
    const QString& title = context.tool.name;
    setMinimumSize(560, 440);
    setAccessibleName(title);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_header = new ToolHeader(title, context.onBack, this);
    layout->addWidget(m_header);
    layout->addWidget(new Divider(Qt::Horizontal, this));
    m_body = new QWidget(this);
    m_bodyLayout = new QVBoxLayout(m_body);
    m_bodyLayout->setContentsMargins(0, 0, 0, 0);
    m_bodyLayout->setSpacing(0);
    layout->addWidget(m_body, 1);
}

bool ToolScreen::event(QEvent* event)
{
    if (event->type() == QEvent::Polish) {
        // A scrolling area is a Tab stop (the keys scroll it); a screen reader landing there hears
        // the screen it is on rather than nothing. Everything is made by the time the screen is
        // first polished, just before it first shows.
        for (QAbstractScrollArea* area : findChildren<QAbstractScrollArea*>())
            if ((area->focusPolicy() & Qt::TabFocus) && area->accessibleName().isEmpty())
                area->setAccessibleName(accessibleName());
    }
    return QWidget::event(event);
}

PlainTextButton* ToolScreen::addClearButton(std::function<void()> action) { return m_header->addClearButton(std::move(action)); }
