/*
 * A unit conversion screen in which the view forwards user edits to `UnitConverterModel` and
 * redraws only from the model's signals. A pill click leads to `selectCategory`, then
 * `categoryIndexChanged`, then `categoryChanged`. That rebuilds both pickers and continues into
 * `unitsChanged` and then `refreshResult`. Picker choices and typed text reach the model the same
 * way. They return through `fromIndexChanged`, `toIndexChanged` and `inputTextChanged`. Signal
 * blockers stop the view's own writes to the pickers from echoing back into the model.
 */
#include "tools/math/screens/UnitConverterView.h"

#include "platform/Pasteboard.h"
#include "toolkit/CategoryPill.h"
#include "toolkit/Divider.h"
#include "toolkit/PlainTextButton.h"
#include "toolkit/ScreenLayout.h"
#include "tools/math/screens/ShrinkingLabel.h"
#include "toolkit/SymbolButton.h"
#include "toolkit/ToneLabel.h"
#include "toolkit/ToolHeader.h"
#include "toolkit/ToolServices.h"
#include "tools/math/engine/UnitConverterModel.h"
#include "tools/math/screens/MathFieldParts.h"
#include "tools/math/screens/MathInputCard.h"
#include "tools/math/screens/MathScreenParts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace math_screens;

namespace {

// The field and the result use this one size, so the typed number and the converted number match.
constexpr int kValuePixelSize = 22;
constexpr int kPickerMaxWidth = 200;
constexpr CategoryPill::Metrics kPillMetrics{12, 5, 0.08, 0.12};

// A caption above a unit picker and the box beside it; returns the picker.
QComboBox* addUnitPart(QVBoxLayout* column, const QString& caption, const QString& label, QWidget* box)
{
    // Caption and picker are created on the box's parent, so `box` must already have a parent
    // widget.
    QWidget* parent = box->parentWidget();
    auto* part = new QVBoxLayout;
    part->setSpacing(6);
    part->addWidget(makeCaption(caption, parent));
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    auto* picker = new QComboBox(parent);
    picker->setAccessibleName(label);
    picker->setToolTip(label);
    picker->setMaximumWidth(kPickerMaxWidth);
    picker->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    picker->setFont(Style::font(13));
    row->addWidget(picker);
    // The box takes all spare width, leaving the picker its content width, up to
    // `kPickerMaxWidth`.
    row->addWidget(box, 1);
    part->addLayout(row);
    column->addLayout(part);
    return picker;
}

}  // namespace

