#include "toolkit/ToolHeader.h"

#include "theme/Style.h"
#include "platform/Icons.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

QPushButton* makePlainButton(const QString& text, const QString& symbol, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(Style::font(13));
    button->setProperty("symbol", symbol);
    button->setIconSize(QSize(12, 12));
    refreshPlainButton(button);
    return button;
}

void refreshPlainButton(QPushButton* button)
{
    const Palette& palette = Palette::of(button);
    const QColor color = palette.secondary;
    const QString symbol = button->property("symbol").toString();
    if (!symbol.isEmpty())
        button->setIcon(Icons::icon(symbol, color, Icons::Weight::semibold));
    button->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; padding: 2px 0px; color: %1; }"
                                         "QPushButton:hover { color: %2; }"
                                         "QPushButton:focus { outline: none; text-decoration: underline; }")
                              .arg(color.name(QColor::HexArgb), palette.label.name(QColor::HexArgb)));
}

ToolHeader::ToolHeader(const QString& title, std::function<void()> onBack, QWidget* parent) : QWidget(parent)
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(20, 14, 20, 14);
    grid->setHorizontalSpacing(8);

    // The back button: "chevron.left" and "Back".
    m_back = makePlainButton(QStringLiteral("Back"), Icons::symbolName("chevron.left"), this);
    m_back->setAccessibleName(QStringLiteral("Back"));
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
    m_balance->setFixedSize(m_back->sizeHint());
    m_trailingLayout->addWidget(m_balance);
    grid->addWidget(m_trailingHolder, 0, 2, Qt::AlignRight | Qt::AlignVCenter);

    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
    refreshColors();
}

QPushButton* ToolHeader::addClearButton(std::function<void()> action)
{
    if (!m_clear) {
        m_clear = makePlainButton(QStringLiteral("Clear"), QString(), m_trailingHolder);
        m_trailingLayout->addWidget(m_clear);
        m_balance->hide();
    }
    connect(m_clear, &QPushButton::clicked, this, [action = std::move(action)] {
        if (action)
            action();
    });
    return m_clear;
}

void ToolHeader::setTrailingWidget(QWidget* widget)
{
    m_balance->hide();
    widget->setParent(m_trailingHolder);
    m_trailingLayout->addWidget(widget);
}

void ToolHeader::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange)
        refreshColors();
    QWidget::changeEvent(event);
}

void ToolHeader::refreshColors()
{
    refreshPlainButton(m_back);
    if (m_clear)
        refreshPlainButton(m_clear);
}
