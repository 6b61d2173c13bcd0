/*
 * Runs a date calculator with two modes, Add / Subtract and Difference. Both are built as pages in
 * one centred scroll column, and the mode picker shows one page at a time. The screen's dates live
 * in QDateTime members, not in the widgets. Each date picker writes its edits back into its member
 * through a pointer captured in makePicker. Every input change calls refresh(), which recomputes
 * the outputs of both pages whichever one is showing. One CopyFeedback serves both copy buttons,
 * and refreshCopyButtons relabels the two together whenever its copied state changes.
 */
#include "tools/clock/screens/DateCalculatorView.h"

#include "platform/core/Clock.h"
#include "toolkit/CopyFeedback.h"
#include "toolkit/DateField.h"
#include "toolkit/Divider.h"
#include "toolkit/PlainTextButton.h"
#include "toolkit/ScreenLayout.h"
#include "toolkit/SegmentedPicker.h"
#include "toolkit/SymbolLabel.h"
#include "toolkit/ToneLabel.h"
#include "toolkit/ToolServices.h"
#include "tools/clock/engine/DateCalculator.h"
#include "tools/clock/screens/ClockParts.h"
#include "tools/clock/screens/DiffRow.h"
#include "tools/clock/screens/RollingNumber.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Small demi-bold label in the tertiary tone, used above each date picker and above the result
// panel.
ToneLabel* caption(const QString& text, QWidget* parent)
{
    return new ToneLabel(text, Style::font(10, QFont::DemiBold), TextTone::tertiary, parent);
}

}  // namespace

DateCalculatorView::DateCalculatorView(const ToolContext& context, QWidget* parent) : ToolScreen(context, parent)
{
    // The zone is captured once here, and every later date conversion on this screen uses this
    // copy.
    const Clock& clock = ToolServices::of(this).clock();
    m_zone = clock.timeZoneId();
    m_startDate = clock.now();
    m_diffStart = clock.now();
    // The Difference page starts with its end one month after its start, worked out in the same
    // zone.
    m_diffEnd = oneMonthAfter(clock.now(), m_zone);
    // Must exist before refresh() runs at the end of the constructor, because refreshCopyButtons
    // reads its copied state.
    m_feedback = new CopyFeedback(this);

    auto* pickerRow = new QHBoxLayout;
    pickerRow->setContentsMargins(20, 12, 20, 12);
    // Segment 0 is Add / Subtract and segment 1 is Difference. showPage relies on m_pageList using
    // the same numbering.
    m_mode = new SegmentedPicker({QStringLiteral("Add / Subtract"), QStringLiteral("Difference")}, 300, this);
    m_mode->setSelectedIndex(0);
    pickerRow->addWidget(m_mode);
    bodyLayout()->addLayout(pickerRow);
    bodyLayout()->addWidget(new Divider(Qt::Horizontal, this));

    const ScrollingColumn scroll = makeScrollingColumn(body(), 24);
    bodyLayout()->addWidget(scroll.area, 1);
    // Tighter than a roomy card layout would be, so that the whole Difference column, its copy button
    // included, fits the window at its usual size.
    scroll.layout->setContentsMargins(24, 16, 24, 16);
    m_pages = new QWidget(scroll.content);
    m_pages->setMaximumWidth(480);
    auto* pages = new QVBoxLayout(m_pages);
    pages->setContentsMargins(0, 0, 0, 0);
    // The page order must match the mode picker's segment order, because showPage compares the
    // picked index with positions in this list.
    m_pageList = {buildAddSubtract(m_pages), buildDifference(m_pages)};
    for (QWidget* page : m_pageList)
        pages->addWidget(page);
    auto* centred = new QHBoxLayout;
    centred->addStretch(1);
    // A stretch of 480 against 1 on each side gives almost all spare width to the pages until they
    // reach their 480-pixel maximum. After that the side stretches take the rest and keep the
    // pages centred.
    centred->addWidget(m_pages, 480);
    centred->addStretch(1);
    scroll.layout->addLayout(centred);
    // The trailing stretch keeps the pages at the top when they are shorter than the scroll view.
    scroll.layout->addStretch(1);

    connect(m_mode, &SegmentedPicker::picked, this, &DateCalculatorView::showPage);
    // Hides the Difference page before the first show, so only the Add / Subtract page takes room.
    showPage(0);
    connect(m_feedback, &CopyFeedback::copiedChanged, this, &DateCalculatorView::refreshCopyButtons);
    // refresh() sets the result and total colours by hand from the palette, so a palette change
    // has to run it again.
    Style::watchPalette(this, [this] { refresh(); });
    refresh();
}

