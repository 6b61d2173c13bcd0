/*
 * Live conversion between whole numbers and Roman numerals, with every view update funnelled
 * through `refresh()`. The constructor builds a mode picker, an input field with an error line, a
 * result card with a copy button, and a reference table that can be folded away. Typing, clearing
 * and switching mode all end in `refresh()`. It recomputes the result and the error from the mode
 * and the field text, and it also sets every caption and placeholder. That makes `m_mode` plus the
 * field text the only state the view reads back.
 */
#include "tools/math/screens/RomanNumeralView.h"

#include "toolkit/Accessibility.h"
#include "platform/Pasteboard.h"
#include "toolkit/Divider.h"
#include "toolkit/PlainTextButton.h"
#include "toolkit/ScreenLayout.h"
#include "toolkit/SegmentedPicker.h"
#include "tools/math/screens/ShrinkingLabel.h"
#include "toolkit/SymbolLabel.h"
#include "toolkit/ToneLabel.h"
#include "toolkit/ToolServices.h"
#include "tools/math/screens/MathFieldParts.h"
#include "tools/math/screens/MathInputCard.h"
#include "tools/math/screens/MathScreenParts.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace math_screens;

namespace {

// The symbols and their values, then the valid range, in a rounded box.
QWidget* makeReferenceTable(QWidget* parent)
{
    // Builds one row per entry of `romanQuickReference()`, then a divider and the valid-range
    // note.
    auto* table = new MathCard(parent, 8);
    auto* layout = new QVBoxLayout(table);
    layout->setContentsMargins(0, 4, 0, 0);
    layout->setSpacing(0);
    for (const RomanReferenceRow& entry : romanQuickReference()) {
        const QString symbol = QString::fromUtf16(entry.symbol);
        const QString value = QString::fromUtf16(entry.value);
        auto* row = new QWidget(table);
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(16, 5, 16, 5);
        rowLayout->setSpacing(8);
        auto* symbolLabel = new ToneLabel(symbol, Style::monospaceFont(12, QFont::DemiBold), TextTone::accent, row);
        // The fixed symbol width keeps the "=" signs in one column, whatever the length of each
        // symbol.
        symbolLabel->setFixedWidth(80);
        rowLayout->addWidget(symbolLabel);
        rowLayout->addWidget(new ToneLabel(QStringLiteral("="), Style::font(12), TextTone::secondary, row));
        rowLayout->addWidget(new ToneLabel(value, Style::monospaceFont(12), TextTone::label, row));
        rowLayout->addStretch(1);
        // The row is read as one phrase, such as "symbol = value", instead of as three separate
        // labels.
        row->setAccessibleName(symbol + QStringLiteral(" = ") + value);
        Accessibility::readAsOne(row);
        layout->addWidget(row);
    }
    layout->addWidget(new Divider(Divider::Spacing{16, 16, 4, 0}, table));
    auto* range = new ToneLabel(kRomanValidRange, Style::font(11), TextTone::secondary, table);
    range->setContentsMargins(16, 8, 16, 8);
    layout->addWidget(range);
    return table;
}

}  // namespace

