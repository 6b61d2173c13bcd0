/*
 * Lays out the basic calculator: a fixed-width column with the expression and display lines above
 * a keypad, and a history column that switches between an empty-state page and a scrolling list.
 * Each key passes its label to CalculatorModel::press. The model's three change signals drive
 * refreshExpression, refreshDisplay and refreshHistory, which copy the current texts from the
 * model instead of keeping their own. The expression line fades when it fills or empties, and the
 * history list is built again in full on each change, with entry 0 at the top in the accent
 * colour.
 */
#include "tools/math/screens/BasicCalculatorView.h"

#include "platform/Icons.h"
#include "theme/Style.h"
#include "toolkit/Divider.h"
#include "toolkit/PlainTextButton.h"
#include "toolkit/SymbolLabel.h"
#include "toolkit/ToneLabel.h"
#include "toolkit/ToolHeader.h"
#include "tools/math/engine/CalculatorModel.h"
#include "tools/math/screens/CalcButton.h"
#include "tools/math/screens/MathScreenParts.h"
#include "tools/math/screens/ShrinkingLabel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVariantAnimation>
#include <QVBoxLayout>

namespace {

// One finished calculation: the sum on a small line, its result below, both at the trailing edge.
class CalcHistoryEntry final : public QWidget {
public:
    // Splits the entry at its first " = ": "12 + 3 = 15" shows "12 + 3 =" above "15". Text without
    // " = " goes whole onto the small line, with an empty result line.
    CalcHistoryEntry(const QString& entry, bool newest, bool divided, QWidget* parent) : QWidget(parent), m_divided(divided)
    {
        setAccessibleName(entry);
        const qsizetype equals = entry.indexOf(QStringLiteral(" = "));
        const QString sum = equals < 0 ? entry : entry.left(equals) + QStringLiteral(" =");
        const QString result = equals < 0 ? QString() : entry.mid(equals + 3);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(14, 7, 14, 7);
        layout->setSpacing(1);
        auto* sumLine = new ToneLabel(sum, Style::monospaceFont(11), TextTone::tertiary, this);
        sumLine->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        layout->addWidget(sumLine);
        auto* resultLine = new ToneLabel(result, Style::monospaceFont(14, QFont::Medium),
                                         newest ? TextTone::accent : TextTone::secondary, this);
        resultLine->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        layout->addWidget(resultLine);
    }

protected:
    // Draws a faint one-pixel line along the bottom edge, only for entries that have another entry
    // below them.
    void paintEvent(QPaintEvent*) override
    {
        if (!m_divided)
            return;
        QPainter painter(this);
        painter.fillRect(QRect(0, height() - 1, width(), 1), Palette::faded(Palette::of(this).separator, 0.35));
    }

private:
    // Set by refreshHistory for every entry except the last.
    bool m_divided;
};

}  // namespace