// Builds a date editor tied to one QDateTime member. The editor opens on that value's day in the
// screen's zone. Each edit puts the new day into the member through withDate and then recomputes
// everything. The pointer always points into this object, so it lives as long as the picker.
QDateEdit* DateCalculatorView::makePicker(QWidget* parent, const QString& captionText, QDateTime* bound)
{
    auto* picker = new QDateEdit(dayOf(*bound, m_zone), parent);
    picker->setCalendarPopup(true);
    prepareDateField(picker, dates::FieldShows::date);
    picker->setMinimumDate(QDate(1, 1, 1));
    picker->setMaximumDate(QDate(9999, 12, 31));
    // Only the exact caption "END DATE" gives "End date"; any other caption is read as "Start
    // date".
    picker->setAccessibleName(captionText == QStringLiteral("END DATE") ? QStringLiteral("End date") : QStringLiteral("Start date"));
    connect(picker, &QDateEdit::dateChanged, this, [this, bound](QDate date) {
        *bound = withDate(*bound, date, m_zone);
        refresh();
    });
    return picker;
}

PlainTextButton* DateCalculatorView::makeCopyButton(QWidget* parent)
{
    auto* button = new PlainTextButton(QStringLiteral("Copy Result"), QStringLiteral("doc.on.doc"), parent);
    button->setFont(Style::font(12, QFont::Medium));
    return button;
}

QWidget* DateCalculatorView::buildAddSubtract(QWidget* parent)
{
    auto* page = new QWidget(parent);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(20);

    auto* start = new QVBoxLayout;
    start->setSpacing(6);
    start->addWidget(caption(QStringLiteral("START DATE"), page));
    // This page moves m_startDate. The Difference page has its own m_diffStart, so the two modes
    // keep separate start dates.
    m_startPicker = makePicker(page, QStringLiteral("START DATE"), &m_startDate);
    start->addWidget(m_startPicker, 0, Qt::AlignLeft);
    column->addLayout(start);

    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    m_operation = new SegmentedPicker({QStringLiteral("Add"), QStringLiteral("Subtract")}, 160, page);
    m_operation->setSelectedIndex(0);
    row->addWidget(m_operation);
    // The amount text goes to movedDate unparsed. When that yields no date, refresh() greys the
    // result and hides its copy button.
    m_amount = new QLineEdit(QStringLiteral("7"), page);
    m_amount->setPlaceholderText(QStringLiteral("Amount"));
    m_amount->setAccessibleName(QStringLiteral("Amount"));
    m_amount->setFont(Style::monospaceFont(14));
    m_amount->setFixedWidth(80);
    row->addWidget(m_amount);
    m_unit = new QComboBox(page);
    // The items are the units' display texts. refresh() maps the current text back through
    // dateUnitFromText and falls back to days if that fails.
    for (const DateUnit unit : {DateUnit::days, DateUnit::weeks, DateUnit::months, DateUnit::years})
        m_unit->addItem(dateUnitText(unit));
    m_unit->setFixedWidth(100);
    m_unit->setAccessibleName(QStringLiteral("Unit"));
    row->addWidget(m_unit);
    row->addStretch(1);
    column->addLayout(row);

    auto* result = new QVBoxLayout;
    result->setSpacing(8);
    result->addWidget(caption(QStringLiteral("RESULT"), page), 0, Qt::AlignHCenter);
    auto* panel = new Panel(14, page);
    panel->column()->setContentsMargins(12, 20, 12, 20);
    m_result = new QLabel(panel);
    m_result->setFont(Style::font(20, QFont::DemiBold));
    m_result->setAlignment(Qt::AlignCenter);
    // Plain text format stops any result string from being interpreted as rich text.
    m_result->setTextFormat(Qt::PlainText);
    m_result->setWordWrap(true);
    panel->column()->addWidget(m_result);
    result->addWidget(panel);
    m_copyResult = makeCopyButton(page);
    result->addWidget(m_copyResult, 0, Qt::AlignHCenter);
    column->addLayout(result);
    column->addStretch(1);

    connect(m_operation, &SegmentedPicker::picked, this, &DateCalculatorView::refresh);
    connect(m_amount, &QLineEdit::textChanged, this, &DateCalculatorView::refresh);
    connect(m_unit, &QComboBox::currentIndexChanged, this, &DateCalculatorView::refresh);
    // Copies whatever the result label shows at the moment of the click.
    connect(m_copyResult, &QPushButton::clicked, this, [this] { m_feedback->copyAndNotify(m_result->text()); });
    return page;
}

