/*
 * Builds the character inspector screen: a mode switch, one input field, either an empty-state
 * panel or a card with the character and nine labelled facts, and a clickable grid of ASCII cells.
 * `refresh` is the one place that derives what is shown from the mode and the field's text,
 * through `currentInfo` and `infoRows`. Typing, `setMode` and the grid buttons all end in it.
 * Switching mode clears the field, while a grid click selects the first mode and fills the field.
 * The grid places its buttons itself, choosing a column count from its width and reporting the
 * height that width needs.
 */
#include "tools/developer-encoders/screens/ASCIIUnicodeView.h"

#include "platform/Icons.h"
#include "theme/FocusRing.h"
#include "theme/Style.h"
#include "toolkit/Divider.h"
#include "toolkit/EmojiText.h"
#include "toolkit/InlineCopyButton.h"
#include "toolkit/PlainButton.h"
#include "toolkit/ScreenLayout.h"
#include "toolkit/SegmentedPicker.h"
#include "toolkit/SymbolLabel.h"
#include "toolkit/ToneLabel.h"
#include "tools/developer-encoders/screens/DeveloperToolsParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

QString placeholderFor(CharInspectorMode mode)
{
    return mode == CharInspectorMode::charToInfo ? QStringLiteral("Enter a character…")
                                                 : QStringLiteral("Enter code (e.g. 65, 0x41, U+0041)…");
}

QString emptyMessageFor(CharInspectorMode mode)
{
    return mode == CharInspectorMode::charToInfo ? QStringLiteral("Type or paste a character above")
                                                 : QStringLiteral("Enter a code point above");
}

// One cell of the ASCII table: the character over its decimal and hexadecimal code.
class AsciiCellButton final : public PlainButton {
public:
    // That is 48 px: a 6 px top margin, the 20 px character line, a 2 px gap, the 14 px code line
    // and a 6 px bottom margin. These are the same rectangles `paintEvent` draws into.
    static constexpr int cellHeight = 6 + 20 + 2 + 14 + 6;

    AsciiCellButton(const AsciiCell& cell, QWidget* parent) : PlainButton(parent), m_cell(cell)
    {
        setText(cell.display);
        setAccessibleName(cell.accessibleName);
        setFixedHeight(cellHeight);
        FocusRing::setShape(this, 6);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const Palette& palette = Palette::of(this);
        const qreal stroke = 0.5;
        painter.setBrush(isDown() ? palette.quaternary : palette.control);
        painter.setPen(QPen(palette.separator, stroke));
        // Insetting by half the stroke keeps the 0.5 px outline inside the widget instead of
        // clipped at its edge.
        painter.drawRoundedRect(QRectF(rect()).adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2), 6, 6);

        painter.setPen(palette.label);
        painter.setFont(Style::monospaceFont(14, QFont::Bold));
        painter.drawText(QRect(0, 6, width(), 20), Qt::AlignCenter, m_cell.display);

        painter.setPen(palette.secondary);
        const QFont small = Style::monospaceFont(10);
        painter.setFont(small);
        const QFontMetrics metrics(small);
        const int gap = 4;
        // The decimal and hex codes are centred together as one group 4 px apart. Drawing them
        // left- and right-aligned in a rectangle exactly their combined width puts the gap between
        // them.
        const int total = metrics.horizontalAdvance(m_cell.decimal) + gap + metrics.horizontalAdvance(m_cell.hex);
        const int left = (width() - total) / 2;
        const QRect codes(left, 6 + 20 + 2, total, 14);
        painter.drawText(codes, Qt::AlignLeft | Qt::AlignVCenter, m_cell.decimal);
        painter.drawText(codes, Qt::AlignRight | Qt::AlignVCenter, m_cell.hex);
    }

private:
    // A reference, so the cell it points to must outlive the button.
    const AsciiCell& m_cell;
};

// The table's cells in as many columns as fit at 60 px or more each, 6 px apart, sharing the width.
class AsciiTableGrid final : public QWidget {
public:
    static constexpr int minimumCellWidth = 60;
    static constexpr int spacing = 6;