BasicCalculatorView::BasicCalculatorView(const ToolContext& context, QWidget* parent) : ToolScreen(context, parent)
{
    m_model = new CalculatorModel(this);

    // Made active by refreshHistory only while the history has entries.
    m_clearHistory = new PlainTextButton(QStringLiteral("Clear History"));
    m_clearHistory->setAccessibleName(QStringLiteral("Clear History"));
    header()->setTrailingWidget(m_clearHistory);
    connect(m_clearHistory, &QPushButton::clicked, m_model, &CalculatorModel::clearHistory);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    bodyLayout()->addLayout(row, 1);

    // The calculator column: display, divider, keys.
    auto* calculator = new QWidget(body());
    // The fixed width keeps the display and keypad at one size; the history column takes the
    // remaining width through its stretch of 1.
    calculator->setFixedWidth(268);
    auto* calculatorLayout = new QVBoxLayout(calculator);
    calculatorLayout->setContentsMargins(0, 0, 0, 0);
    calculatorLayout->setSpacing(0);

    auto* display = new QWidget(calculator);
    display->setFixedHeight(88);
    display->setAutoFillBackground(true);
    // The display's background is the parent's control colour, set in the callback given to
    // Style::watchPalette.
    Style::watchPalette(display, [display] {
        QPalette p = display->palette();
        p.setColor(QPalette::Window, Palette::of(display->parentWidget()).control);
        display->setPalette(p);
    });
    auto* displayLayout = new QVBoxLayout(display);
    displayLayout->setContentsMargins(16, 10, 16, 12);
    displayLayout->setSpacing(0);
    displayLayout->addStretch(1);
    m_expression = new ShrinkingLabel(Style::monospaceFont(13, QFont::Light), TextTone::secondary, 0.6, display);
    m_expression->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    displayLayout->addWidget(m_expression);
    m_display = new ShrinkingLabel(Style::monospaceFont(38, QFont::Thin), TextTone::label, 0.3, display);
    m_display->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    displayLayout->addWidget(m_display);
    displayLayout->addStretch(1);
    calculatorLayout->addWidget(display);
    calculatorLayout->addWidget(new Divider(Qt::Horizontal, calculator));

    auto* keys = new QWidget(calculator);
    auto* grid = new QGridLayout(keys);
    grid->setContentsMargins(12, 12, 12, 12);
    grid->setSpacing(6);
    const auto& rows = calculatorStandardRows();
    for (int r = 0; r < int(rows.size()); ++r) {
        for (int c = 0; c < int(rows[r].size()); ++c)
            addKey(grid, rows[r][c], r, c);
    }
    // The last key row is placed by hand so that "0" can span two columns, followed by the point
    // and equals.
    addKey(grid, QStringLiteral("0"), 4, 0, 2);
    addKey(grid, QStringLiteral("."), 4, 2);
    addKey(grid, QStringLiteral("="), 4, 3);
    // The equal stretches share the width evenly among the four key columns.
    for (int c = 0; c < 4; ++c)
        grid->setColumnStretch(c, 1);
    calculatorLayout->addWidget(keys);
    calculatorLayout->addStretch(1);
    row->addWidget(calculator);
    row->addWidget(new Divider(Qt::Vertical, body()));

    // The history column.
    auto* historyColumn = new QWidget(body());
    auto* historyLayout = new QVBoxLayout(historyColumn);
    historyLayout->setContentsMargins(0, 0, 0, 0);
    historyLayout->setSpacing(0);
    auto* caption = makeCaption(QStringLiteral("HISTORY"), historyColumn);
    caption->setContentsMargins(16, 14, 16, 8);
    historyLayout->addWidget(caption);
    historyLayout->addWidget(new Divider(Qt::Horizontal, historyColumn));
    m_historyStack = new QStackedWidget(historyColumn);
    m_emptyHistory = new QWidget(m_historyStack);
    auto* emptyLayout = new QVBoxLayout(m_emptyHistory);
    emptyLayout->setSpacing(8);
    emptyLayout->addStretch(1);
    emptyLayout->addWidget(new SymbolLabel(Icons::symbolName("clock"), 26, TextTone::tertiary, m_emptyHistory), 0,
                           Qt::AlignHCenter);
    emptyLayout->addWidget(new ToneLabel(QStringLiteral("Calculations appear here"), Style::font(12), TextTone::secondary,
                                         m_emptyHistory),
                           0, Qt::AlignHCenter);
    emptyLayout->addStretch(1);
    m_historyStack->addWidget(m_emptyHistory);
    m_historyScroll = new QScrollArea(m_historyStack);
    m_historyScroll->setWidgetResizable(true);
    m_historyScroll->setFrameShape(QFrame::NoFrame);
    m_historyScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With its own background off, the viewport lets the column's background show behind the list.
    m_historyScroll->viewport()->setAutoFillBackground(false);
    auto* list = new QWidget(m_historyScroll);
    m_historyList = new QVBoxLayout(list);
    m_historyList->setContentsMargins(0, 4, 0, 12);
    m_historyList->setSpacing(0);
    // The stretch remains the layout's last item, and entries are inserted before it at positions
    // 0, 1, …, so they gather at the top.
    m_historyList->addStretch(1);
    m_historyScroll->setWidget(list);
    m_historyStack->addWidget(m_historyScroll);
    historyLayout->addWidget(m_historyStack, 1);
    row->addWidget(historyColumn, 1);

    // The expression line fades in and out as it fills and empties.
    m_expressionFade = new QVariantAnimation(this);
    m_expressionFade->setDuration(150);
    m_expressionFade->setEasingCurve(QEasingCurve::InOutQuad);
    connect(m_expressionFade, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { m_expression->setTextOpacity(value.toReal()); });

    connect(m_model, &CalculatorModel::expressionLineChanged, this, &BasicCalculatorView::refreshExpression);
    connect(m_model, &CalculatorModel::displayLineChanged, this, &BasicCalculatorView::refreshDisplay);
    connect(m_model, &CalculatorModel::historyChanged, this, &BasicCalculatorView::refreshHistory);
    // Clearing the history of all tools also empties this calculator's history.
    observeClearAllToolHistory(this, [this] { m_model->clearHistory(); });

    // Opacity starts at 0 to match an empty expression line; until the first refreshExpression,
    // the fade has no valid end value, so that call always goes on.
    m_expression->setTextOpacity(0);
    refreshExpression();
    refreshDisplay();
    refreshHistory();
}

