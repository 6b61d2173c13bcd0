/*
 * Shows a coin toss whose outcome comes from CoinFlipModel. Pressing Flip asks the model to start,
 * spins the CoinFace through two full turns over tossMs, and when that time is up resets the
 * rotation and asks the model to toss. The view never picks a face itself. It listens to the
 * model's result, history, flipping and error signals and rebuilds its labels and chip strip from
 * the model's state. CoinFace paints either a still placeholder or the result disc under a turn
 * about the X axis, and CoinChip draws one history entry as a small lettered disc.
 */
#include "tools/math/screens/CoinFlipView.h"

#include "theme/Style.h"
#include "toolkit/Divider.h"
#include "toolkit/ScreenLayout.h"
#include "toolkit/ToneLabel.h"
#include "toolkit/ToolHeader.h"
#include "toolkit/ToolServices.h"
#include "tools/math/screens/MathScreenParts.h"

#include <QHBoxLayout>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVariantAnimation>
#include <QVBoxLayout>

namespace {

constexpr int kCoinDiameter = 140;

// Heads are yellow and tails blue; the chip, the coin disc, its shadow and its gradient all start
// from this one colour.
QColor faceColor(CoinResult result, const Palette& palette)
{
    return result == CoinResult::heads ? palette.yellow : palette.blue;
}

// One result of the history strip: the face's letter on a small disc in its colour.
class CoinChip final : public QWidget {
public:
    CoinChip(CoinResult result, QWidget* parent) : QWidget(parent), m_result(result)
    {
        setFixedSize(32, 32);
        // The disc paints only a letter, so the accessible name carries the face's full raw value.
        setAccessibleName(rawValue(result));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Palette::faded(faceColor(m_result, Palette::of(this)), 0.8));
        painter.drawEllipse(QRectF(rect()));
        painter.setPen(Qt::white);
        painter.setFont(Style::font(14, QFont::Bold));
        painter.drawText(rect(), Qt::AlignCenter, letter(m_result));
    }

private:
    CoinResult m_result;
};

}  // namespace

CoinFace::CoinFace(QWidget* parent) : QWidget(parent)
{
    // Room around the disc for its shadow.
    setFixedSize(kCoinDiameter + 40, kCoinDiameter + 40);
    // Starting with no result gives the name "Coin: not tossed yet" and makes paintEvent draw the
    // placeholder.
    setResult(std::nullopt);
}

void CoinFace::setResult(std::optional<CoinResult> result)
{
    m_result = result;
    setAccessibleName(QStringLiteral("Coin: ") + (result ? rawValue(*result) : QStringLiteral("not tossed yet")));
    update();
}

void CoinFace::setRotation(qreal degrees)
{
    m_rotation = degrees;
    update();
}

void CoinFace::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Palette& palette = Palette::of(this);
    const QPointF centre = QRectF(rect()).center();
    const QRectF disc(centre.x() - kCoinDiameter / 2.0, centre.y() - kCoinDiameter / 2.0, kCoinDiameter, kCoinDiameter);

    // m_rotation is not applied on this path, so a rotation set before any result has no visible
    // effect.
    if (!m_result) {
        // The placeholder stands still.
        painter.setBrush(palette.window);
        painter.setPen(QPen(palette.separator, 1));
        painter.drawEllipse(disc.adjusted(0.5, 0.5, -0.5, -0.5));
        painter.setPen(palette.tertiary);
        painter.setFont(Style::font(48, QFont::Bold));
        painter.drawText(disc, Qt::AlignCenter, QStringLiteral("?"));
        return;
    }

    // The coin turns about the horizontal axis through its centre.
    QTransform turn;
    // Translate, rotate, translate back: Qt::XAxis rotation is projected in perspective, so about
    // the widget centre the disc's height shrinks to nothing at 90 degrees and the disc is upside
    // down at 180.
    turn.translate(centre.x(), centre.y());
    turn.rotate(m_rotation, Qt::XAxis);
    turn.translate(-centre.x(), -centre.y());
    painter.setTransform(turn);

    const QColor color = faceColor(*m_result, palette);
    // A soft shadow in the face's colour, a little below the disc.
    const QPointF shadowCentre = centre + QPointF(0, 5);
    QRadialGradient shadow(shadowCentre, kCoinDiameter / 2.0 + 10);
    QColor shadowColor = Palette::faded(color, 0.3);
    // The stop sits at 140 / 160 − 0.08 = 0.795 of the 80 px radius, about 63.6 px. The shadow
    // keeps its colour to there and fades out by 80 px, so mostly the rim showing below the 70 px
    // disc is seen.
    shadow.setColorAt(kCoinDiameter / (kCoinDiameter + 20.0) - 0.08, shadowColor);
    // Fading to the same colour at zero alpha keeps the edge from turning grey on the way to
    // transparent.
    shadowColor.setAlphaF(0);
    shadow.setColorAt(1.0, shadowColor);
    painter.setPen(Qt::NoPen);
    painter.setBrush(shadow);
    painter.drawEllipse(shadowCentre, kCoinDiameter / 2.0 + 10, kCoinDiameter / 2.0 + 10);

    // A diagonal gradient, full colour at top-left to 0.7 opacity at bottom-right.
    QLinearGradient fill(disc.topLeft(), disc.bottomRight());
    fill.setColorAt(0, color);
    fill.setColorAt(1, Palette::faded(color, 0.7));
    painter.setBrush(fill);
    painter.drawEllipse(disc);
    painter.setPen(Qt::white);
    painter.setFont(Style::font(56, QFont::Bold));
    painter.drawText(disc, Qt::AlignCenter, letter(*m_result));
}

