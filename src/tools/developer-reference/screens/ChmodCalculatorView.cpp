/*
 * Builds a Unix permission calculator whose one source of truth is m_mode. Octal text, symbolic
 * text, nine class boxes and three special-bit boxes all feed it, and all of them are redrawn from
 * it. Each box maps by index to a ChmodMode flag through flagsOf, so the order of m_boxes must
 * match that table. Box toggles, octal parses, symbolic parses and presets all end in
 * modeChangedByBox, which rewrites the octal field and calls refreshDisplay. The equality check in
 * setMode stops the loop where the octal rewrite parses back into the mode it came from. The start
 * state is applied before any signal is connected.
 */
#include "tools/developer-reference/screens/ChmodCalculatorView.h"

#include "theme/FocusRing.h"
#include "toolkit/Divider.h"
#include "toolkit/ToneLabel.h"
#include "tools/developer-reference/screens/ReferenceParts.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// Row order and the first word of each box's name, as in "Owner Read".
constexpr const char16_t* kClasses[] = {u"Owner", u"Group", u"Others"};
constexpr const char16_t* kRights[] = {u"Read", u"Write", u"Execute"};

// Every card on this screen gets the palette's control fill. Only the inset and spacing vary
// between sections.
ReferenceCard* makeCard(QWidget* parent, int inset, int spacing)
{
    return new ReferenceCard([](const Palette& p) { return p.control; }, nullptr, 10, inset, spacing, parent);
}

// The name serves as both the accessible name and the tool tip, and checkBox() later looks boxes
// up by this accessible name.
QCheckBox* makeBox(const QString& name, QWidget* parent)
{
    auto* box = new QCheckBox(parent);
    box->setAccessibleName(name);
    box->setToolTip(name);
    return box;
}

// The index must be 0 to 11, in m_boxes order: owner r/w/x are 0–2, group 3–5, others 6–8, then
// setuid 9, setgid 10 and sticky 11.
bool* flagsOf(ChmodMode& mode, int index)
{
    // The table is rebuilt on each call and points into the given mode, so the returned pointer
    // lives only as long as that mode.
    bool* flags[] = {&mode.ownerRead, &mode.ownerWrite, &mode.ownerExec, &mode.groupRead, &mode.groupWrite, &mode.groupExec,
                     &mode.otherRead, &mode.otherWrite, &mode.otherExec, &mode.setuid,     &mode.setgid,     &mode.sticky};
    return flags[index];
}

}  // namespace

// The 80px label cell matches the 80px spacing at the start of the header row, so each box sits
// under its Read, Write or Execute heading. Each box has stretch 1.
PermissionRow::PermissionRow(const QString& label, QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(0);
    auto* cell = new QWidget(this);
    cell->setFixedWidth(80);
    auto* cellRow = new QHBoxLayout(cell);
    cellRow->setContentsMargins(0, 0, 0, 0);
    cellRow->setSpacing(6);
    cellRow->addWidget(new ToneLabel(label, 13, QFont::Medium, TextTone::label, cell));
    m_digit = new ToneLabel(QString(), Style::monospaceFont(11), TextTone::secondary, cell);
    cellRow->addWidget(m_digit);
    cellRow->addStretch(1);
    row->addWidget(cell);
    for (int i = 0; i < 3; ++i) {
        // Gives names such as "Owner Write" or "Others Execute".
        m_boxes[i] = makeBox(label + u' ' + QString::fromUtf16(kRights[i]), this);
        row->addWidget(m_boxes[i], 1, Qt::AlignCenter);
    }
    setAccessibleName(label);
}

// Digit 5 on the Group row shows "(5)" and is read out as "Group digit: 5".
void PermissionRow::setDigit(int digit)
{
    m_digit->setText(u'(' + QString::number(digit) + u')');
    m_digit->setAccessibleName(accessibleName() + QStringLiteral(" digit: ") + QString::number(digit));
}

// The box is named by the label alone, for example "Set UID", and the detail becomes its
// accessible description.
SpecialBitRow::SpecialBitRow(const QString& label, const QString& detail, QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 10, 16, 10);
    row->setSpacing(0);
    auto* texts = new QWidget(this);
    texts->setFixedWidth(200);
    auto* column = new QVBoxLayout(texts);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(new ToneLabel(label, 13, QFont::Medium, TextTone::label, texts));
    column->addWidget(new ToneLabel(detail, 10, QFont::Normal, TextTone::secondary, texts));
    row->addWidget(texts);
    row->addStretch(1);
    m_box = makeBox(label, this);
    m_box->setAccessibleDescription(detail);
    row->addWidget(m_box);
}

