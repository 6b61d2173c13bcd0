/*
 * Rolls a chosen number of dice of a chosen type through DiceRollerModel and shows the faces, the
 * total and past rolls. The two segmented pickers write the count and type into the model. Roll
 * asks the model to roll and schedules the end of its emphasis after emphasisMs. From then on the
 * model's signals drive the view. New results rebuild the DieFace row, a type change relabels the
 * existing faces, and a history change rebuilds the DiceHistoryRow list. The rolling flag animates
 * one shared scale that every face draws its number with.
 */
#include "tools/math/screens/DiceRollerView.h"

#include "platform/Icons.h"
#include "theme/Style.h"
#include "toolkit/Divider.h"
#include "toolkit/ScreenLayout.h"
#include "toolkit/SegmentedPicker.h"
#include "toolkit/ToneLabel.h"
#include "toolkit/ToolServices.h"
#include "tools/math/screens/MathScreenParts.h"

#include <QHBoxLayout>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVariantAnimation>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// One past roll: the dice asked for, the values and their total, on a faint rounded strip.
class DiceHistoryRow final : public QWidget {
public:
    DiceHistoryRow(const DiceHistoryEntry& entry, QWidget* parent) : QWidget(parent)
    {
        const std::optional<QString> total = entry.totalText();
        // The name joins dice, values and, only when the entry has one, a space and the total.
        setAccessibleName(entry.dice + QStringLiteral(": ") + entry.valuesText() + (total ? u' ' + *total : QString()));
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(12, 6, 12, 6);
        row->setSpacing(8);
        auto* dice = new ToneLabel(entry.dice, Style::font(11, QFont::Medium), TextTone::secondary, this);
        // A fixed 40 px width lines up the values column across all history rows.
        dice->setFixedWidth(40);
        row->addWidget(dice);
        row->addWidget(new ToneLabel(entry.valuesText(), Style::monospaceFont(12), TextTone::label, this));
        if (total)
            row->addWidget(new ToneLabel(*total, Style::monospaceFont(12, QFont::DemiBold), TextTone::label, this));
        row->addStretch(1);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        // Each row is the window colour at half opacity, so rows read as faint strips on the page.
        painter.setBrush(Palette::faded(Palette::of(this).window, 0.5));
        painter.drawRoundedRect(QRectF(rect()), 6, 6);
    }
};

}  // namespace

DieFace::DieFace(int value, int position, QWidget* parent) : QWidget(parent), m_value(value), m_position(position)
{
    setFixedSize(64, 72);
    // refreshName runs here and again in setSides, so the name always matches the sides shown.
    refreshName();
}

void DieFace::setSides(int sides)
{
    m_sides = sides;
    refreshName();
    update();
}

void DieFace::setScale(qreal scale)
{
    m_scale = scale;
    update();
}

void DieFace::refreshName()
{
    // For example, the second die of a d6 roll showing 4 is named "Die 2 (d6): 4".
    setAccessibleName(QStringLiteral("Die %1 (d%2): %3").arg(m_position).arg(m_sides).arg(m_value));
}

void DieFace::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Palette& palette = Palette::of(this);
    // The 0.25 px inset keeps the 0.5 px outline inside the widget's bounds.
    const QRectF box = QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25);
    painter.setBrush(palette.window);
    painter.setPen(QPen(palette.separator, 0.5));
    painter.drawRoundedRect(box, 10, 10);

    const QFont valueFont = Style::monospaceFont(32, QFont::Bold);
    const QFont sidesFont = Style::font(10);
    const QFontMetricsF valueMetrics(valueFont);
    const QFontMetricsF sidesMetrics(sidesFont);
    // The value line, a 4 px gap and the sides line form one block centred in the 72 px height.
    // For metric heights 40 and 13 the block is 57 px and its top sits at 7.5.
    const qreal contentHeight = valueMetrics.height() + 4 + sidesMetrics.height();
    const qreal top = (height() - contentHeight) / 2;
    const QRectF valueRect(0, top, width(), valueMetrics.height());

    // save and restore keep the scale on the number only; the "d" caption below is drawn unscaled.
    painter.save();
    // The number swells about its own centre.
    painter.translate(valueRect.center());
    painter.scale(m_scale, m_scale);
    painter.translate(-valueRect.center());
    painter.setFont(valueFont);
    painter.setPen(palette.label);
    painter.drawText(valueRect, Qt::AlignCenter, QString::number(m_value));
    painter.restore();

    painter.setFont(sidesFont);
    painter.setPen(palette.secondary);
    // The caption sits 4 px below the unscaled value rectangle, so the swell never moves it.
    painter.drawText(QRectF(0, valueRect.bottom() + 4, width(), sidesMetrics.height()), Qt::AlignCenter,
                     QStringLiteral("d") + QString::number(m_sides));
}