UnitConverterView::UnitConverterView(const ToolContext& context, QWidget* parent) : ToolScreen(context, parent)
{
    // The model is a child of the view, so it is destroyed along with it.
    m_model = new UnitConverterModel(this);
    m_clear = addClearButton([this] {
        // This clears the model's input, not the field. The field is rewritten from the model in
        // the `inputTextChanged` handler.
        m_model->clearInput();
        m_field->setFocus(Qt::OtherFocusReason);
    });

    // The categories, in a row that scrolls sideways without bars.
    auto* pillRow = new QWidget;
    auto* pills = new QHBoxLayout(pillRow);
    pills->setContentsMargins(20, 10, 20, 10);
    pills->setSpacing(6);
    const auto& categories = unitCategories();
    for (std::size_t i = 0; i < categories.size(); ++i) {
        auto* pill = new CategoryPill(categories[i].name, kPillMetrics, pillRow);
        pill->setSymbol(categories[i].icon);
        // `i` is captured by value, so each pill selects its own category index.
        connect(pill, &QAbstractButton::clicked, this, [this, i] { m_model->selectCategory(int(i)); });
        pills->addWidget(pill);
        m_pills.append(pill);
    }
    pills->addStretch(1);
    auto* pillScroll = new QScrollArea(body());
    pillScroll->setWidget(pillRow);
    pillScroll->setWidgetResizable(true);
    pillScroll->setFrameShape(QFrame::NoFrame);
    pillScroll->setFocusPolicy(Qt::NoFocus);  // the pills themselves take the focus
    pillScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pillScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pillScroll->viewport()->setAutoFillBackground(false);
    pillRow->setAutoFillBackground(false);
    // The height is fixed to the row's hint, so the strip never grows vertically.
    pillScroll->setFixedHeight(pillRow->sizeHint().height());
    bodyLayout()->addWidget(pillScroll);
    bodyLayout()->addWidget(new Divider(Qt::Horizontal, body()));

    const CenteredColumn column = addCenteredColumn(this, 560, 20);
    QWidget* content = column.content;
    // The result sits where the typed number sits in the field above it.
    const QMargins boxPadding(14, 10, 14, 10);

    // From: the unit and the typed number.
    MathField* value = makeNamedField(content, Style::font(kValuePixelSize, QFont::Medium), QStringLiteral("Enter value"),
                                      QStringLiteral("Value"));
    m_field = value->lineEdit();
    m_fromPicker = addUnitPart(column.layout, QStringLiteral("FROM"), QStringLiteral("From unit"), value);

    m_swap = new PlainTextButton(QStringLiteral("Swap"), QStringLiteral("arrow.up.arrow.down"), content);
    m_swap->setTone(TextTone::accent);
    connect(m_swap, &QPushButton::clicked, this, [this] { m_model->swapUnits(); });
    column.layout->addWidget(m_swap, 0, Qt::AlignLeft);

    // To: the unit and the result box.
    auto* resultBox = new MathCard(content, 10);
    auto* resultRow = new QHBoxLayout(resultBox);
    resultRow->setContentsMargins(boxPadding);
    resultRow->setSpacing(8);
    // The field's own text sits a few pixels in from its box; the result lines up with it.
    m_result = new ShrinkingLabel(Style::font(kValuePixelSize, QFont::Medium), TextTone::tertiary, 0.5, resultBox);
    m_result->setContentsMargins(2, 0, 0, 0);
    m_result->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    resultRow->addWidget(m_result, 1);
    m_symbol = new ToneLabel(QString(), Style::font(15), TextTone::secondary, resultBox);
    resultRow->addWidget(m_symbol);
    m_copy = new SymbolButton(QStringLiteral("doc.on.doc"), 13, 22, QStringLiteral("Copy result"), resultBox);
    // A zero result hides the button but keeps its place, so the row does not jump.
    QSizePolicy keepPlace = m_copy->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    m_copy->setSizePolicy(keepPlace);
    connect(m_copy, &QAbstractButton::clicked, this, &UnitConverterView::copyResult);
    resultRow->addWidget(m_copy);
    // The result box takes the field's height, so the FROM and TO rows line up.
    resultBox->setFixedHeight(value->sizeHint().height());
    m_toPicker = addUnitPart(column.layout, QStringLiteral("TO"), QStringLiteral("To unit"), resultBox);

    m_formula = new ToneLabel(QString(), Style::monospaceFont(12), TextTone::secondary, content);
    m_formula->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column.layout->addWidget(m_formula);
    // The parts keep their spacing at the top; what is left of the height stays below them.
    column.layout->addStretch(1);

    // The view only forwards user changes here. It updates its own pickers when the model signals
    // back.
    connect(m_fromPicker, &QComboBox::currentIndexChanged, this, [this](int index) { m_model->setFromIndex(index); });
    connect(m_toPicker, &QComboBox::currentIndexChanged, this, [this](int index) { m_model->setToIndex(index); });
    connect(m_field, &QLineEdit::textChanged, this, [this](const QString& text) { m_model->setInputText(text); });
    connect(m_model, &UnitConverterModel::categoryIndexChanged, this, &UnitConverterView::categoryChanged);
    connect(m_model, &UnitConverterModel::fromIndexChanged, this, &UnitConverterView::unitsChanged);
    connect(m_model, &UnitConverterModel::toIndexChanged, this, &UnitConverterView::unitsChanged);
    connect(m_model, &UnitConverterModel::inputTextChanged, this, [this] {
        // The field is written only when its text differs from the model's, so text the model
        // hands back as typed does not overwrite the field.
        if (m_field->text() != m_model->inputText())
            m_field->setText(m_model->inputText());
        refreshResult();
    });

    focusWhenFirstShown(this, m_field);
    // This fills the pickers and the result for the model's initial state.
    categoryChanged();
}

void UnitConverterView::categoryChanged()
{
    for (int i = 0; i < m_pills.size(); ++i)
        m_pills[i]->setSelected(i == m_model->categoryIndex());
    QStringList items;
    for (const UnitEntry& unit : m_model->category().units)
        items.append(pickerItemText(unit));
    for (QComboBox* picker : {m_fromPicker, m_toPicker}) {
        // Clearing and refilling a picker changes its current index. The blocker keeps those
        // interim indexes from reaching the model.
        const QSignalBlocker blocker(picker);
        picker->clear();
        picker->addItems(items);
    }
    // The rebuilt pickers get their indexes from the model here.
    unitsChanged();
}

void UnitConverterView::unitsChanged()
{
    {
        // Without these blockers, setting the indexes would call `setFromIndex` and `setToIndex`
        // right back.
        const QSignalBlocker fromBlocker(m_fromPicker);
        const QSignalBlocker toBlocker(m_toPicker);
        m_fromPicker->setCurrentIndex(m_model->fromIndex());
        m_toPicker->setCurrentIndex(m_model->toIndex());
    }
    refreshResult();
}

void UnitConverterView::refreshResult()
{
    const UnitConverterModel& model = *m_model;
    const QString result = model.resultText();
    const bool hasValue = model.hasValue();
    m_result->setText(result);
    // With no value, the result keeps the tertiary tone, and the unit symbol and copy button are
    // hidden.
    m_result->setTone(hasValue ? TextTone::label : TextTone::tertiary);
    m_symbol->setText(model.toUnit().symbol);
    m_symbol->setVisible(hasValue);
    m_copy->setVisible(hasValue && model.copyButtonVisible());
    // With a value, screen readers hear the model's copy text rather than the label's possibly
    // shortened text.
    exposeValue(m_result, QStringLiteral("Result"), hasValue ? model.copyText() : result);

    const std::optional<QString> formula = model.formulaLine();
    m_formula->setText(formula.value_or(QString()));
    // The formula line is hidden whenever the model offers no formula.
    m_formula->setVisible(formula.has_value());
    exposeValue(m_formula, QStringLiteral("Formula"), formula.value_or(QString()));
    m_clear->setActive(model.clearEnabled());
}

void UnitConverterView::copyResult()
{
    // No copied state is shown: the icon stays as it is.
    ToolServices::of(this).clipboard().setString(m_model->copyText());
}
