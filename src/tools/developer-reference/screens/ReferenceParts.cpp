/*
 * Shared building blocks for the reference screens: cards and badges that paint themselves from
 * the theme, plus factory helpers that create headings, monospaced fields and a centred scrolling
 * column. Colours are passed as ThemeColor callables, so each paint reads the current Palette, and
 * the helpers keep screen-reader names in step with the text shown.
 */
#include "tools/developer-reference/screens/ReferenceParts.h"

#include "theme/ProgramStyle.h"
#include "toolkit/ToneLabel.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

QColor systemGray(const Palette& palette)
{
    // The dark palette gets the lighter of the two greys.
    return palette.isDark ? QColor(152, 152, 157) : QColor(142, 142, 147);
}

ReferenceCard::ReferenceCard(ThemeColor fill, ThemeColor edge, qreal radius, int inset, int spacing, QWidget* parent)
    : QWidget(parent), m_fill(std::move(fill)), m_edge(std::move(edge)), m_radius(radius)
{
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(inset, inset, inset, inset);
    m_column->setSpacing(spacing);
}

void ReferenceCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Palette& palette = Palette::of(this);
    // Pulling the rectangle in by half a pixel puts the 1 px edge on pixel centres, so it is drawn
    // whole instead of half clipped at the widget's bounds.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // An empty edge ThemeColor means no outline and an empty fill leaves the card transparent;
    // both are resolved on every paint, so a theme switch shows at once.
    painter.setPen(m_edge ? QPen(m_edge(palette), 1) : Qt::NoPen);
    painter.setBrush(m_fill ? m_fill(palette) : Qt::transparent);
    painter.drawRoundedRect(box, m_radius, m_radius);
}

BadgeLabel::BadgeLabel(const QString& text, const QFont& font, ThemeColor textColor, ThemeColor fill, int padX, int padY,
                       qreal radius, QWidget* parent)
    : QWidget(parent), m_text(text), m_textColor(std::move(textColor)), m_fill(std::move(fill)), m_padX(padX), m_padY(padY),
      m_radius(radius)
{
    setFont(font);
    setAccessibleName(text);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize BadgeLabel::sizeHint() const
{
    const QFontMetrics metrics(font());
    // Text width plus padding on both sides: a 30 px text with padX 6, in a font 14 px high with
    // padY 2, gives 42 by 18.
    return {metrics.horizontalAdvance(m_text) + 2 * m_padX, metrics.height() + 2 * m_padY};
}

void BadgeLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Palette& palette = Palette::of(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_fill(palette));
    painter.drawRoundedRect(QRectF(rect()), m_radius, m_radius);
    painter.setPen(m_textColor(palette));
    painter.drawText(rect(), Qt::AlignCenter, m_text);
}

ToneLabel* makeHeading(const QString& text, QWidget* parent)
{
    // Only the shown text is upper-cased; the accessible name keeps the caller's casing.
    auto* heading = new ToneLabel(text.toUpper(), 12, QFont::DemiBold, TextTone::secondary, parent);
    heading->setAccessibleName(text);
    return heading;
}

QVBoxLayout* addCentredScrollingColumn(QWidget* parent, QVBoxLayout* parentLayout, int maxWidth, int inset, int spacing)
{
    auto* area = new QScrollArea(parent);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ProgramStyle::overlayVerticalScrollBar(area);
    auto* content = new QWidget(area);
    // Neither the content nor the viewport paints a background, so the screen's own background
    // shows behind the column.
    content->setAutoFillBackground(false);
    area->viewport()->setAutoFillBackground(false);
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(inset, inset, inset, inset);
    row->addStretch(1);
    auto* columnWidget = new QWidget(content);
    columnWidget->setMaximumWidth(maxWidth);
    columnWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The column's weight of 1000 against the two side stretches of 1 gives it nearly all the
    // width until maxWidth caps it; the stretches then split what is left equally, which keeps it
    // centred.
    row->addWidget(columnWidget, 1000);
    row->addStretch(1);
    auto* column = new QVBoxLayout(columnWidget);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    area->setWidget(content);
    parentLayout->addWidget(area, 1);
    return column;
}

QLineEdit* makeMonospaceField(const QString& placeholder, int pixelSize, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setPlaceholderText(placeholder);
    field->setFont(Style::monospaceFont(pixelSize));
    field->setAccessibleName(placeholder);
    return field;
}

void showValue(QLabel* label, const QString& caption, const QString& value)
{
    label->setText(value);
    label->setAccessibleName(caption + QStringLiteral(": ") + value);
}
