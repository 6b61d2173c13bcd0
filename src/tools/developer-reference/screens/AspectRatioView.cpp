/*
 * Builds a two-mode aspect-ratio calculator. One page turns a width and height into a reduced
 * ratio and its decimal; the other turns a ratio and one known side into the other side. Both
 * pages sit in a stacked widget whose page index equals the mode index. Every field edit runs
 * refresh, which recomputes both pages through the aspect:: functions whichever page is shown. The
 * common-ratio pills fill the ratio fields and switch to the second page; m_mode and
 * m_knownDimension are the only state besides the widgets.
 */
#include "tools/developer-reference/screens/AspectRatioView.h"

#include "toolkit/InlineCopyButton.h"
#include "toolkit/SegmentedPicker.h"
#include "toolkit/SymbolLabel.h"
#include "toolkit/ToneLabel.h"
#include "toolkit/ToolHeader.h"
#include "tools/developer-reference/screens/FlowLayout.h"
#include "tools/developer-reference/screens/PillButton.h"
#include "tools/developer-reference/screens/ReferenceParts.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

ReferenceCard* makeInputCard(QWidget* parent)
{
    // Each mode's page takes its fill from the palette's window colour and its second colour from
    // the separator.
    return new ReferenceCard([](const Palette& p) { return p.window; }, [](const Palette& p) { return p.separator; }, 10,
                             16, 16, parent);
}

ReferenceCard* makeResultBox(QWidget* parent)
{
    // Result box tinted with the accent faded by 0.08 and given no second colour; refresh hides it
    // whenever there is no result.
    return new ReferenceCard([](const Palette& p) { return Palette::faded(p.accent, 0.08); }, nullptr, 8, 16, 4, parent);
}

// A caption over a field.
QLineEdit* addLabelledField(QHBoxLayout* row, const QString& caption, const QString& placeholder, int width, QWidget* parent)
{
    auto* column = new QVBoxLayout;
    column->setSpacing(4);
    column->addWidget(new ToneLabel(caption, 11, QFont::Normal, TextTone::secondary, parent));
    QLineEdit* field = makeMonospaceField(placeholder, 14, parent);
    field->setAccessibleName(caption);
    if (width > 0)
        field->setFixedWidth(width);
    column->addWidget(field);
    // A width above 0 fixes the field and gives it no stretch. A width of 0 gives stretch 1, so
    // Width and Height split their row evenly while the 70-pixel ratio fields keep their size.
    row->addLayout(column, width > 0 ? 0 : 1);
    return field;
}

QWidget* addSeparatorSign(QHBoxLayout* row, const QString& sign, QWidget* parent)
{
    auto* label = new ToneLabel(sign, Style::font(20, QFont::Light), TextTone::secondary, parent);
    // The 18-pixel top margin lowers the sign past the caption line so it sits beside the fields.
    label->setContentsMargins(0, 18, 0, 0);
    row->addWidget(label);
    return label;
}

}  // namespace