DiceRollerView::DiceRollerView(const ToolContext& context, QWidget* parent) : ToolScreen(context, parent)
{
    m_model = new DiceRollerModel(&ToolServices::of(this).random(), this);

    const ScrollingColumn scroll = makeScrollingColumn(body(), 20);
    bodyLayout()->addWidget(scroll.area, 1);
    QWidget* content = scroll.content;
    QVBoxLayout* column = scroll.layout;

    // The two pickers side by side.
    auto* settings = new QHBoxLayout;
    settings->setContentsMargins(20, 16, 20, 0);
    settings->setSpacing(20);
    settings->addStretch(1);
    auto* countColumn = new QVBoxLayout;
    countColumn->setSpacing(6);
    countColumn->addWidget(new ToneLabel(QStringLiteral("Number of Dice"), Style::font(12), TextTone::secondary, content));
    QStringList counts;
    // Labels run from minimumDice to maximumDice, so segment index i means i + minimumDice dice;
    // with a minimum of 1, index 0 is one die.
    for (int n = DiceRollerModel::minimumDice; n <= DiceRollerModel::maximumDice; ++n)
        counts.append(QString::number(n));
    m_countPicker = new SegmentedPicker(counts, 200, content);
    m_countPicker->setAccessibleName(QStringLiteral("Number of Dice"));
    // The count picker is mapped to a segment by subtracting the minimum, the reverse of the
    // picked handler below.
    m_countPicker->setSelectedIndex(m_model->diceCount() - DiceRollerModel::minimumDice);
    connect(m_countPicker, &SegmentedPicker::picked, this,
            [this](int index) { m_model->setDiceCount(index + DiceRollerModel::minimumDice); });
    countColumn->addWidget(m_countPicker);
    settings->addLayout(countColumn);
    auto* typeColumn = new QVBoxLayout;
    typeColumn->setSpacing(6);
    typeColumn->addWidget(new ToneLabel(QStringLiteral("Dice Type"), Style::font(12), TextTone::secondary, content));
    QStringList types;
    for (DiceType type : allDiceTypes)
        types.append(displayText(type));
    m_typePicker = new SegmentedPicker(types, 300, content);
    m_typePicker->setAccessibleName(QStringLiteral("Dice Type"));
    // Seven segments share the width beside the count picker; "d100" needs all of its segment.
    for (int i = 0; i < int(allDiceTypes.size()); ++i)
        m_typePicker->segment(i)->setStyleSheet(QStringLiteral("QToolButton { padding: 0px 2px; }"));
    // The selected segment is the position of the model's type in allDiceTypes, the same order the
    // labels were built in.
    m_typePicker->setSelectedIndex(int(std::find(allDiceTypes.begin(), allDiceTypes.end(), m_model->diceType()) - allDiceTypes.begin()));
    // The picked index maps back through allDiceTypes, which matches the label order.
    connect(m_typePicker, &SegmentedPicker::picked, this, [this](int index) { m_model->setDiceType(allDiceTypes[index]); });
    typeColumn->addWidget(m_typePicker);
    settings->addLayout(typeColumn);
    settings->addStretch(1);
    column->addLayout(settings);

    // The latest roll.
    auto* results = new QVBoxLayout;
    results->setContentsMargins(0, 8, 0, 8);
    results->setSpacing(16);
    m_placeholder = new ToneLabel(QStringLiteral("Roll the dice!"), Style::font(18), TextTone::tertiary, content);
    m_placeholder->setAlignment(Qt::AlignCenter);
    m_placeholder->setFixedHeight(80);
    results->addWidget(m_placeholder);
    m_faceRow = new QWidget(content);
    m_faces = new QHBoxLayout(m_faceRow);
    m_faces->setContentsMargins(0, 0, 0, 0);
    m_faces->setSpacing(12);
    results->addWidget(m_faceRow);
    m_totalRow = new QWidget(content);
    auto* totalLayout = new QHBoxLayout(m_totalRow);
    totalLayout->setContentsMargins(0, 0, 0, 0);
    totalLayout->setSpacing(6);
    totalLayout->addStretch(1);
    totalLayout->addWidget(new ToneLabel(QStringLiteral("Total:"), Style::font(14), TextTone::secondary, m_totalRow), 0,
                           Qt::AlignBaseline);
    m_total = new ToneLabel(QString(), Style::monospaceFont(20, QFont::Bold), TextTone::label, m_totalRow);
    totalLayout->addWidget(m_total, 0, Qt::AlignBaseline);
    totalLayout->addStretch(1);
    results->addWidget(m_totalRow);
    column->addLayout(results);

    m_roll = new QPushButton(QStringLiteral("Roll"), content);
    m_roll->setFont(Style::font(14, QFont::DemiBold));
    m_roll->setIcon(Icons::icon(Icons::symbolName("dice"), Qt::white, Icons::Weight::semibold));
    styleProminentButton(m_roll, 160);
    connect(m_roll, &QPushButton::clicked, this, &DiceRollerView::roll);
    column->addWidget(m_roll, 0, Qt::AlignHCenter);

    m_historyBlock = new QWidget(content);
    auto* history = new QVBoxLayout(m_historyBlock);
    history->setContentsMargins(0, 0, 0, 20);
    history->setSpacing(20);
    history->addWidget(new Divider(Divider::Spacing{20, 20, 0, 0}, m_historyBlock));
    auto* list = new QVBoxLayout;
    list->setContentsMargins(20, 0, 20, 0);
    list->setSpacing(8);
    list->addWidget(new ToneLabel(QStringLiteral("History"), Style::font(12, QFont::Medium), TextTone::secondary, m_historyBlock));
    m_historyRows = new QVBoxLayout;
    m_historyRows->setSpacing(8);
    list->addLayout(m_historyRows);
    history->addLayout(list);
    column->addWidget(m_historyBlock);
    column->addStretch(1);

    m_swell = new QVariantAnimation(this);
    m_swell->setDuration(emphasisMs);
    m_swell->setEasingCurve(QEasingCurve::InOutQuad);
    connect(m_swell, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        // One scale is shared by every face; faces built later read m_scale in refreshResults.
        m_scale = value.toReal();
        for (DieFace* face : faces())
            face->setScale(m_scale);
    });

    // Each model signal has its own refresh, so a type change relabels faces without rebuilding
    // them.
    connect(m_model, &DiceRollerModel::resultsChanged, this, &DiceRollerView::refreshResults);
    connect(m_model, &DiceRollerModel::diceTypeChanged, this, &DiceRollerView::refreshSides);
    connect(m_model, &DiceRollerModel::historyChanged, this, &DiceRollerView::refreshHistory);
    connect(m_model, &DiceRollerModel::isRollingChanged, this, &DiceRollerView::animateEmphasis);
    connect(m_model, &DiceRollerModel::rollFailedChanged, this, [this] {
        if (!m_model->rollFailed())
            return;
        openSecureRandomAlert(m_alert, this, DiceRollerModel::failureTitle(), [this] { m_model->dismissRollFailure(); });
    });
    observeClearAllToolHistory(this, [this] { m_model->clearHistory(); });

    // The model reports only changes, so the faces and history are filled once from its starting
    // state.
    refreshResults();
    refreshHistory();
}