CoinFlipView::CoinFlipView(const ToolContext& context, QWidget* parent) : ToolScreen(context, parent)
{
    // The model draws from the random service that ToolServices offers this screen and is parented
    // to the view, so it is deleted with it.
    m_model = new CoinFlipModel(&ToolServices::of(this).random(), this);

    m_counts = new ToneLabel(QString(), Style::monospaceFont(12), TextTone::secondary);
    header()->setTrailingWidget(m_counts);

    const ScrollingColumn scroll = makeScrollingColumn(body(), 24);
    bodyLayout()->addWidget(scroll.area, 1);
    QWidget* content = scroll.content;
    QVBoxLayout* column = scroll.layout;
    column->addSpacing(8);

    m_coin = new CoinFace(content);
    column->addWidget(m_coin, 0, Qt::AlignHCenter);

    auto* resultBlock = new QVBoxLayout;
    resultBlock->setSpacing(6);
    // Starts in the tertiary tone; refreshResult switches it to the label tone once a result
    // exists.
    m_result = new ToneLabel(QString(), Style::font(24, QFont::Bold), TextTone::tertiary, content);
    m_result->setAlignment(Qt::AlignCenter);
    resultBlock->addWidget(m_result);
    m_streak = new ToneLabel(QString(), Style::font(13, QFont::Medium), TextTone::orange, content);
    m_streak->setAlignment(Qt::AlignCenter);
    resultBlock->addWidget(m_streak);
    column->addLayout(resultBlock);

    m_flip = new QPushButton(QStringLiteral("Flip"), content);
    m_flip->setFont(Style::font(15, QFont::DemiBold));
    styleProminentButton(m_flip, kCoinDiameter);
    connect(m_flip, &QPushButton::clicked, this, &CoinFlipView::startFlip);
    column->addWidget(m_flip, 0, Qt::AlignHCenter);

    m_historyBlock = new QWidget(content);
    auto* history = new QVBoxLayout(m_historyBlock);
    history->setContentsMargins(0, 0, 0, 20);
    history->setSpacing(24);
    history->addWidget(new Divider(Divider::Spacing{20, 20, 0, 0}, m_historyBlock));
    auto* strip = new QVBoxLayout;
    strip->setContentsMargins(20, 0, 20, 0);
    strip->setSpacing(8);
    strip->addWidget(new ToneLabel(QStringLiteral("History"), Style::font(12, QFont::Medium), TextTone::secondary, m_historyBlock));
    m_chips = new QHBoxLayout;
    m_chips->setSpacing(6);
    // Chips are inserted from index 0 onward, ahead of this stretch, so they pack to the left of
    // the strip.
    m_chips->addStretch(1);
    strip->addLayout(m_chips);
    history->addLayout(strip);
    column->addWidget(m_historyBlock);
    column->addStretch(1);

    m_turn = new QVariantAnimation(this);
    // Over 400 ms the angle runs from 0 to 720 degrees, slow at both ends.
    m_turn->setDuration(tossMs);
    m_turn->setEasingCurve(QEasingCurve::InOutQuad);
    m_turn->setStartValue(0.0);
    m_turn->setEndValue(720.0);
    // The connection's context is the coin, so it is dropped if the coin is deleted.
    connect(m_turn, &QVariantAnimation::valueChanged, m_coin, [this](const QVariant& value) { m_coin->setRotation(value.toReal()); });

    connect(m_model, &CoinFlipModel::resultChanged, this, &CoinFlipView::refreshResult);
    connect(m_model, &CoinFlipModel::historyChanged, this, &CoinFlipView::refreshHistory);
    connect(m_model, &CoinFlipModel::isFlippingChanged, this, [this] {
        // A disabled button hands the focus on to the next control ("Back" would take the next Space);
        // the coin keeps it during the toss and gives it back to "Flip".
        if (m_model->isFlipping()) {
            // Focus moves to the coin only when Flip held it; otherwise focus is left wherever the
            // user had it.
            m_refocusFlip = m_flip->hasFocus();
            if (m_refocusFlip)
                m_coin->setFocus(Qt::OtherFocusReason);
            m_flip->setEnabled(false);
            return;
        }
        m_flip->setEnabled(true);
        // Focus goes back only if the coin still holds it, so a user who tabbed elsewhere during
        // the toss is not pulled back to Flip.
        if (m_refocusFlip && m_coin->hasFocus())
            m_flip->setFocus(Qt::OtherFocusReason);
        m_refocusFlip = false;
    });
    connect(m_model, &CoinFlipModel::flipErrorChanged, this, [this] {
        // Only a present error opens the alert; a change to no error does nothing here.
        if (!m_model->flipError())
            return;
        // The callback handed to the alert helper clears the model's error through dismissError.
        openSecureRandomAlert(m_alert, this, CoinFlipModel::errorTitle(), [this] { m_model->dismissError(); });
    });
    // Clearing all tool history also clears this model's history.
    observeClearAllToolHistory(this, [this] { m_model->clearHistory(); });

    // The model's signals report only changes, so the labels, coin and chips are filled once here
    // from its starting state.
    refreshResult();
    refreshHistory();
}