// The label is kept so each setValue can hand it to showValue together with the value label.
DescriptionRow::DescriptionRow(const QString& label, QWidget* parent) : QWidget(parent), m_label(label)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 8, 16, 8);
    auto* caption = new ToneLabel(label, 12, QFont::Normal, TextTone::secondary, this);
    caption->setFixedWidth(60);
    row->addWidget(caption);
    m_value = new ToneLabel(QString(), 12, QFont::Normal, TextTone::label, this);
    row->addWidget(m_value);
    row->addStretch(1);
}

void DescriptionRow::setValue(const QString& value) { showValue(m_value, m_label, value); }

PresetButton::PresetButton(const ChmodPreset& preset, QWidget* parent) : PlainButton(parent), m_preset(preset)
{
    setAccessibleName(preset.octal + u' ' + preset.description);
    setAccessibleDescription(preset.symbolic);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    FocusRing::setShape(this, 8);
}

// Width is the widest of the three lines plus 12px on each side. Height is the three line heights
// plus 8 for the two 4px gaps between lines, plus 20 for the 10px top and bottom margins that
// paintEvent uses.
QSize PresetButton::sizeHint() const
{
    const QFontMetrics big(Style::monospaceFont(16, QFont::Bold));
    const QFontMetrics small(Style::monospaceFont(10));
    const QFontMetrics plain(Style::font(10));
    const int width = std::max({big.horizontalAdvance(m_preset.octal), small.horizontalAdvance(m_preset.symbolic),
                                plain.horizontalAdvance(m_preset.description)});
    return {width + 24, big.height() + small.height() + plain.height() + 8 + 20};
}

void PresetButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Palette& palette = Palette::of(this);
    painter.setPen(QPen(palette.separator, 1));
    painter.setBrush(palette.control);
    // The half-pixel inset puts the 1px border on pixel centres, so it is not clipped at the
    // widget's edge.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    // Lines are drawn top-down from y=10. Each one moves y on by its height plus 4, and each is
    // elided to the width minus 24.
    int y = 10;
    auto line = [&](const QFont& font, const QColor& color, const QString& text) {
        painter.setFont(font);
        painter.setPen(color);
        const QFontMetrics metrics(font);
        painter.drawText(QRect(12, y, width() - 24, metrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(text, Qt::ElideRight, width() - 24));
        y += metrics.height() + 4;
    };
    line(Style::monospaceFont(16, QFont::Bold), palette.label, m_preset.octal);
    line(Style::monospaceFont(10), palette.secondary, m_preset.symbolic);
    line(Style::font(10), palette.secondary, m_preset.description);
}

