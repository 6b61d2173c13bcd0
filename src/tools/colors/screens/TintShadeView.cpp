/*
 * Shows a base colour row above two grids of ten swatch buttons each, one for tints and one for
 * shades. `refresh` asks `tintShadeSwatches` for each kind from the editor's hex text, loads the
 * buttons in order, sets each mark from `CopiedSwatchMark`, and hides buttons that get no swatch.
 * Clicking a button copies its hex text to the clipboard and marks its swatch id. The mark then
 * emits `copiedIdChanged`, which runs `refresh` again to draw the checkmark and "Copied!". Each
 * button paints itself: a rounded fill with a separator border, the checkmark while marked, and an
 * elided caption below.
 */
#include "tools/colors/screens/TintShadeView.h"

#include "platform/Icons.h"
#include "platform/Pasteboard.h"
#include "theme/FocusRing.h"
#include "toolkit/ToolHeader.h"
#include "toolkit/ToolServices.h"
#include "tools/colors/engine/BaseColorEditor.h"
#include "tools/colors/engine/CopiedSwatchMark.h"
#include "tools/colors/engine/QColorBridge.h"
#include "tools/colors/screens/BaseColorRow.h"
#include "tools/colors/screens/ColorScreenParts.h"
#include "tools/colors/screens/ColorSwatch.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// Button geometry: a 44 px swatch, a 4 px gap and a 14 px caption line give a fixed height of 62,
// with the caption starting at y = 48.
constexpr int swatchHeight = 44;
constexpr int captionGap = 4;
constexpr int captionHeight = 14;

}  // namespace

TintShadeSwatchButton::TintShadeSwatchButton(const QString& name, QWidget* parent) : PlainButton(parent), m_name(name)
{
    // Width expands so the five buttons of a grid row share the row; height is fixed to the swatch
    // plus caption.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(swatchHeight + captionGap + captionHeight);
    setMinimumWidth(40);
    FocusRing::setShape(this, 6);
}

void TintShadeSwatchButton::setSwatch(const Swatch& swatch)
{
    // `refresh` runs on every hex change and every mark change, so an unchanged swatch skips the
    // accessible-name rewrite and the repaint.
    if (swatch == m_swatch)
        return;
    m_swatch = swatch;
    describe();
    update();
}

void TintShadeSwatchButton::setMarked(bool marked)
{
    if (marked == m_marked)
        return;
    // Same early return as `setSwatch`: the accessible name and the caption both depend on the
    // mark, so both are refreshed only on a real change.
    m_marked = marked;
    describe();
    update();
}

// While marked, the caption trades the hex text for "Copied!"; the accessible name keeps the hex
// and appends ", Copied!" instead.
QString TintShadeSwatchButton::caption() const { return m_marked ? QStringLiteral("Copied!") : m_swatch.hex; }

QSize TintShadeSwatchButton::sizeHint() const { return {80, swatchHeight + captionGap + captionHeight}; }

void TintShadeSwatchButton::describe()
{
    // Reads for example "Tint 3: " followed by the hex text, plus ", Copied!" while marked;
    // `m_name` comes from the grid's numbering.
    setAccessibleName(m_name + QStringLiteral(": ") + m_swatch.hex + (m_marked ? QStringLiteral(", Copied!") : QString()));
}

void TintShadeSwatchButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Palette& palette = Palette::of(this);
    // The fill covers the full width and the top 44 px; the caption is drawn below it.
    const QRectF swatch(0, 0, width(), swatchHeight);
    painter.setPen(Qt::NoPen);
    painter.setBrush(qColorFromColor(colorFromRGB(m_swatch.color)));
    painter.drawRoundedRect(swatch, 6, 6);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(palette.separator, 1));
    // Insetting by 0.75 with the radius cut from 6 to 5.5 keeps the 1 px border inside the filled
    // rounded shape.
    painter.drawRoundedRect(swatch.adjusted(0.75, 0.75, -0.75, -0.75), 5.5, 5.5);

    if (m_marked) {
        // White with a soft shadow, so it reads on the white tints as on the black shades.
        constexpr int size = 18;
        const qreal dpr = devicePixelRatioF();
        // Centres the 18 px icon on the swatch: for an 80 px wide button, x = 40 − 9 = 31 and y =
        // 22 − 9 = 13.
        const QPoint at(int(swatch.center().x()) - size / 2, int(swatch.center().y()) - size / 2);
        const QPixmap shadow = Icons::pixmap(QStringLiteral("checkmark"), size, QColor(0, 0, 0, 90), Icons::Weight::bold, dpr);
        // Four dark copies, one or two pixels lower and to the sides, build the shadow before the
        // white checkmark is drawn over them.
        for (const QPoint offset : {QPoint(0, 1), QPoint(1, 1), QPoint(-1, 1), QPoint(0, 2)})
            painter.drawPixmap(at + offset, shadow);
        painter.drawPixmap(at, Icons::pixmap(QStringLiteral("checkmark"), size, Qt::white, Icons::Weight::bold, dpr));
    }

    const QFont font = Style::monospaceFont(10);
    painter.setFont(font);
    painter.setPen(palette.secondary);
    const QRect text(0, swatchHeight + captionGap, width(), captionHeight);
    // The caption is elided to the button width, so a long hex text ends in an ellipsis instead of
    // overflowing.
    painter.drawText(text, Qt::AlignCenter, QFontMetrics(font).elidedText(caption(), Qt::ElideRight, width()));
}