void DiceRollerView::roll()
{
    // When the model declines to roll, no timer is set.
    if (!m_model->roll())
        return;
    // Each roll ends the emphasis after its own 0.15 s; the first of them to run ends it.
    QTimer::singleShot(emphasisMs, this, [this] { m_model->endEmphasis(); });
}

void DiceRollerView::animateEmphasis()
{
    m_swell->stop();
    // Starting from the current scale lets a swell reverse smoothly if rolling ends mid-animation.
    m_swell->setStartValue(m_scale);
    // 1.1 while rolling, back to 1.0 when it ends.
    m_swell->setEndValue(m_model->isRolling() ? 1.1 : 1.0);
    m_swell->start();
}

void DiceRollerView::refreshResults()
{
    const QList<int>& values = m_model->results();
    // The row is rebuilt as stretch, faces, stretch, which keeps the faces centred whatever their
    // number.
    deleteLayoutItems(m_faces);
    m_faces->addStretch(1);
    for (qsizetype i = 0; i < values.size(); ++i) {
        // Positions count from 1 for the accessible names, and each face is parented to m_faceRow
        // so faces() finds it.
        auto* face = new DieFace(values[i], int(i) + 1, m_faceRow);
        face->setSides(sides(m_model->diceType()));
        // A face built mid-swell takes the current scale so it matches the others.
        face->setScale(m_scale);
        m_faces->addWidget(face);
    }
    m_faces->addStretch(1);
    m_placeholder->setVisible(values.isEmpty());
    m_faceRow->setVisible(!values.isEmpty());
    // The total row shows only for two or more dice, since a lone die's total is its own value.
    m_totalRow->setVisible(values.size() >= 2);
    m_total->setText(QString::number(m_model->total()));
    m_total->setAccessibleName(QStringLiteral("Total: ") + QString::number(m_model->total()));
}

void DiceRollerView::refreshSides()
{
    // The faces keep their values but name the kind of die now selected.
    for (DieFace* face : faces())
        face->setSides(sides(m_model->diceType()));
}

void DiceRollerView::refreshHistory()
{
    const auto& history = m_model->history();
    // The whole list is rebuilt on every history change.
    deleteLayoutItems(m_historyRows);
    for (const DiceHistoryEntry& entry : history)
        m_historyRows->addWidget(new DiceHistoryRow(entry, m_historyBlock));
    m_historyBlock->setVisible(!history.isEmpty());
}

// Only direct children of the face row are searched, which is where refreshResults places every
// DieFace.
QList<DieFace*> DiceRollerView::faces() const { return m_faceRow->findChildren<DieFace*>(Qt::FindDirectChildrenOnly); }

QList<QWidget*> DiceRollerView::historyRows() const { return layoutWidgets(m_historyRows); }