ChmodCalculatorView::ChmodCalculatorView(const ToolContext& context, QWidget* parent) : ToolScreen(context, parent)
{
    // Every section is added to this centred scrolling column, and the widgets are parented to the
    // column's host.
    QVBoxLayout* column = addCentredScrollingColumn(body(), bodyLayout(), QWIDGETSIZE_MAX, 20, 20);
    QWidget* host = column->parentWidget();

    // Display
    ReferenceCard* display = makeCard(host, 20, 0);
    auto* displayRow = new QHBoxLayout;
    displayRow->setSpacing(24);
    // Each half has stretch 1, so the octal and symbolic values share the width equally on either
    // side of the divider. The values can be selected with the mouse for copying.
    auto addHalf = [&](QLabel*& value, const QFont& font, const QString& caption) {
        auto* half = new QVBoxLayout;
        half->setSpacing(6);
        value = new ToneLabel(QString(), font, TextTone::label, display);
        value->setAlignment(Qt::AlignCenter);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        half->addWidget(value);
        auto* label = new ToneLabel(caption, 11, QFont::Normal, TextTone::secondary, display);
        label->setAlignment(Qt::AlignCenter);
        half->addWidget(label);
        displayRow->addLayout(half, 1);
    };
    addHalf(m_octalDisplay, Style::monospaceFont(52, QFont::Bold), QStringLiteral("Octal"));
    auto* split = new Divider(Qt::Vertical, display);
    split->setFixedHeight(60);
    displayRow->addWidget(split, 0, Qt::AlignVCenter);
    addHalf(m_symbolicDisplay, Style::monospaceFont(32, QFont::DemiBold), QStringLiteral("Symbolic"));
    display->column()->addLayout(displayRow);
    column->addWidget(display);

    // Inputs
    auto* inputs = new QHBoxLayout;
    inputs->setSpacing(16);
    // Returns the field so the caller can keep it. The caption also becomes the field's accessible
    // name.
    auto addInput = [&](const QString& caption, const QString& placeholder) {
        auto* input = new QVBoxLayout;
        input->setSpacing(6);
        input->addWidget(new ToneLabel(caption, 11, QFont::Medium, TextTone::secondary, host));
        QLineEdit* field = makeMonospaceField(placeholder, 14, host);
        field->setAccessibleName(caption);
        input->addWidget(field);
        inputs->addLayout(input, 1);
        return field;
    };
    m_octalInput = addInput(QStringLiteral("Octal Input"), QStringLiteral("e.g. 755 or 1777"));
    m_symbolicInput = addInput(QStringLiteral("Symbolic Input"), QStringLiteral("e.g. rwxr-xr-x"));
    column->addLayout(inputs);

    // Permissions
    ReferenceCard* permissions = makeCard(host, 0, 0);
    auto* headerRow = new QHBoxLayout;
    headerRow->setContentsMargins(16, 10, 16, 10);
    headerRow->setSpacing(0);
    // Matches the 80px label cell in each PermissionRow, so the headings line up with the box
    // columns.
    headerRow->addSpacing(80);
    for (const char16_t* right : kRights) {
        auto* label = new ToneLabel(QString::fromUtf16(right), 12, QFont::DemiBold, TextTone::secondary, permissions);
        label->setAlignment(Qt::AlignCenter);
        headerRow->addWidget(label, 1);
    }
    permissions->column()->addLayout(headerRow);
    // Appends read, write and exec for each class in turn, which gives indices 0–8 of the flagsOf
    // table.
    for (const char16_t* name : kClasses) {
        permissions->column()->addWidget(insetDivider(permissions, 16));
        auto* row = new PermissionRow(QString::fromUtf16(name), permissions);
        permissions->column()->addWidget(row);
        m_rows.append(row);
        m_boxes << row->read() << row->write() << row->exec();
    }
    column->addWidget(permissions);

    // Special bits
    ReferenceCard* special = makeCard(host, 0, 0);
    auto* specialHeader = new QHBoxLayout;
    specialHeader->setContentsMargins(16, 10, 16, 10);
    specialHeader->setSpacing(0);
    auto* specialTitle = new ToneLabel(QStringLiteral("Special"), 12, QFont::DemiBold, TextTone::secondary, special);
    specialTitle->setFixedWidth(80);
    specialHeader->addWidget(specialTitle);
    m_specialDigit = new ToneLabel(QString(), Style::monospaceFont(11), TextTone::secondary, special);
    specialHeader->addWidget(m_specialDigit);
    specialHeader->addStretch(1);
    special->column()->addLayout(specialHeader);
    const std::pair<const char16_t*, const char16_t*> bits[] = {
        {u"Set UID", u"Executes as file owner"}, {u"Set GID", u"Executes as group owner"}, {u"Sticky", u"Only owner can delete"}};
    // The three special boxes are appended after the nine class boxes, as indices 9, 10 and 11.
    for (const auto& [label, detail] : bits) {
        special->column()->addWidget(insetDivider(special, 16));
        auto* row = new SpecialBitRow(QString::fromUtf16(label), QString::fromUtf16(detail), special);
        special->column()->addWidget(row);
        m_boxes << row->box();
    }
    column->addWidget(special);

    // Summary
    auto* summary = new QVBoxLayout;
    summary->setSpacing(8);
    summary->addWidget(new ToneLabel(QStringLiteral("Summary"), 12, QFont::DemiBold, TextTone::secondary, host));
    ReferenceCard* summaryCard = makeCard(host, 0, 1);
    for (const char16_t* name : {u"Owner", u"Group", u"Others", u"Special"}) {
        QWidget* divider = nullptr;
        // Dividers go only between rows, so Owner, the first row, has none above it.
        if (!m_summary.isEmpty()) {
            divider = insetDivider(summaryCard, 16);
            summaryCard->column()->addWidget(divider);
        }
        auto* row = new DescriptionRow(QString::fromUtf16(name), summaryCard);
        summaryCard->column()->addWidget(row);
        m_summary.append(row);
        // The name is a pointer, so it is compared by content through u16string_view. The Special
        // row and its divider are kept together so refreshDisplay can hide both.
        if (name == std::u16string_view(u"Special"))
            m_specialSummary << divider << row;
    }
    summary->addWidget(summaryCard);
    column->addLayout(summary);

    // Presets
    auto* presets = new QVBoxLayout;
    presets->setSpacing(8);
    presets->addWidget(new ToneLabel(QStringLiteral("Common Presets"), 12, QFont::DemiBold, TextTone::secondary, host));
    auto* presetRow = new QHBoxLayout;
    presetRow->setSpacing(10);
    for (const ChmodPreset& preset : chmodPresets()) {
        auto* button = new PresetButton(preset, host);
        presetRow->addWidget(button, 1);
        m_presets.append(button);
        // The preset is captured by value, so each button applies its own preset.
        connect(button, &QAbstractButton::clicked, this, [this, preset] { applyPreset(preset); });
    }
    presets->addLayout(presetRow);
    column->addLayout(presets);
    column->addStretch(1);

    // The start state is in place before any watcher is connected, so none runs for it.
    m_octalInput->setText(QStringLiteral("755"));
    // The boxes are set straight from m_mode. Their toggled signals fire here, but no handler is
    // connected yet.
    for (int i = 0; i < m_boxes.size(); ++i)
        m_boxes[i]->setChecked(*flagsOf(m_mode, i));
    refreshDisplay();

    for (int i = 0; i < m_boxes.size(); ++i) {
        // A toggle writes only its own flag through the shared index table, then rewrites the
        // octal text and refreshes everything.
        connect(m_boxes[i], &QCheckBox::toggled, this, [this, i](bool on) {
            *flagsOf(m_mode, i) = on;
            modeChangedByBox();
        });
    }
    connect(m_octalInput, &QLineEdit::textChanged, this, [this](const QString& text) {
        // Octal text that does not parse is ignored, so the mode and boxes keep their last valid
        // state while the user types.
        if (const std::optional<ChmodMode> parsed = parseOctalPermissions(text))
            setMode(*parsed);
    });
    // The tool's own rewrite of this field parses to the mode it already has and changes nothing.
    connect(m_symbolicInput, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (const std::optional<ChmodMode> parsed = parseSymbolicPermissions(text))
            setMode(*parsed);
    });
    // A partial symbolic edit changes nothing; leaving the field shows the mode again.
    connect(m_symbolicInput, &QLineEdit::editingFinished, this, [this] { refreshDisplay(); });
}

