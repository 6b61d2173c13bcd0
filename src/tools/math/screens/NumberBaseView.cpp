/*
 * Builds the number-base converter screen: a base picker and a monospace field on top, a card of
 * four result rows below, and a range note. Each edit of the field runs refresh, which parses the
 * text in the current base through the engine. It then sets the error line, placeholder and clear
 * button, and hands each row view its new BaseResultRow. Picking another base empties the field
 * before refreshing. Only the row marked active paints a tinted background that follows the card's
 * corners.
 */
#include "tools/math/screens/NumberBaseView.h"

#include "theme/Style.h"
#include "toolkit/Accessibility.h"
#include "toolkit/Divider.h"
#include "toolkit/PlainTextButton.h"
#include "toolkit/RowCopyButton.h"
#include "toolkit/SegmentedPicker.h"
#include "toolkit/ToneLabel.h"
#include "toolkit/WrappingTextView.h"
#include "tools/math/screens/MathInputCard.h"
#include "tools/math/screens/MathScreenParts.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The trailing return covers a value outside the four listed cases, so such a badge falls back to
// blue.
QColor badgeColor(BaseResultRow::BadgeColor color, const Palette& palette)
{
    switch (color) {
    case BaseResultRow::BadgeColor::blue: return palette.blue;
    case BaseResultRow::BadgeColor::orange: return palette.orange;
    case BaseResultRow::BadgeColor::purple: return palette.purple;
    case BaseResultRow::BadgeColor::green: return palette.green;
    }
    return palette.blue;
}

// The three-letter tag of a row in white on a capsule of the base's colour, full strength on the row
// being typed in.
class BaseBadge final : public QWidget {
public:
    explicit BaseBadge(QWidget* parent) : QWidget(parent)
    {
        setFont(Style::monospaceFont(9, QFont::Bold));
        const QFontMetrics metrics(font());
        // The width fits "DEC" plus 10 pixels and the height the font's line plus 4, so every
        // badge has the same size whatever its three letters.
        setFixedSize(metrics.horizontalAdvance(QStringLiteral("DEC")) + 10, metrics.height() + 4);
    }
    void setRow(const BaseResultRow& row)
    {
        m_text = row.badge;
        m_color = row.badgeColor;
        m_active = row.isActive;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Palette::faded(badgeColor(m_color, Palette::of(this)), m_active ? 1.0 : 0.55));
        // Half the height as radius turns the rectangle into a capsule: at a height of 20 both
        // ends are semicircles of radius 10.
        const qreal radius = height() / 2.0;
        painter.drawRoundedRect(QRectF(rect()), radius, radius);
        painter.setPen(Qt::white);
        painter.drawText(rect(), Qt::AlignCenter, m_text);
    }

private:
    QString m_text;
    BaseResultRow::BadgeColor m_color = BaseResultRow::BadgeColor::blue;
    bool m_active = false;
};

}  // namespace

BaseResultRowView::BaseResultRowView(const BaseResultRow& row, QWidget* parent) : QWidget(parent), m_row(row)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(12);
    m_badge = new BaseBadge(this);
    layout->addWidget(m_badge, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(new ToneLabel(row.label, Style::font(10), TextTone::secondary, this));
    // Sixty-four binary digits are wider than the card: the value, selectable like any text, breaks
    // between any two digits onto as many lines as it needs, and the grouped detail wraps between its
    // groups.
    m_value = new WrappingTextView(this);
    m_value->setFont(Style::monospaceFont(15, QFont::Medium));
    texts->addWidget(m_value);
    m_detail = new ToneLabel(QString(), Style::monospaceFont(10), TextTone::secondary, this);
    m_detail->setWordWrap(true);
    m_detail->setTextInteractionFlags(Qt::TextSelectableByMouse);
    texts->addWidget(m_detail);
    layout->addLayout(texts, 1);
    m_copy = new RowCopyButton(row.copyTooltip(), false, this);
    m_copy->setToolTip(row.copyTooltip());
    layout->addWidget(m_copy, 0, Qt::AlignVCenter);
    setRow(row);
}

// Keeps the row for paintEvent and row(). A row without a value is drawn in the tertiary tone,
// read out as "no value", and loses its copy button along with its copy value. The detail is
// shown, and read out after "written out:", only when the row says it shows one.
void BaseResultRowView::setRow(const BaseResultRow& row)
{
    m_row = row;
    static_cast<BaseBadge*>(m_badge)->setRow(row);
    m_value->setText(row.value);
    followTone(m_value, row.hasValue() ? TextTone::label : TextTone::tertiary);
    m_value->setAccessibleName(row.label + QStringLiteral(": ") + (row.hasValue() ? row.value : QStringLiteral("no value")));
    m_detail->setVisible(row.showsDetail());
    m_detail->setText(row.showsDetail() ? *row.detail : QString());
    m_detail->setAccessibleName(row.showsDetail() ? row.label + QStringLiteral(" written out: ") + *row.detail : QString());
    m_copy->setValue(row.hasValue() ? row.value : QString());
    m_copy->setVisible(row.hasValue());
    update();
}

