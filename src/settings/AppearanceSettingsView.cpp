#include "settings/AppearanceSettingsView.h"

#include "app/SettingsStore.h"
#include "app/Style.h"

#include <QEvent>
#include <QHBoxLayout>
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
    restyle();
}

void SegmentedPicker::setSelectedIndex(int index)
{
    m_selected = index;
    for (int i = 0; i < m_segments.size(); ++i)
        m_segments[i]->setChecked(i == index);
}

void SegmentedPicker::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        restyle();
}

void SegmentedPicker::restyle()
{
    const Palette& p = Palette::of(this);
    const QString unchecked = p.isDark ? QStringLiteral("rgba(255,255,255,0.10)") : QStringLiteral("rgba(0,0,0,0.06)");
    const QString selected = p.isDark ? QStringLiteral("rgba(255,255,255,0.28)") : QStringLiteral("#FFFFFF");
    const QString border = p.isDark ? QStringLiteral("rgba(255,255,255,0.12)") : QStringLiteral("rgba(0,0,0,0.14)");
    const QString text = p.label.name(QColor::HexArgb);
    const QString focus = p.accent.name(QColor::HexRgb);
    setStyleSheet(QStringLiteral(
        "QToolButton { background: %1; color: %4; border: 1px solid %3; padding: 0 8px; }"
        "QToolButton[segment=\"first\"] { border-top-left-radius: 6px; border-bottom-left-radius: 6px; border-right: none; }"
        "QToolButton[segment=\"last\"] { border-top-right-radius: 6px; border-bottom-right-radius: 6px; }"
        "QToolButton:checked { background: %2; }"
        "QToolButton:focus { border: 1px solid %5; }")
                      .arg(unchecked, selected, border, text, focus));
}

AppearanceSettingsView::AppearanceSettingsView(SettingsStore& settings, QWidget* parent)
    : SectionContainer(QStringLiteral("Appearance"), 0, parent), m_settings(settings)
{
    QStringList titles;
    for (AppTheme theme : AppThemes::allCases())
        titles << AppThemes::rawValue(theme);
    m_picker = new SegmentedPicker(titles, 200);
    m_picker->setAccessibleName(QStringLiteral("Theme"));
    auto* card = new Card(16, 0, 0, content());
    card->stack()->addWidget(
        new SettingsRow(QStringLiteral("Theme"), QStringLiteral("Choose how Farrowby looks"), m_picker));
    contentLayout()->addWidget(card);

    auto show = [this] { m_picker->setSelectedIndex(int(AppThemes::allCases().indexOf(m_settings.theme()))); };
    connect(m_picker, &SegmentedPicker::picked, this, [this](int index) {
        m_settings.setTheme(AppThemes::allCases().value(index, AppTheme::dark));
    });
    connect(&settings, &SettingsStore::themeChanged, this, show);
    show();
}