// A linear search by accessible name, such as "Group Read" or "Sticky". It returns nullptr when no
// box has the name.
QCheckBox* ChmodCalculatorView::checkBox(const QString& name) const
{
    for (QCheckBox* box : m_boxes) {
        if (box->accessibleName() == name)
            return box;
    }
    return nullptr;
}

void ChmodCalculatorView::setMode(const ChmodMode& mode)
{
    // This early return ends the round trip: modeChangedByBox sets the octal text, textChanged
    // parses it back to this same mode, and setMode is called again and stops here.
    if (mode == m_mode)
        return;
    m_mode = mode;
    for (int i = 0; i < m_boxes.size(); ++i) {
        // Blocking signals keeps each box's toggled handler from running. Otherwise every changed
        // box would rewrite its flag and the octal text again.
        const QSignalBlocker blocker(m_boxes[i]);
        m_boxes[i]->setChecked(*flagsOf(m_mode, i));
    }
    // One rewrite stands for the one each changed box would make: they all write the same text. The
    // parse it sets off finds the mode unchanged and stops there.
    modeChangedByBox();
}

void ChmodCalculatorView::modeChangedByBox()
{
    // Whatever started the change, the octal field ends up holding m_mode's own octal string.
    m_octalInput->setText(m_mode.octalString());
    refreshDisplay();
}

void ChmodCalculatorView::applyPreset(const ChmodPreset& preset)
{
    // The mode is set first, so boxes and displays follow the preset. The preset's own text then
    // replaces the octal string that setMode wrote, and its parse finds the mode unchanged. If the
    // text does not parse, only the field changes.
    const QString text = presetText(preset);
    if (const std::optional<ChmodMode> parsed = parseOctalPermissions(text))
        setMode(*parsed);
    m_octalInput->setText(text);
}

void ChmodCalculatorView::refreshDisplay()
{
    showValue(m_octalDisplay, QStringLiteral("Octal"), m_mode.octalString());
    showValue(m_symbolicDisplay, QStringLiteral("Symbolic"), m_mode.symbolicPermissions());
    // The symbolic field is rewritten unless the user is typing in it and the text does not yet
    // parse to the current mode. This keeps a half-typed value in place until editing finishes.
    if (!m_symbolicInput->hasFocus() || parseSymbolicPermissions(m_symbolicInput->text()) == m_mode)
        m_symbolicInput->setText(m_mode.symbolicPermissions());
    // m_rows is in Owner, Group, Others order, as built from kClasses.
    m_rows[0]->setDigit(m_mode.ownerDigit());
    m_rows[1]->setDigit(m_mode.groupDigit());
    m_rows[2]->setDigit(m_mode.othersDigit());
    const int specialDigit = m_mode.specialDigit();
    // A zero special digit hides the header digit. For example, 755 shows nothing, while 1777
    // shows "(1)".
    m_specialDigit->setVisible(specialDigit != 0);
    showValue(m_specialDigit, QStringLiteral("Special digit"), u'(' + QString::number(specialDigit) + u')');
    m_summary[0]->setValue(m_mode.ownerDescription());
    m_summary[1]->setValue(m_mode.groupDescription());
    m_summary[2]->setValue(m_mode.othersDescription());
    m_summary[3]->setValue(m_mode.specialDescription());
    for (QWidget* widget : m_specialSummary)
        widget->setVisible(specialDigit != 0);
}