// Inactive rows paint nothing. For the active row, a rectangle rounded by 14 gets its top half
// squared unless the row sits at the top of its parent, and its bottom half squared unless it
// reaches the parent's bottom. For example, a row at y 0 and 60 tall in a parent 240 tall keeps a
// rounded top and a square bottom. A middle row, or a row with no parent, is a plain rectangle.
void BaseResultRowView::paintEvent(QPaintEvent*)
{
    if (!m_row.isActive)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The first and last rows follow the card's rounded corners.
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 14, 14);
    const QWidget* card = parentWidget();
    const qreal half = height() / 2.0;
    const auto squared = [&](const QRectF& part) {
        QPainterPath corner;
        corner.addRect(part);
        shape = shape.united(corner);
    };
    if (!card || y() > 0)
        squared(QRectF(0, 0, width(), half));
    if (!card || y() + height() < card->height())
        squared(QRectF(0, half, width(), height() - half));
    // simplified() merges the united pieces into one outline before the faint accent tint fills
    // it.
    painter.fillPath(shape.simplified(), Palette::faded(Palette::of(this).accent, 0.06));
}

NumberBaseView::NumberBaseView(const ToolContext& context, QWidget* parent) : ToolScreen(context, parent)
{
    // Emptying the field refreshes the screen through textChanged, and the focus goes back to the
    // field.
    m_clear = addClearButton([this] {
        m_field->lineEdit()->setText(QString());
        m_field->lineEdit()->setFocus(Qt::OtherFocusReason);
    });

    const CenteredColumn column = addCenteredColumn(this, 520, 24);
    QWidget* content = column.content;

    auto* input = new QVBoxLayout;
    input->setSpacing(8);
    input->addWidget(makeCaption(QStringLiteral("INPUT BASE"), content));
    QStringList titles;
    // The segments follow the order of allInputBases, and a picked index is mapped back through
    // the same list.
    for (InputBase base : allInputBases)
        titles.append(rawValue(base));
    m_picker = new SegmentedPicker(titles, 240, content);
    m_picker->setMinimumWidth(0);
    m_picker->setMaximumWidth(QWIDGETSIZE_MAX);
    m_picker->setAccessibleName(QStringLiteral("Base"));
    m_picker->setSelectedIndex(0);
    connect(m_picker, &SegmentedPicker::picked, this, [this](int index) { setInputBase(allInputBases[index]); });
    input->addWidget(m_picker);
    m_field = new MathField(Style::monospaceFont(22, QFont::Medium), content);
    m_field->lineEdit()->setAccessibleName(QStringLiteral("Number"));
    input->addWidget(m_field);
    m_error = new ToneLabel(QString(), Style::font(11), TextTone::red, content);
    input->addWidget(m_error);
    Accessibility::describeFieldBy(m_field->lineEdit(), m_error);
    column.layout->addLayout(input);

    auto* card = new MathRowCard(content);
    // Rows start with no value for the starting base. resultRow looks a row up by the base's enum
    // value, so it returns the right row only if the engine lists rows in that enum's order.
    const auto initial = baseResultRows(std::nullopt, m_base);
    for (int i = 0; i < int(initial.size()); ++i) {
        m_rows[i] = new BaseResultRowView(initial[i], card);
        card->addRow(m_rows[i]);
    }
    column.layout->addWidget(card);

    m_rangeNote = new ToneLabel(numberBasesRangeNote(), Style::font(10), TextTone::tertiary, content);
    m_rangeNote->setWordWrap(true);
    column.layout->addWidget(m_rangeNote);
    column.layout->addStretch(1);

    // Connected once every widget exists. The single refresh makes the placeholder, error line and
    // clear button match the empty field from the start.
    connect(m_field->lineEdit(), &QLineEdit::textChanged, this, &NumberBaseView::refresh);
    refresh();
}

void NumberBaseView::showEvent(QShowEvent* event)
{
    ToolScreen::showEvent(event);
    // Only the first show moves the focus; later shows leave it alone.
    if (!m_shown) {
        m_shown = true;
        // After the window has settled its own focus, so the field keeps it.
        QTimer::singleShot(0, this, [this] { m_field->lineEdit()->setFocus(Qt::OtherFocusReason); });
    }
}

void NumberBaseView::setInputBase(InputBase base)
{
    // Picking the segment already selected does nothing, so the typed number stays.
    if (m_base == base)
        return;
    m_base = base;
    // The typed number is not carried over into the new base: the field starts empty.
    m_field->lineEdit()->setText(QString());
    // Called directly because the placeholder, error text and rows depend on the base as well as
    // on the text.
    refresh();
}

// When parseInBase gives no value, the rows show none and the range note hides. The error text
// always follows the base but is visible only when isInvalidInput says so. It is announced on
// every refresh.
void NumberBaseView::refresh()
{
    const QString text = m_field->lineEdit()->text();
    const std::optional<std::int64_t> value = parseInBase(text, m_base);
    const bool invalid = isInvalidInput(text, m_base);
    m_field->lineEdit()->setPlaceholderText(placeholder(m_base));
    m_field->setInvalid(invalid);
    m_error->setText(invalidInputMessage(m_base));
    m_error->setVisible(invalid);
    Accessibility::announce(m_error);
    const auto rows = baseResultRows(value, m_base);
    // The loop is bounded by rows.size() and writes into the four m_rows slots by position, so the
    // engine must give at most four rows.
    for (int i = 0; i < int(rows.size()); ++i)
        m_rows[i]->setRow(rows[i]);
    m_rangeNote->setVisible(value.has_value());
    m_clear->setActive(!text.isEmpty());
}
