/*
 * Lays the header out as a three-column grid: the back button, the title, and a trailing holder
 * that starts with an invisible spacer the size of the back button. Columns 0 and 2 stretch
 * equally, so the title stays centred while both side columns want the same width. Adding Clear or
 * a trailing widget hides the spacer. The Back and Clear callbacks are checked for emptiness
 * before they run.
 */
#include "toolkit/ToolHeader.h"

#include "toolkit/PlainTextButton.h"

#include "theme/Style.h"
#include "platform/Icons.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

ToolHeader::ToolHeader(const QString& title, std::function<void()> onBack, QWidget* parent) : QWidget(parent)
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(20, 14, 20, 14);
    grid->setHorizontalSpacing(8);

    // The back button: "chevron.left" and "Back".
    m_back = new PlainTextButton(QStringLiteral("Back"), Icons::symbolName("chevron.left"), this);
    m_back->setAccessibleName(QStringLiteral("Back"));
    // An empty onBack leaves the button doing nothing rather than calling an empty std::function,
    // which would throw std::bad_function_call.
    connect(m_back, &QPushButton::clicked, this, [onBack = std::move(onBack)] {
        if (onBack)
            onBack();
    });
    grid->addWidget(m_back, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);

    m_title = new QLabel(title, this);
    m_title->setFont(Style::font(14, QFont::DemiBold));
    m_title->setAlignment(Qt::AlignCenter);
    grid->addWidget(m_title, 0, 1, Qt::AlignCenter);

    m_trailingHolder = new QWidget(this);
    m_trailingLayout = new QHBoxLayout(m_trailingHolder);
    m_trailingLayout->setContentsMargins(0, 0, 0, 0);
    m_trailingLayout->setSpacing(8);
    // An invisible twin of "Back" keeps the title in the middle.
    m_balance = new QWidget(m_trailingHolder);
    // Sized from the back button's hint at this moment, so it matches the button as it was first
    // built.
    m_balance->setFixedSize(m_back->sizeHint());
    m_trailingLayout->addWidget(m_balance);
    grid->addWidget(m_trailingHolder, 0, 2, Qt::AlignRight | Qt::AlignVCenter);

    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
}

PlainTextButton* ToolHeader::addClearButton(std::function<void()> action)
{
    // The button is made once. Each further call connects another action to it, so one click runs
    // every action given so far.
    if (!m_clear) {
        m_clear = new PlainTextButton(QStringLiteral("Clear"), QString(), m_trailingHolder);
        m_trailingLayout->addWidget(m_clear);
        m_balance->hide();
    }
    connect(m_clear, &QPushButton::clicked, this, [action = std::move(action)] {
        if (action)
            action();
    });
    return m_clear;
}

void ToolHeader::setTitleWidget(QWidget* widget)
{
    m_title->hide();
    // The label stays in cell 1, hidden, so titleLabel() still returns it.
    widget->setParent(this);
    static_cast<QGridLayout*>(layout())->addWidget(widget, 0, 1, Qt::AlignCenter);
}

void ToolHeader::setTrailingWidget(QWidget* widget)
{
    m_balance->hide();
    // Widgets added this way line up after the spacer and any Clear, in the order of the calls.
    widget->setParent(m_trailingHolder);
    m_trailingLayout->addWidget(widget);
}