QWidget* DateCalculatorView::buildDifference(QWidget* parent)
{
    auto* page = new QWidget(parent);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    auto* dates = new QHBoxLayout;
    dates->setSpacing(16);
    auto* from = new QVBoxLayout;
    from->setSpacing(6);
    from->addWidget(caption(QStringLiteral("START DATE"), page));
    m_diffStartPicker = makePicker(page, QStringLiteral("START DATE"), &m_diffStart);
    from->addWidget(m_diffStartPicker);
    from->addStretch(1);
    dates->addLayout(from, 1);
    auto* arrow = new SymbolLabel(QStringLiteral("arrow.right"), 16, TextTone::tertiary, page);
    auto* arrowColumn = new QVBoxLayout;
    arrowColumn->addSpacing(28);
    arrowColumn->addWidget(arrow);
    arrowColumn->addStretch(1);
    dates->addLayout(arrowColumn);
    auto* to = new QVBoxLayout;
    to->setSpacing(6);
    to->addWidget(caption(QStringLiteral("END DATE"), page));
    m_diffEndPicker = makePicker(page, QStringLiteral("END DATE"), &m_diffEnd);
    to->addWidget(m_diffEndPicker);
    to->addStretch(1);
    dates->addLayout(to, 1);
    column->addLayout(dates);

    auto* totalCard = new Panel(14, page);
    totalCard->column()->setContentsMargins(12, 14, 12, 14);
    totalCard->column()->setSpacing(6);
    m_total = new RollingNumber(totalCard);
    m_total->setFont(Style::font(52, QFont::Bold));
    m_total->setAlignment(Qt::AlignCenter);
    totalCard->column()->addWidget(m_total);
    auto* days = new ToneLabel(QStringLiteral("days"), Style::font(16), TextTone::secondary, totalCard);
    days->setAlignment(Qt::AlignCenter);
    totalCard->column()->addWidget(days);
    column->addWidget(totalCard);

    m_breakdown = new QWidget(page);
    auto* breakdown = new QVBoxLayout(m_breakdown);
    breakdown->setContentsMargins(0, 0, 0, 0);
    breakdown->setSpacing(12);
    auto* rowsCard = new Panel(14, m_breakdown);
    // The order is fixed: refresh() writes the exact, weeks, months and years values into
    // m_rows[0] through m_rows[3] by position. Reordering these labels needs the same change
    // there.
    for (const QString& label : {QStringLiteral("Exact"), QStringLiteral("Weeks"), QStringLiteral("Months"), QStringLiteral("Years")}) {
        // A divider goes before every row except the first.
        if (!m_rows.isEmpty())
            rowsCard->column()->addWidget(insetDivider(rowsCard, 16));
        m_rows << new DiffRow(label, rowsCard);
        rowsCard->column()->addWidget(m_rows.last());
    }
    breakdown->addWidget(rowsCard);
    m_copyDifference = makeCopyButton(m_breakdown);
    auto* copyRow = new QHBoxLayout;
    copyRow->addWidget(m_copyDifference);
    copyRow->addStretch(1);
    breakdown->addLayout(copyRow);
    column->addWidget(m_breakdown);
    column->addStretch(1);

    // The copied text is rebuilt from the two dates at click time, not read from the rows.
    connect(m_copyDifference, &QPushButton::clicked, this,
            [this] { m_feedback->copyAndNotify(differenceCopyText(m_diffStart, m_diffEnd, m_zone)); });
    return page;
}