void CoinFlipView::startFlip()
{
    // When the model declines to start, neither the turn nor the finishing timer runs.
    if (!m_model->startFlip())
        return;
    // Two whole turns; a coin at 720 degrees looks as it did at 0, so the face can change at the end.
    m_turn->stop();
    m_turn->start();
    // The timer and the animation share tossMs, so finishFlip runs about when the turn reaches 720
    // degrees.
    QTimer::singleShot(tossMs, this, &CoinFlipView::finishFlip);
}

void CoinFlipView::finishFlip()
{
    // Stopping first keeps a late animation step from overwriting the zero rotation set next.
    m_turn->stop();
    m_coin->setRotation(0);
    // The model makes the toss here; its resultChanged then repaints the coin with the new face at
    // rotation 0.
    m_model->flipCoin();
}

void CoinFlipView::refreshResult()
{
    m_coin->setResult(m_model->result());
    m_result->setText(m_model->resultText());
    m_result->setTone(m_model->result() ? TextTone::label : TextTone::tertiary);
    // With a result, the name reads "Result: " plus the text; before one, it is the bare
    // placeholder text.
    m_result->setAccessibleName(m_model->result() ? QStringLiteral("Result: ") + m_model->resultText() : m_model->resultText());
}

void CoinFlipView::refreshHistory()
{
    const auto& history = m_model->history();
    const std::optional<QString> streak = m_model->streakText();
    m_streak->setText(streak.value_or(QString()));
    m_streak->setAccessibleName(streak ? QStringLiteral("Streak: ") + *streak : QString());
    m_streak->setVisible(streak.has_value());
    m_counts->setText(m_model->countsText());
    // The label shows the model's compact counts text, while the accessible name spells out both
    // counts, e.g. "Heads: 3, Tails: 2".
    m_counts->setAccessibleName(QStringLiteral("Heads: %1, Tails: %2").arg(m_model->headsCount()).arg(m_model->tailsCount()));
    // The counts in the header and the history block stay hidden until the first toss is recorded.
    m_counts->setVisible(!history.isEmpty());
    m_historyBlock->setVisible(!history.isEmpty());
    deleteLayoutItems(m_chips, 1);
    // Chip i goes to index i, so the strip keeps the model's order, newest first.
    for (qsizetype i = 0; i < history.size(); ++i)
        m_chips->insertWidget(int(i), new CoinChip(history[i].result, m_historyBlock));
}

QList<QWidget*> CoinFlipView::historyChips() const { return layoutWidgets(m_chips); }