AspectRatioView::AspectRatioView(const ToolContext& context, QWidget* parent) : ToolScreen(context, parent)
{
    setMinimumSize(560, 440);
    header()->setTrailingWidget(new SymbolLabel(QStringLiteral("aspectratio"), 14, TextTone::secondary, header()));
    QVBoxLayout* column = addCentredScrollingColumn(body(), bodyLayout(), 480, 24, 20);
    QWidget* host = column->parentWidget();

    m_modePicker = new SegmentedPicker({QStringLiteral("Dim → Ratio"), QStringLiteral("Ratio → Dim")}, 240, host);
    // Both width limits are reopened, so the column's layout, not the picker's own sizing, decides
    // how wide it is.
    m_modePicker->setMinimumWidth(0);
    m_modePicker->setMaximumWidth(QWIDGETSIZE_MAX);
    m_modePicker->setAccessibleName(QStringLiteral("Mode"));
    m_modePicker->setSelectedIndex(0);
    column->addWidget(m_modePicker);

    m_cards = new QStackedWidget(host);
    // Each card takes its own height, not the taller one's.
    m_cards->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    column->addWidget(m_cards);

    // Dim → Ratio
    ReferenceCard* dimensions = makeInputCard(m_cards);
    // This page is added first, at stack index 0. setMode uses one index for both picker and
    // stack, so the page order must match the mode picker's order.
    dimensions->column()->addWidget(makeHeading(QStringLiteral("Enter dimensions"), dimensions));
    auto* sizeRow = new QHBoxLayout;
    sizeRow->setSpacing(12);
    m_width = addLabelledField(sizeRow, QStringLiteral("Width"), QStringLiteral("1920"), 0, dimensions);
    addSeparatorSign(sizeRow, QStringLiteral("×"), dimensions);
    m_height = addLabelledField(sizeRow, QStringLiteral("Height"), QStringLiteral("1080"), 0, dimensions);
    dimensions->column()->addLayout(sizeRow);
    m_ratioBox = makeResultBox(dimensions);
    {
        auto* row = new QHBoxLayout;
        auto* texts = new QVBoxLayout;
        texts->setSpacing(4);
        texts->addWidget(new ToneLabel(QStringLiteral("Simplified Ratio"), 11, QFont::Normal, TextTone::secondary, m_ratioBox));
        m_ratio = new ToneLabel(QString(), Style::monospaceFont(32, QFont::Bold), TextTone::label, m_ratioBox);
        // Selectable, so the ratio can be copied by mouse as well as with the copy button.
        m_ratio->setTextInteractionFlags(Qt::TextSelectableByMouse);
        texts->addWidget(m_ratio);
        m_decimal = new ToneLabel(QString(), Style::monospaceFont(12), TextTone::secondary, m_ratioBox);
        texts->addWidget(m_decimal);
        row->addLayout(texts);
        row->addStretch(1);
        m_ratioCopy = new InlineCopyButton(QStringLiteral("Simplified Ratio"), m_ratioBox);
        row->addWidget(m_ratioCopy);
        m_ratioBox->column()->addLayout(row);
    }
    dimensions->column()->addWidget(m_ratioBox);
    m_ratioHint = new ToneLabel(QStringLiteral("Enter valid width and height values"), 13, QFont::Normal, TextTone::secondary,
                                dimensions);
    m_ratioHint->setContentsMargins(0, 4, 0, 0);
    dimensions->column()->addWidget(m_ratioHint);
    m_cards->addWidget(dimensions);

    // Ratio → Dim
    ReferenceCard* ratio = makeInputCard(m_cards);
    ratio->column()->addWidget(makeHeading(QStringLiteral("Enter ratio and one dimension"), ratio));
    auto* ratioRow = new QHBoxLayout;
    ratioRow->setSpacing(8);
    m_ratioW = addLabelledField(ratioRow, QStringLiteral("Ratio W"), QStringLiteral("16"), 70, ratio);
    addSeparatorSign(ratioRow, QStringLiteral(":"), ratio);
    m_ratioH = addLabelledField(ratioRow, QStringLiteral("Ratio H"), QStringLiteral("9"), 70, ratio);
    ratioRow->addStretch(1);
    ratio->column()->addLayout(ratioRow);
    auto* knownRow = new QHBoxLayout;
    knownRow->setSpacing(12);
    m_knownPicker = new SegmentedPicker({QStringLiteral("Width"), QStringLiteral("Height")}, 160, ratio);
    m_knownPicker->setAccessibleName(QStringLiteral("Known"));
    m_knownPicker->setSelectedIndex(0);
    knownRow->addWidget(m_knownPicker);
    m_known = makeMonospaceField(QStringLiteral("Enter value"), 14, ratio);
    knownRow->addWidget(m_known, 1);
    ratio->column()->addLayout(knownRow);
    m_dimensionBox = makeResultBox(ratio);
    {
        auto* row = new QHBoxLayout;
        auto* texts = new QVBoxLayout;
        texts->setSpacing(4);
        m_dimensionCaption = new ToneLabel(QString(), 11, QFont::Normal, TextTone::secondary, m_dimensionBox);
        texts->addWidget(m_dimensionCaption);
        m_dimension = new ToneLabel(QString(), Style::monospaceFont(32, QFont::Bold), TextTone::label, m_dimensionBox);
        m_dimension->setTextInteractionFlags(Qt::TextSelectableByMouse);
        texts->addWidget(m_dimension);
        texts->addWidget(new ToneLabel(QStringLiteral("px"), 12, QFont::Normal, TextTone::secondary, m_dimensionBox));
        row->addLayout(texts);
        row->addStretch(1);
        // Built without a subject; refresh gives it the current caption.
        m_dimensionCopy = new InlineCopyButton(QString(), m_dimensionBox);
        row->addWidget(m_dimensionCopy);
        m_dimensionBox->column()->addLayout(row);
    }
    ratio->column()->addWidget(m_dimensionBox);
    m_dimensionHint = new ToneLabel(QStringLiteral("Enter valid ratio and dimension values"), 13, QFont::Normal,
                                    TextTone::secondary, ratio);
    m_dimensionHint->setContentsMargins(0, 4, 0, 0);
    ratio->column()->addWidget(m_dimensionHint);
    m_cards->addWidget(ratio);

    // Common ratios
    auto* common = new QVBoxLayout;
    common->setSpacing(10);
    common->addWidget(makeHeading(QStringLiteral("Common Ratios"), host));
    auto* pills = new QWidget(host);
    auto* flow = new FlowLayout(pills, 8);
    // The lambda captures its pair by value, so each pill keeps its own ratio after the loop ends.
    for (const auto& entry : aspect::commonRatios()) {
        auto* pill = new PillButton(entry.first + u':' + entry.second, pills);
        flow->addWidget(pill);
        m_pills.append(pill);
        connect(pill, &QAbstractButton::clicked, this, [this, entry] { applyCommonRatio(entry); });
    }
    common->addWidget(pills);
    column->addLayout(common);
    column->addStretch(1);

    // These are set before the textChanged connections below, so they trigger no refresh of their
    // own; the final setMode runs it.
    m_ratioW->setText(QStringLiteral("16"));
    m_ratioH->setText(QStringLiteral("9"));
    for (QLineEdit* field : {m_width, m_height, m_ratioW, m_ratioH, m_known})
        connect(field, &QLineEdit::textChanged, this, [this] { refresh(); });
    // Enter in Width moves focus to Height; with m_height as the context, the connection ends if
    // that field is destroyed.
    connect(m_width, &QLineEdit::returnPressed, m_height, [this] { m_height->setFocus(Qt::OtherFocusReason); });
    connect(m_modePicker, &SegmentedPicker::picked, this, [this](int index) { setMode(Mode(index)); });
    connect(m_knownPicker, &SegmentedPicker::picked, this, [this](int index) {
        // Index 0 is Width, matching the picker's labels, and the result caption flips with it.
        m_knownDimension = index == 0 ? aspect::KnownDimension::width : aspect::KnownDimension::height;
        refresh();
    });
    // Applies the starting mode, which also sizes the stack and runs the first refresh.
    setMode(m_mode);
}

