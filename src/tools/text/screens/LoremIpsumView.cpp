/*
 * Builds the placeholder-text screen: a fixed-width settings column (mode picker, count stepper,
 * Generate button) beside a text output panel. Mode and count live in m_mode and m_count. The
 * picker and step buttons change them through setMode and setCount, and LoremIpsum supplies the
 * count rules, the text and the header. Every state change ends in refresh, which pushes count,
 * output, header and the Clear state to the widgets. refreshColors reapplies the palette-dependent
 * looks and runs again whenever the palette changes. Text is generated each time the screen is
 * shown and on every Generate click.
 */
#include "tools/text/screens/LoremIpsumView.h"
#include "toolkit/Divider.h"

#include "theme/Style.h"
#include "toolkit/TextOutputPanel.h"
#include "toolkit/SegmentedPicker.h"
#include "toolkit/ToolHeader.h"
#include "toolkit/ToolServices.h"
#include "platform/core/SecureRandom.h"
#include "toolkit/ValueLabel.h"
#include "platform/Icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Makes an icon-only square button; the tooltip doubles as its accessible name because the button
// has no text, and its icon and look are set later in refreshColors.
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
    // Clearing only empties m_output; refresh then blanks the panel and deactivates this button.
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
    // Adds a captioned group to the settings column and returns its layout for the caller's
    // widget; each caption is kept in m_captions so refreshColors can recolour it.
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

    m_modePicker = new SegmentedPicker({LoremIpsum::modeTitle(Mode::words), LoremIpsum::modeTitle(Mode::paragraphs)}, 200,
                                       settings);
    m_modePicker->setAccessibleName(QStringLiteral("Mode"));
    m_modePicker->setSelectedIndex(0);
    // Segment 0 is words and 1 is paragraphs, the same mapping that modeButton and setMode use.
    connect(m_modePicker, &SegmentedPicker::picked, this,
            [this](int index) { setMode(index == 0 ? Mode::words : Mode::paragraphs); });
    addGroup(QStringLiteral("GENERATE"))->addWidget(m_modePicker);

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
    // The mode-aware step rules live in LoremIpsum; the screen only stores the returned count and
    // refreshes.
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
    return m_modePicker->segment(mode == Mode::words ? 0 : 1);
}

void LoremIpsumView::setMode(Mode mode)
{
    // The picker is synced before the early return, so a programmatic call with the current mode
    // still leaves the picker showing it.
    m_modePicker->setSelectedIndex(mode == Mode::words ? 0 : 1);
    if (mode == m_mode)
        return;
    m_mode = mode;
    // LoremIpsum::countAfterSwitch adjusts the count for the new mode. The existing output stays
    // until the next generate, but refresh recomputes its header for the new mode.
    m_count = LoremIpsum::countAfterSwitch(mode, m_count);
    refresh();
}

void LoremIpsumView::generate()
{
    // A source injected through setRandomSource wins. Otherwise each draw asks the services'
    // SecureRandom and falls back to the global Qt generator when it returns no value.
    LoremIpsum::RandomSource random = m_random;
    if (!random) {
        // The screen's own source, so a screen opened in a test world draws the same words every time.
        SecureRandom& source = ToolServices::of(this).random();
        random = [&source] { return source.nextUInt64().value_or(QRandomGenerator::global()->generate64()); };
    }
    setOutput(LoremIpsum::generate(m_mode, m_count, random));
}

void LoremIpsumView::showEvent(QShowEvent* event)
{
    ToolScreen::showEvent(event);
    // Runs on every show, so each time the screen appears it replaces whatever output was there.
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

// Pushes state to the widgets and leaves colours to refreshColors; the Clear button is active only
// while there is output.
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
    // Both step buttons share one sheet: the control colour as background and the accent faded by
    // 0.7 as focus border.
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
    // Reapplies the Clear button state after a palette change, as refresh does.
    m_clear->setActive(!m_output.isEmpty());
}
