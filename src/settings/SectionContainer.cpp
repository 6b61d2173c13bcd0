/*
 * Supplies the shared caption and footnote label helpers and the scrolling base for settings
 * panes. The page inside the scroll area stacks a heading, a fixed 20 px gap and a content widget.
 * A trailing stretch holds the content at the top, and derived panes fill contentLayout(), whose
 * spacing comes from the constructor argument.
 */
#include "settings/SectionContainer.h"

#include "theme/Style.h"
#include "platform/Icons.h"
#include "settings/SettingsAccessibility.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

ToneLabel* sectionCaption(const QString& text, QWidget* parent)
{
    return new ToneLabel(text.toUpper(), 10, QFont::DemiBold, TextTone::tertiary, parent);
}

ToneLabel* footnote(const QString& text, QWidget* parent)
{
    auto* label = new ToneLabel(text, 11, QFont::Normal, TextTone::secondary, parent);
    label->setWordWrap(true);
    return label;
}

SectionContainer::SectionContainer(const QString& title, int spacing, QWidget* parent)
    : QScrollArea(parent), m_title(title)
{
    setFrameShape(QFrame::NoFrame);
    // Scrolling is vertical only. With setWidgetResizable, the page follows the viewport's width,
    // so wrapping text wraps instead of scrolling sideways.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWidgetResizable(true);
    // The viewport and the page both stay unfilled, so whatever is behind the scroll area shows
    // through.
    viewport()->setAutoFillBackground(false);

    auto* page = new QWidget;
    page->setAutoFillBackground(false);
    auto* stack = new QVBoxLayout(page);
    stack->setContentsMargins(24, 24, 24, 24);
    stack->setSpacing(0);
    m_heading = new ToneLabel(title, 20, QFont::DemiBold, TextTone::label, page);
    stack->addWidget(m_heading, 0, Qt::AlignLeft);
    stack->addSpacing(20);
    m_content = new QWidget(page);
    m_contentLayout = new QVBoxLayout(m_content);
    m_contentLayout->setContentsMargins(0, 0, 0, 0);
    m_contentLayout->setSpacing(spacing);
    stack->addWidget(m_content);
    // The stretch takes up spare height, so short content stays at the top.
    stack->addStretch(1);
    setWidget(page);
}
