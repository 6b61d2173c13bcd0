#include "toolkit/SegmentedPicker.h"

#include "theme/Style.h"
#include "toolkit/ChoiceGroup.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QTimer>
#include <QToolButton>

SegmentedPicker::SegmentedPicker(const QStringList& titles, int width, QWidget* parent)
    : QWidget(parent), m_choice(new ChoiceGroup(this))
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
        m_choice->add(segment);
        row->addWidget(segment);
        m_segments.append(segment);
    }
    connect(m_choice, &ChoiceGroup::chosen, this, &SegmentedPicker::picked);
    Style::watchPalette(this, [this] { restyle(); });
}

int SegmentedPicker::selectedIndex() const { return m_choice->chosenIndex(); }

void SegmentedPicker::setSelectedIndex(int index) { m_choice->setChosenIndex(index); }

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
    // The chosen segment must stand out from its neighbours by more than a shade: it takes the accent
    // with white text (as a chosen pill does), the others the control background, which is at least
    // 3:1 from the accent in both themes.
    const QString unchecked = p.control.name(QColor::HexArgb);
    const QString selected = p.accent.name(QColor::HexArgb);
    const QString border = (p.isDark ? QColor(255, 255, 255, 40) : QColor(0, 0, 0, 40)).name(QColor::HexArgb);
    const QString text = p.label.name(QColor::HexArgb);
    // The keyboard focus shows as the program's ring (theme/FocusRing.h), on the chosen segment too.
    const QString sheet = QStringLiteral(
        "QToolButton { background-color: %1; color: %4; border: 1px solid %3; padding: 0 8px; }"
        "QToolButton[segment=\"first\"] { border-top-left-radius: 6px; border-bottom-left-radius: 6px; border-right: none; }"
        "QToolButton[segment=\"middle\"] { border-right: none; }"
        "QToolButton[segment=\"last\"] { border-top-right-radius: 6px; border-bottom-right-radius: 6px; }"
        "QToolButton:checked { background-color: %2; border-color: %2; color: #FFFFFF; font-weight: 600; }")
                              .arg(unchecked, selected, border, text);
    if (styleSheet() != sheet)
        setStyleSheet(sheet);
}
