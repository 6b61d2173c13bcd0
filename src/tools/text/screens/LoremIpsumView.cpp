#include "tools/text/screens/LoremIpsumView.h"
#include "toolkit/Divider.h"

#include "theme/Style.h"
#include "toolkit/TextOutputPanel.h"
#include "toolkit/ToolHeader.h"
#include "toolkit/ValueLabel.h"
#include "platform/Icons.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPushButton* makeSegment(const QString& title, QWidget* parent)
{
    auto* segment = new QPushButton(title, parent);
    segment->setCheckable(true);
    segment->setCursor(Qt::PointingHandCursor);
    segment->setFont(Style::font(12));
    segment->setAccessibleName(title);
    segment->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return segment;
}

QPushButton* makeStepButton(const QString& tip, QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setFixedSize(28, 28);
    button->setCursor(Qt::PointingHandCursor);
    button->setIconSize(QSize(12, 12));
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    return button;
}

}  // namespace

LoremIpsumView::LoremIpsumView(const ToolContext& context, QWidget* parent)
    : ToolScreen(context, parent)
{
    m_clear = new PlainTextButton(QStringLiteral("Clear"), QString(), this);
    m_clear->setAccessibleName(QStringLiteral("Clear"));
    header()->setTrailingWidget(m_clear);
    connect(m_clear, &QPushButton::clicked, this, [this] { setOutput(QString()); });

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    bodyLayout()->addLayout(row, 1);

    auto* settings = new QWidget(body());
    settings->setFixedWidth(240);
    auto* column = new QVBoxLayout(settings);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(20);
    const auto addGroup = [&](const QString& caption) {
        auto* group = new QVBoxLayout;
        group->setSpacing(8);
        auto* label = new QLabel(caption, settings);
        label->setFont(Style::font(10, QFont::DemiBold));
        m_captions << label;
        group->addWidget(label);
        column->addLayout(group);
        return group;
    };

    auto* modes = new QWidget(settings);
    modes->setObjectName(QStringLiteral("segments"));
    modes->setAttribute(Qt::WA_StyledBackground);
    auto* modeRow = new QHBoxLayout(modes);
    modeRow->setContentsMargins(2, 2, 2, 2);
    modeRow->setSpacing(2);
    m_wordsButton = makeSegment(LoremIpsum::modeTitle(Mode::words), modes);
    m_paragraphsButton = makeSegment(LoremIpsum::modeTitle(Mode::paragraphs), modes);
    modeRow->addWidget(m_wordsButton);
    modeRow->addWidget(m_paragraphsButton);
    auto* modeGroup = new QButtonGroup(this);
    modeGroup->addButton(m_wordsButton);
    modeGroup->addButton(m_paragraphsButton);
    m_wordsButton->setChecked(true);
    connect(m_wordsButton, &QAbstractButton::clicked, this, [this] { setMode(Mode::words); });
    connect(m_paragraphsButton, &QAbstractButton::clicked, this, [this] { setMode(Mode::paragraphs); });
    addGroup(QStringLiteral("GENERATE"))->addWidget(modes);

    auto* counter = new QHBoxLayout;
    counter->setSpacing(8);
    m_minus = makeStepButton(QStringLiteral("Decrease count"), settings);
    m_countLabel = new QLabel(settings);
    m_countLabel->setFont(Style::font(15, QFont::DemiBold));
    m_countLabel->setAlignment(Qt::AlignCenter);
    m_countLabel->setMinimumWidth(44);
    m_plus = makeStepButton(QStringLiteral("Increase count"), settings);
    counter->addWidget(m_minus);
    counter->addWidget(m_countLabel);
    counter->addWidget(m_plus);
    counter->addStretch(1);
    addGroup(QStringLiteral("COUNT"))->addLayout(counter);
    connect(m_minus, &QPushButton::clicked, this, [this] { setCount(LoremIpsum::decremented(m_mode, m_count)); });
    connect(m_plus, &QPushButton::clicked, this, [this] { setCount(LoremIpsum::incremented(m_mode, m_count)); });

    m_generate = new QPushButton(QStringLiteral("Generate"), settings);
    m_generate->setCursor(Qt::PointingHandCursor);
    m_generate->setFont(Style::font(13, QFont::DemiBold));
    m_generate->setAccessibleName(QStringLiteral("Generate"));
    column->addWidget(m_generate);
    column->addStretch(1);
    connect(m_generate, &QPushButton::clicked, this, &LoremIpsumView::generate);

    row->addWidget(settings);
    row->addWidget(new Divider(Qt::Vertical, body()));
    m_outputPanel = new TextOutputPanel(QString(), body());
    row->addWidget(m_outputPanel, 1);

    Style::watchPalette(this, [this] { refreshColors(); });
    refresh();
}