RomanNumeralView::RomanNumeralView(const ToolContext& context, QWidget* parent) : ToolScreen(context, parent)
{
    // The clear button goes through `clearInput()`, so it also refocuses the field and refreshes
    // the view.
    m_clear = addClearButton([this] { clearInput(); });

    const CenteredColumn column = addCenteredColumn(this, 480, 24);
    QWidget* content = column.content;

    QStringList titles;
    for (RomanMode mode : allRomanModes)
        titles.append(rawValue(mode));
    // Picker titles follow the order of `allRomanModes`, so a picked index maps straight back to a
    // mode in the lambda below.
    m_modePicker = new SegmentedPicker(titles, 432, content);
    m_modePicker->setAccessibleName(QStringLiteral("Mode"));
    // Index 0 is shown before any pick. `setMode` later re-selects using `int(mode)`, which
    // assumes the enum values match their positions in `allRomanModes`.
    m_modePicker->setSelectedIndex(0);
    connect(m_modePicker, &SegmentedPicker::picked, this, [this](int index) { setMode(allRomanModes[std::size_t(index)]); });
    column.layout->addWidget(m_modePicker, 0, Qt::AlignHCenter);

    // The input.
    auto* inputPart = new QVBoxLayout;
    inputPart->setSpacing(6);
    // The caption, placeholder and field name start empty because `refresh()` fills them in for
    // the current mode.
    m_inputCaption = makeCaption(QString(), content);
    inputPart->addWidget(m_inputCaption);
    m_box = makeNamedField(content, Style::monospaceFont(24, QFont::Medium), QString(), QString());
    m_field = m_box->lineEdit();
    inputPart->addWidget(m_box);
    m_error = new ToneLabel(QString(), Style::font(11), TextTone::red, content);
    m_error->setWordWrap(true);
    inputPart->addWidget(m_error);
    column.layout->addLayout(inputPart);

    column.layout->addWidget(new SymbolLabel(QStringLiteral("arrow.down"), 18, TextTone::tertiary, content), 0, Qt::AlignHCenter);

    // The result.
    auto* output = new MathCard(content, 10);
    auto* outputLayout = new QVBoxLayout(output);
    outputLayout->setContentsMargins(16, 16, 16, 12);
    outputLayout->setSpacing(8);
    m_outputCaption = makeCaption(QString(), output);
    outputLayout->addWidget(m_outputCaption, 0, Qt::AlignHCenter);
    // At scale 0.3, a 48-pixel font can shrink to ceil(14.4) = 15 pixels. Across its two lines a
    // long numeral wraps between any two characters.
    m_result = new ShrinkingLabel(Style::font(48, QFont::Bold), TextTone::tertiary, 0.3, output);
    m_result->setMaxLines(2);
    m_result->setAlignment(Qt::AlignCenter);
    outputLayout->addWidget(m_result);
    auto* copyRow = new QHBoxLayout;
    copyRow->addStretch(1);
    m_copy = new PlainTextButton(QStringLiteral("Copy"), QStringLiteral("doc.on.doc"), output);
    m_copy->setTone(TextTone::accent);
    m_copy->setFont(Style::font(12));
    // No copied state is shown: the button reads "Copy" throughout.
    connect(m_copy, &QPushButton::clicked, this, [this] {
        // The result is recomputed from the mode and the text, so the "-" placeholder is never
        // copied. Nothing is copied when there is no result.
        if (const std::optional<QString> result = romanResult(m_mode, m_field->text()))
            ToolServices::of(this).clipboard().setString(*result);
    });
    copyRow->addWidget(m_copy);
    outputLayout->addLayout(copyRow);
    column.layout->addWidget(output);

    // The quick reference, collapsed on every opening.
    auto* referencePart = new QVBoxLayout;
    referencePart->setSpacing(8);
    m_referenceToggle = new PlainTextButton(QStringLiteral("Quick Reference"), QString(), content);
    m_referenceToggle->setFont(Style::font(12, QFont::Medium));
    // Passing `isHidden()` flips the table: a hidden table is expanded, and a visible one is
    // collapsed.
    connect(m_referenceToggle, &QPushButton::clicked, this, [this] { setReferenceExpanded(m_reference->isHidden()); });
    referencePart->addWidget(m_referenceToggle, 0, Qt::AlignLeft);
    m_reference = makeReferenceTable(content);
    referencePart->addWidget(m_reference);
    column.layout->addLayout(referencePart);
    // The parts keep their spacing at the top; what is left of the height stays below them.
    column.layout->addStretch(1);
    // The table is collapsed only after it is in the layout, so the chevron and description start
    // out consistent with it.
    setReferenceExpanded(false);

    Accessibility::describeFieldBy(m_field, m_error);
    // Every edit, including a programmatic `clear()`, redraws through `refresh()`.
    connect(m_field, &QLineEdit::textChanged, this, &RomanNumeralView::refresh);
    focusWhenFirstShown(this, m_field);
    // This first call fills in the captions and placeholder that were built empty above.
    refresh();
}

void RomanNumeralView::setMode(RomanMode mode)
{
    // The picker is re-synced even when the mode is unchanged. The early return only skips
    // clearing the input.
    m_modePicker->setSelectedIndex(int(mode));
    if (mode == m_mode)
        return;
    m_mode = mode;
    // A change of direction starts over rather than converting what was typed.
    clearInput();
}

void RomanNumeralView::clearInput()
{
    m_field->clear();
    m_field->setFocus(Qt::OtherFocusReason);
    // This call updates the captions for a new mode even when the field was already empty before
    // the clear.
    refresh();
}

void RomanNumeralView::refresh()
{
    const QString text = m_field->text();
    // The result and the error are computed independently from the same text, so an input can lack
    // a result without showing an error.
    const std::optional<QString> result = romanResult(m_mode, text);
    const bool hasError = romanHasError(m_mode, text);

    m_inputCaption->setText(inputCaption(m_mode));
    m_field->setPlaceholderText(inputPlaceholder(m_mode));
    m_field->setAccessibleName(spokenCaption(inputCaption(m_mode)));
    m_box->setInvalid(hasError);
    m_error->setText(hasError ? romanErrorText(m_mode, text) : QString());
    m_error->setVisible(hasError);
    // The error label is announced on each refresh, whether its text is empty or not.
    Accessibility::announce(m_error);
    m_outputCaption->setText(outputCaption(m_mode));

    // Without a result the label shows "-" in the tertiary tone, and the copy button is hidden.
    m_result->setText(result.value_or(QStringLiteral("-")));
    m_result->setTone(result ? TextTone::accent : TextTone::tertiary);
    exposeValue(m_result, spokenCaption(outputCaption(m_mode)), result.value_or(QStringLiteral("-")));
    m_copy->setVisible(result.has_value());
    // Spaces alone count: the test is on the text as typed.
    m_clear->setActive(!text.isEmpty());
}

void RomanNumeralView::setReferenceExpanded(bool expanded)
{
    m_reference->setVisible(expanded);
    // The chevron points down when the table is open and right when it is closed. The accessible
    // description states the same.
    m_referenceToggle->setSymbol(expanded ? QStringLiteral("chevron.down") : QStringLiteral("chevron.right"));
    m_referenceToggle->setAccessibleDescription(expanded ? QStringLiteral("Expanded") : QStringLiteral("Collapsed"));
}