void AspectRatioView::setMode(Mode mode)
{
    m_mode = mode;
    m_modePicker->setSelectedIndex(int(mode));
    m_cards->setCurrentIndex(int(mode));
    // Pages other than the current one get an Ignored vertical policy, so the stack's height
    // follows only the shown page. For example, switching to Ratio → Dim sets the dimensions page
    // to Ignored.
    for (int i = 0; i < m_cards->count(); ++i)
        m_cards->widget(i)->setSizePolicy(QSizePolicy::Preferred, i == int(mode) ? QSizePolicy::Preferred : QSizePolicy::Ignored);
    // Recomputes the stack's size at once from the new policies.
    m_cards->adjustSize();
    refresh();
}

void AspectRatioView::applyCommonRatio(const std::pair<QString, QString>& ratio)
{
    // Each setText fires textChanged, so refresh runs for both fields before any mode change.
    m_ratioW->setText(ratio.first);
    m_ratioH->setText(ratio.second);
    // Skipped when already in this mode, since setMode would only repeat the refresh.
    if (m_mode != Mode::ratioToDimension)
        setMode(Mode::ratioToDimension);
}

void AspectRatioView::refresh()
{
    const QString simplified = aspect::simplifiedRatio(m_width->text(), m_height->text());
    // The aspect functions return "-" when there is no result; that text hides the box and empties
    // the copy value.
    const bool hasRatio = simplified != u"-";
    m_ratioBox->setVisible(hasRatio);
    // The hint shows only once either field has text, so a blank page shows neither box nor hint.
    m_ratioHint->setVisible(!hasRatio && (!m_width->text().isEmpty() || !m_height->text().isEmpty()));
    showValue(m_ratio, QStringLiteral("Simplified Ratio"), simplified);
    const QString decimal = aspect::decimalRatio(m_width->text(), m_height->text());
    m_decimal->setVisible(!decimal.isEmpty());
    // If decimalRatio returned "1.78", the label would read "≈ 1.78 : 1"; an empty result hides
    // the label instead.
    showValue(m_decimal, QStringLiteral("Decimal"), QStringLiteral("≈ ") + decimal + QStringLiteral(" : 1"));
    m_ratioCopy->setValue(hasRatio ? simplified : QString());

    // Both pages are recomputed on every refresh, whichever one is shown.
    const QString dimension = aspect::calculatedDimension(m_ratioW->text(), m_ratioH->text(), m_knownDimension, m_known->text());
    const bool hasDimension = dimension != u"-";
    m_dimensionBox->setVisible(hasDimension);
    // Unlike the ratio hint, this one depends only on the known-value field, not on the ratio
    // fields.
    m_dimensionHint->setVisible(!hasDimension && !m_known->text().isEmpty());
    // Knowing the width yields "Calculated Height" and knowing the height yields "Calculated
    // Width"; the caption also becomes the copy button's subject.
    const QString caption = QStringLiteral("Calculated ") +
                            (m_knownDimension == aspect::KnownDimension::width ? QStringLiteral("Height") : QStringLiteral("Width"));
    m_dimensionCaption->setText(caption);
    m_dimensionCopy->setSubject(caption);
    showValue(m_dimension, caption, dimension);
    m_dimensionCopy->setValue(hasDimension ? dimension : QString());
}

// Both accessors return the result boxes, which are visible exactly when their page has a result.
QWidget* AspectRatioView::ratioResult() const { return m_ratioBox; }
QWidget* AspectRatioView::dimensionResult() const { return m_dimensionBox; }