    explicit AsciiTableGrid(QWidget* parent) : QWidget(parent)
    {
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        // Height-for-width lets the enclosing layout ask how tall the grid is at the width it
        // grants.
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    QList<AsciiCellButton*> cells;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        // A ceiling division. With 95 cells at width 500 there are 7 columns and 14 rows, so the
        // height is 14 × 48 + 13 × 6 = 750.
        const int rows = int((cells.size() + columnsFor(width) - 1) / columnsFor(width));
        return rows * AsciiCellButton::cellHeight + std::max(0, rows - 1) * spacing;
    }
    QSize sizeHint() const override { return {minimumCellWidth * 8, heightForWidth(minimumCellWidth * 8)}; }
    QSize minimumSizeHint() const override { return {minimumCellWidth, 0}; }

protected:
    void resizeEvent(QResizeEvent*) override
    {
        const int columns = columnsFor(width());
        // The cell width is kept fractional. For example, 500 px and 7 columns give (500 − 36) / 7
        // ≈ 66.29.
        const double cellWidth = double(width() - spacing * (columns - 1)) / columns;
        for (qsizetype i = 0; i < cells.size(); ++i) {
            const int column = int(i % columns);
            const int row = int(i / columns);
            // Both edges are rounded from cumulative positions, so rounding never piles up across
            // a row and the last cell ends at the grid's width. In the 500 px example, the second
            // cell spans 72 to 138.
            const int left = int(column * (cellWidth + spacing));
            const int right = int((column + 1) * (cellWidth + spacing) - spacing);
            cells[i]->setGeometry(left, row * (AsciiCellButton::cellHeight + spacing), right - left,
                                  AsciiCellButton::cellHeight);
        }
    }

private:
    // A row of n columns needs n × 60 + (n − 1) × 6 px; adding one spacing to the width makes that
    // n × 66. So 500 px gives 7, and anything narrower than one cell still gets 1.
    static int columnsFor(int width) { return std::max(1, (width + spacing) / (minimumCellWidth + spacing)); }
};

}  // namespace

// The caption's fixed 100 px lines the values up across all nine rows. The copy button is named by
// the same label.
ASCIIUnicodeView::InfoRow::InfoRow(const QString& label, QWidget* parent) : QWidget(parent), m_label(label)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 8, 16, 8);
    auto* caption = new ToneLabel(label, 12, QFont::Normal, TextTone::secondary, this);
    caption->setFixedWidth(100);
    row->addWidget(caption);
    m_value = new EmojiLabel(this);
    m_value->setTextFormat(Qt::PlainText);
    m_value->setFont(Style::monospaceFont(12));
    m_value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    followTone(m_value, TextTone::label);
    row->addWidget(m_value);
    row->addStretch(1);
    m_copy = new InlineCopyButton(label, this);
    row->addWidget(m_copy);
}

void ASCIIUnicodeView::InfoRow::setValue(const QString& value)
{
    showLabeledValue(m_value, m_label, value);
    // The copy button always carries the same text the row shows.
    m_copy->setValue(value);
}

