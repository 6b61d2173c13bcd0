#include "toolkit/SegmentedPicker.h"

#include "theme/Style.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QTimer>
#include <QToolButton>

SegmentedPicker::SegmentedPicker(const QStringList& titles, int width, QWidget* parent) : QWidget(parent)
{
    setFixedWidth(width);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (int i = 0; i < titles.size(); ++i) {
        auto* segment = new QToolButton(this);
        segment->setText(titles[i]);
        segment->setAccessibleName(titles[i]);
        segment->setCheckable(true);
        segment->setFocusPolicy(Qt::StrongFocus);
        segment->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        segment->setFixedHeight(24);
        segment->setFont(Style::font(13));
        segment->setProperty("segment", i == 0 ? "first" : (i == titles.size() - 1 ? "last" : "middle"));
        connect(segment, &QToolButton::clicked, this, [this, i] {
            setSelectedIndex(i);
            emit picked(i);
        });
        row->addWidget(segment);
        m_segments.append(segment);
    }
    Style::watchPalette(this, [this] { restyle(); });
}

void SegmentedPicker::setSelectedIndex(int index)
{
    m_selected = index;
    for (int i = 0; i < m_segments.size(); ++i)
        m_segments[i]->setChecked(i == index);
}

void SegmentedPicker::showEvent(QShowEvent* event)
{
    // Made before it had a window, it only now knows which theme it is drawn in.
    restyle();
    QWidget::showEvent(event);
}

void SegmentedPicker::restyle()
{
    // A widget with a style sheet takes its palette from the application, not from its window: the
    // theme is read from the parent.
    const Palette& p = Palette::of(parentWidget() ? parentWidget() : this);
    const QString unchecked = (p.isDark ? QColor(0x3A, 0x3A, 0x3A) : QColor(0xE0, 0xE0, 0xE0)).name(QColor::HexArgb);
    const QString selected = (p.isDark ? QColor(0x6E, 0x6E, 0x6E) : QColor(0xFF, 0xFF, 0xFF)).name(QColor::HexArgb);
    const QString border = (p.isDark ? QColor(255, 255, 255, 30) : QColor(0, 0, 0, 36)).name(QColor::HexArgb);
    const QString text = p.label.name(QColor::HexArgb);
    const QString focus = p.accent.name(QColor::HexRgb);
    const QString sheet = QStringLiteral(
        "QToolButton { background-color: %1; color: %4; border: 1px solid %3; padding: 0 8px; }"
        "QToolButton[segment=\"first\"] { border-top-left-radius: 6px; border-bottom-left-radius: 6px; border-right: none; }"
        "QToolButton[segment=\"last\"] { border-top-right-radius: 6px; border-bottom-right-radius: 6px; }"
        "QToolButton:checked { background-color: %2; }"
        "QToolButton:focus { border: 1px solid %5; }")
                              .arg(unchecked, selected, border, text, focus);
    if (styleSheet() != sheet)
        setStyleSheet(sheet);
}