void BasicCalculatorView::addKey(QGridLayout* grid, const QString& label, int row, int column, int columnSpan)
{
    auto* key = new CalcButton(label, keyStyle(label), grid->parentWidget());
    // The label is the key's whole identity: press receives it, and key() looks buttons up by it,
    // returning the first match or nullptr.
    connect(key, &QAbstractButton::clicked, m_model, [this, label] { m_model->press(label); });
    grid->addWidget(key, row, column, 1, columnSpan);
    m_keys.append(key);
}

CalcButton* BasicCalculatorView::key(const QString& label) const
{
    for (CalcButton* key : m_keys) {
        if (key->label() == label)
            return key;
    }
    return nullptr;
}

void BasicCalculatorView::refreshExpression()
{
    const QString& line = m_model->expressionLine();
    // An empty line keeps its height with a space, and is invisible.
    m_expression->setText(line.isEmpty() ? QStringLiteral(" ") : line);
    m_expression->setAccessibleName(QStringLiteral("Expression: ") + line);
    const qreal target = line.isEmpty() ? 0.0 : 1.0;
    // Skips the fade if it is already heading to the same target, so typing while the line stays
    // non-empty does not restart it.
    if (m_expressionFade->endValue().isValid() && m_expressionFade->endValue().toReal() == target)
        return;
    m_expressionFade->stop();
    // Starting from the current opacity lets a reversed fade carry on from wherever it stopped.
    m_expressionFade->setStartValue(m_expression->textOpacity());
    m_expressionFade->setEndValue(target);
    // A hidden screen jumps straight to the target; the end value is still stored, so later calls
    // with the same target return early.
    if (isVisible())
        m_expressionFade->start();
    else
        m_expression->setTextOpacity(target);
}

void BasicCalculatorView::refreshDisplay()
{
    m_display->setText(m_model->displayLine());
    m_display->setAccessibleName(QStringLiteral("Display: ") + m_model->displayLine());
}

void BasicCalculatorView::refreshHistory()
{
    const QStringList& history = m_model->history();
    m_clearHistory->setActive(!history.isEmpty());
    // At most ten entries: the list is simply built again.
    deleteLayoutItems(m_historyList, 1);
    for (qsizetype i = 0; i < history.size(); ++i) {
        // Entry 0 is the newest and drawn in the accent colour; every entry but the last has a
        // divider, so with three entries the first two get lines.
        m_historyList->insertWidget(int(i), new CalcHistoryEntry(history[i], i == 0, i + 1 < history.size(),
                                                                 m_historyList->parentWidget()));
    }
    // The cast gives both branches of the conditional one type, QWidget*.
    m_historyStack->setCurrentWidget(history.isEmpty() ? m_emptyHistory : static_cast<QWidget*>(m_historyScroll));
}

QList<QWidget*> BasicCalculatorView::historyEntries() const { return layoutWidgets(m_historyList); }

// True while the empty-state page is showing, that is, when the last refreshHistory found no
// entries.
bool BasicCalculatorView::showsEmptyHistory() const { return m_historyStack->currentWidget() == m_emptyHistory; }