ASCIIUnicodeView::ASCIIUnicodeView(const ToolContext& context, QWidget* parent) : ToolScreen(context, parent)
{
    const ScrollingColumn scroll = insetScrollingColumn(body(), 20, 20);
    bodyLayout()->addWidget(scroll.area, 1);
    QWidget* content = scroll.content;

    // Index 0 is Char → Info and index 1 is Code → Char; the `picked` handler, `setMode` and the
    // grid click rely on this order.
    m_modeSwitch = makeModeSwitch({QStringLiteral("Char → Info"), QStringLiteral("Code → Char")}, 240, content);
    scroll.layout->addWidget(m_modeSwitch, 0, Qt::AlignLeft);

    // Its placeholder, which also names it, follows the mode.
    const BoxedField field = boxedField({6, 1, QMargins(8, 5, 8, 5), 14}, QString(), content);
    m_field = field.field;
    scroll.layout->addWidget(field.box);

    // No character: a symbol and a hint.
    m_emptyBox = new RoundedPanel(10, [](const Palette& p) { return p.control; }, {}, 0, content);
    m_emptyBox->setMinimumHeight(160);
    auto* emptyLayout = new QVBoxLayout(m_emptyBox);
    emptyLayout->setSpacing(12);
    emptyLayout->addStretch(1);
    emptyLayout->addWidget(new SymbolLabel(Icons::symbolName("character.cursor.ibeam"), 36, TextTone::tertiary, m_emptyBox), 0,
                           Qt::AlignHCenter);
    m_emptyMessage = new ToneLabel(QString(), 13, QFont::Normal, TextTone::tertiary, m_emptyBox);
    emptyLayout->addWidget(m_emptyMessage, 0, Qt::AlignHCenter);
    emptyLayout->addStretch(1);
    scroll.layout->addWidget(m_emptyBox);

    // The character large, then its nine facts.
    m_card = new RoundedPanel(10, [](const Palette& p) { return p.control; }, [](const Palette& p) { return p.separator; },
                              0.5, content);
    auto* cardLayout = new QVBoxLayout(m_card);
    cardLayout->setContentsMargins(0, 0, 0, 0);
    cardLayout->setSpacing(0);
    m_bigCharacter = new EmojiLabel(m_card);
    m_bigCharacter->setTextFormat(Qt::PlainText);
    m_bigCharacter->setFont(Style::font(64));
    m_bigCharacter->setAlignment(Qt::AlignCenter);
    m_bigCharacter->setFixedHeight(100 + 2 * 12);
    followTone(m_bigCharacter, TextTone::label);
    cardLayout->addWidget(m_bigCharacter);
    cardLayout->addWidget(new Divider(Qt::Horizontal, m_card));
    // An empty `CharInfo` is used only for its labels, so all nine rows exist before any input.
    // `m_rows` follows `infoRows`' order, which `refresh` depends on.
    const std::array<InfoRowData, 9> labels = infoRows(CharInfo{});
    for (std::size_t i = 0; i < labels.size(); ++i) {
        if (i > 0)
            cardLayout->addWidget(insetDivider(m_card, 16));
        m_rows[i] = new InfoRow(labels[i].label, m_card);
        cardLayout->addWidget(m_rows[i]);
    }
    scroll.layout->addWidget(m_card);

    // The printable ASCII characters; a click inspects one.
    auto* tableSection = new QVBoxLayout;
    tableSection->setSpacing(10);
    tableSection->addWidget(sectionCaption(QStringLiteral("ASCII TABLE"), 11, TextTone::secondary, content));
    auto* grid = new AsciiTableGrid(content);
    for (const AsciiCell& cell : asciiTable()) {
        auto* button = new AsciiCellButton(cell, grid);
        grid->cells.append(button);
        // `cell` is captured by reference into the table's storage, so that storage must outlive
        // this view.
        connect(button, &QAbstractButton::clicked, this, [this, &cell] {
            // Unlike the mode switch, a click keeps the input: it puts the character there.
            m_mode = Mode::charToInfo;
            m_modeSwitch->setSelectedIndex(0);
            m_field->setText(cell.character);
            // Runs after the mode change, so the placeholder and the facts follow the new mode as
            // well as the new text.
            refresh();
        });
    }
    m_table = grid;
    tableSection->addWidget(grid);
    scroll.layout->addLayout(tableSection);
    scroll.layout->addStretch(1);

    connect(m_modeSwitch, &SegmentedPicker::picked, this,
            [this](int index) { setMode(index == 0 ? Mode::charToInfo : Mode::codeToChar); });
    connect(m_field, &QLineEdit::textChanged, this, [this] { refresh(); });
    // The first refresh sets the placeholder and shows the empty panel before any input.
    refresh();
}

// Cells are indexed by code − 32, so a code from 32 to 126 gives its cell. Any other code gives
// null rather than an out-of-range index.
QAbstractButton* ASCIIUnicodeView::tableCell(int code) const
{
    const auto& cells = static_cast<AsciiTableGrid*>(m_table)->cells;
    return code >= 32 && code <= 126 ? cells.at(code - 32) : nullptr;
}

void ASCIIUnicodeView::showEvent(QShowEvent* event)
{
    ToolScreen::showEvent(event);
    // Focus goes to the field only on the first show; later shows leave focus where it was.
    if (!m_focusedOnce) {
        m_focusedOnce = true;
        m_field->setFocus(Qt::OtherFocusReason);
    }
}

void ASCIIUnicodeView::setMode(Mode mode)
{
    // Picking the segment that is already selected does nothing, so the input is not wiped.
    if (mode == m_mode)
        return;
    m_mode = mode;
    // Keeps the picker in step when the mode is changed from code rather than by a click.
    m_modeSwitch->setSelectedIndex(mode == Mode::charToInfo ? 0 : 1);
    // A character means nothing as a code and a code nothing as a character: start over.
    m_field->clear();
    refresh();
}

void ASCIIUnicodeView::refresh()
{
    const QString placeholder = placeholderFor(m_mode);
    m_field->setPlaceholderText(placeholder);
    m_field->setAccessibleName(placeholder);
    // No info, whether from empty or unreadable input, shows the empty panel and hides the card.
    const std::optional<CharInfo> info = currentInfo(m_mode, m_field->text());
    m_emptyBox->setVisible(!info);
    m_card->setVisible(info.has_value());
    // The message is updated even while the panel is visible, so it always names the current
    // mode's input.
    m_emptyMessage->setText(emptyMessageFor(m_mode));
    if (!info)
        return;
    const std::array<InfoRowData, 9> rows = infoRows(*info);
    // The large character is shown under the first row's label.
    showLabeledValue(m_bigCharacter, rows[0].label, info->character);
    for (std::size_t i = 0; i < rows.size(); ++i)
        m_rows[i]->setValue(rows[i].value);
}