QAbstractButton* LoremIpsumView::modeButton(Mode mode) const
{
    return mode == Mode::words ? m_wordsButton : m_paragraphsButton;
}

void LoremIpsumView::setMode(Mode mode)
{
    modeButton(mode)->setChecked(true);
    if (mode == m_mode)
        return;
    m_mode = mode;
    m_count = LoremIpsum::countAfterSwitch(mode, m_count);
    refresh();
}

void LoremIpsumView::generate()
{
    setOutput(LoremIpsum::generate(m_mode, m_count, m_random));
}

void LoremIpsumView::showEvent(QShowEvent* event)
{
    ToolScreen::showEvent(event);
    generate();
}

void LoremIpsumView::setCount(qint64 count)
{
    m_count = count;
    refresh();
}

void LoremIpsumView::setOutput(const QString& output)
{
    m_output = output;
    refresh();
}

void LoremIpsumView::refresh()
{
    m_countLabel->setText(QString::number(m_count));
    setAccessibleValue(m_countLabel, QStringLiteral("Count"), QString::number(m_count));
    m_outputPanel->setOutput(m_output);
    m_outputPanel->setHeader(LoremIpsum::header(m_output, m_mode));
    m_clear->setActive(!m_output.isEmpty());
}

void LoremIpsumView::refreshColors()
{
    const Palette& palette = Palette::of(this);
    for (QLabel* caption : m_captions)
        Style::setTextColor(caption, palette.tertiary);
    Style::setTextColor(m_countLabel, palette.label);
    const QString control = palette.control.name(QColor::HexArgb);
    for (QPushButton* step : {m_minus, m_plus})
        step->setStyleSheet(QStringLiteral("QPushButton { border: none; border-radius: 6px; background: %1; }"
                                           "QPushButton:focus { border: 1.5px solid %2; }")
                                .arg(control, Palette::faded(palette.accent, 0.7).name(QColor::HexArgb)));
    m_minus->setIcon(Icons::icon(QStringLiteral("minus"), palette.label));
    m_plus->setIcon(Icons::icon(QStringLiteral("plus"), palette.label));
    m_generate->setStyleSheet(QStringLiteral("QPushButton { border: none; border-radius: 8px; padding: 8px 0px; color: white;"
                                             " background: %1; }"
                                             "QPushButton:focus { border: 1.5px solid %2; }")
                                  .arg(palette.accent.name(QColor::HexArgb), Palette::faded(Qt::white, 0.7).name(QColor::HexArgb)));
    m_wordsButton->parentWidget()->setStyleSheet(
        QStringLiteral("#segments { border-radius: 6px; background: %1; }"
                       "QPushButton { border: none; border-radius: 5px; padding: 3px 6px; color: %2; background: transparent; }"
                       "QPushButton:checked { background: %3; }"
                       "QPushButton:focus { border: 1px solid %4; }")
            .arg(Palette::faded(palette.quaternary, 1.0).name(QColor::HexArgb), palette.label.name(QColor::HexArgb),
                 palette.isDark ? QColor(0x63, 0x63, 0x66).name(QColor::HexArgb) : palette.control.name(QColor::HexArgb),
                 Palette::faded(palette.accent, 0.7).name(QColor::HexArgb)));
    m_clear->setActive(!m_output.isEmpty());
}