// For example, index 1 hides page 0 and shows page 1. An index outside the list hides every page.
void DateCalculatorView::showPage(int index)
{
    // Only the page shown takes room: the shorter mode is neither stretched to the height of the
    // taller one nor made to scroll for its sake.
    for (qsizetype i = 0; i < m_pageList.size(); ++i)
        m_pageList[i]->setVisible(i == index);
}

// Recomputes both pages on every call, so switching modes needs no refresh of its own.
void DateCalculatorView::refresh()
{
    const Palette& palette = Palette::of(this);
    const auto unit = dateUnitFromText(m_unit->currentText()).value_or(DateUnit::days);
    // Selected index 1 means Subtract; any other index adds.
    const std::optional<QDateTime> moved = movedDate(m_startDate, m_operation->selectedIndex() == 1, m_amount->text(), unit, m_zone);
    const QString resultText = movedDateText(moved, m_zone);
    m_result->setText(resultText);
    setSpokenValue(m_result, QStringLiteral("Result"), resultText);
    QPalette resultColors = m_result->palette();
    resultColors.setColor(QPalette::WindowText, moved ? palette.label : palette.tertiary);
    m_result->setPalette(resultColors);
    // The copy button appears only when there is a moved date to copy.
    m_copyResult->setVisible(moved.has_value());

    const qint64 total = wholeDaysBetween(m_diffStart, m_diffEnd, m_zone);
    m_total->setNumber(QString::number(total));
    setSpokenValue(m_total, QStringLiteral("Total"), QString::number(total) + QStringLiteral(" days"));
    QPalette totalColors = m_total->palette();
    // A zero total shows in the tertiary tone. Any other total, including a negative one, shows in
    // the accent colour.
    totalColors.setColor(QPalette::WindowText, total != 0 ? palette.accent : palette.tertiary);
    m_total->setPalette(totalColors);
    // The breakdown card and its copy button show only for a span of at least one day. Below that
    // they are hidden, but the rows are still filled in.
    m_breakdown->setVisible(total >= 1);
    const double days = static_cast<double>(total);
    m_rows[0]->setValue(breakdownText(m_diffStart, m_diffEnd, m_zone));
    m_rows[1]->setValue(decimalText(days / 7));
    // These are average month and year lengths, and 365.25 / 12 = 30.4375. For example, 61 days
    // gives 61 / 7 ≈ 8.714 weeks, 61 / 30.4375 ≈ 2.004 months and 61 / 365.25 ≈ 0.167 years.
    m_rows[2]->setValue(decimalText(days / 30.4375));
    m_rows[3]->setValue(decimalText(days / 365.25));
    // Reapplies the copy buttons' text, symbol and tone along with everything else, including
    // after a palette change.
    refreshCopyButtons();
}

// While the feedback reports a copy, both buttons read "Copied" with a green checkmark. Otherwise
// they read "Copy Result" with the document symbol. The accessible name always follows the visible
// text.
void DateCalculatorView::refreshCopyButtons()
{
    // One feedback for both buttons: a copy in one mode shows on the other's button too.
    const bool copied = m_feedback->copied();
    for (PlainTextButton* button : {m_copyResult, m_copyDifference}) {
        button->setText(copied ? QStringLiteral("Copied") : QStringLiteral("Copy Result"));
        button->setAccessibleName(button->text());
        button->setSymbol(copied ? QStringLiteral("checkmark") : QStringLiteral("doc.on.doc"));
        button->setTone(copied ? TextTone::green : TextTone::secondary);
    }
}