TintShadeView::TintShadeView(const ToolContext& context, QWidget* parent) : ToolScreen(context, parent)
{
    header()->titleLabel()->setText(QStringLiteral("Tint & Shade Generator"));
    setAccessibleName(QStringLiteral("Tint & Shade Generator"));

    QVBoxLayout* column = colorui::addColorColumn(this);
    QWidget* content = column->parentWidget();

    m_editor = new BaseColorEditor(this);
    m_baseRow = new BaseColorRow(m_editor, 44, standardGrey, content);
    column->addWidget(m_baseRow);
    m_mark = new CopiedSwatchMark(CopiedSwatchMark::defaultResetMs, this);

    // Builds one titled grid of ten buttons named "Tint 1" to "Tint 10" (or "Shade …"), placed in
    // two rows of five. For example, i = 7 goes to row 1, column 2.
    const auto addGrid = [&](const QString& heading, const QString& name, QList<TintShadeSwatchButton*>& buttons) {
        auto* section = new QVBoxLayout;
        section->setSpacing(8);
        section->addWidget(colorui::sectionCaption(heading, content));
        auto* grid = new QGridLayout;
        grid->setSpacing(8);
        for (int i = 0; i < 10; ++i) {
            auto* button = new TintShadeSwatchButton(name + u' ' + QString::number(i + 1), content);
            grid->addWidget(button, i / 5, i % 5);
            // The swatch is read at click time, so the copy is whatever `refresh` last loaded into
            // this button.
            connect(button, &QAbstractButton::clicked, this, [this, button] {
                const Swatch& swatch = button->swatch();
                ToolServices::of(this).clipboard().setString(swatch.hex);
                // Marking by id, not by button, lets `refresh` decide which button shows the mark
                // through `isMarked`.
                m_mark->markCopied(swatch.id);
            });
            buttons.append(button);
        }
        // Equal stretch keeps the five columns the same width.
        for (int c = 0; c < 5; ++c)
            grid->setColumnStretch(c, 1);
        section->addLayout(grid);
        column->addLayout(section);
    };
    addGrid(QStringLiteral("Tints"), QStringLiteral("Tint"), m_tints);
    addGrid(QStringLiteral("Shades"), QStringLiteral("Shade"), m_shades);
    column->addStretch(1);

    // A new hex text and a change of mark both reload every button. The first `refresh` fills the
    // grids before the screen is shown.
    connect(m_editor, &BaseColorEditor::hexChanged, this, &TintShadeView::refresh);
    connect(m_mark, &CopiedSwatchMark::copiedIdChanged, this, &TintShadeView::refresh);
    refresh();
}

QList<TintShadeSwatchButton*> TintShadeView::swatches(SwatchKind kind) const
{
    QList<TintShadeSwatchButton*> shown;
    // Only visible buttons count, so this returns an empty list when `refresh` has hidden every
    // button of the kind.
    for (TintShadeSwatchButton* button : kind == SwatchKind::tint ? m_tints : m_shades)
        if (!button->isHidden())
            shown.append(button);
    return shown;
}

void TintShadeView::refresh()
{
    for (const SwatchKind kind : {SwatchKind::tint, SwatchKind::shade}) {
        const QList<Swatch> swatches = tintShadeSwatches(kind, m_editor->hex());
        const QList<TintShadeSwatchButton*>& buttons = kind == SwatchKind::tint ? m_tints : m_shades;
        for (qsizetype i = 0; i < buttons.size(); ++i) {
            // Buttons past the end of the returned list are hidden, while still holding their last
            // swatch and mark. For example, an empty list hides all ten.
            const bool shown = i < swatches.size();
            if (shown) {
                buttons[i]->setSwatch(swatches[i]);
                // The mark belongs to the position, so it stays while the colour under it changes.
                buttons[i]->setMarked(m_mark->isMarked(swatches[i].id));
            }
            buttons[i]->setVisible(shown);
        }
    }
}
