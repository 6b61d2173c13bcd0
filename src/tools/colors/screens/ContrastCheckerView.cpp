/*
 * Builds the contrast checker: foreground and background inputs, a preview band of sample text,
 * the contrast ratio, and a table of four WCAG levels with pass or fail marks. Each input is a
 * swatch, a hex field and a colour well bound to its own BaseColorEditor. A hexChanged signal from
 * either editor reruns refresh. refresh parses both hex texts for display, using fallback colours
 * when a text cannot be parsed. The ratio is computed separately from the raw texts, and each
 * level's passes test decides which of two stacked symbols is visible.
 */
#include "tools/colors/screens/ContrastCheckerView.h"

#include "toolkit/ColorWell.h"
#include "toolkit/Divider.h"
#include "toolkit/RoundedFieldBox.h"
#include "toolkit/SymbolLabel.h"
#include "tools/colors/engine/BaseColorEditor.h"
#include "tools/colors/engine/ContrastChecker.h"
#include "tools/colors/engine/QColorBridge.h"
#include "tools/colors/screens/BaseColorRow.h"
#include "tools/colors/screens/ColorScreenParts.h"
#include "tools/colors/screens/ColorSwatch.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

// Sample text in the foreground colour on the background colour.
class ContrastPreview : public QLabel {
public:
    // Only the height is fixed; the width comes from the column layout.
    explicit ContrastPreview(QWidget* parent) : QLabel(parent) { setFixedHeight(100); }

    void setColors(Rgb foreground, Rgb background)
    {
        m_foreground = qColorFromColor(colorFromRGB(foreground));
        m_background = qColorFromColor(colorFromRGB(background));
        // The name changes with both colours, so readers hear which text colour is on which
        // background.
        setAccessibleName(QStringLiteral("Preview: ") + formatHexColor(foreground) + QStringLiteral(" text on ")
                          + formatHexColor(background));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The half-pixel inset keeps the 1 px edge inside the widget.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        // One drawRoundedRect call both fills with the background colour and edges with the
        // separator pen.
        painter.setBrush(m_background);
        painter.setPen(QPen(Palette::of(this).separator, 1));
        painter.drawRoundedRect(box, 10, 10);

        // The sizes the two WCAG text classes are named after, drawn a little smaller to fit the band.
        const QFont normal = Style::font(14);
        const QFont large = Style::font(20, QFont::Bold);
        const QFontMetrics normalMetrics(normal);
        const QFontMetrics largeMetrics(large);
        const int gap = 8;
        const int total = normalMetrics.height() + gap + largeMetrics.height();
        // Centres both lines as one block; for example, line heights of 17 and 24 give total 49,
        // so y starts at (100 - 49) / 2 = 25 and the second line at 25 + 17 + 8 = 50.
        int y = (height() - total) / 2;
        painter.setPen(m_foreground);
        painter.setFont(normal);
        // Each line spans the full width and is centred horizontally in its own band.
        painter.drawText(QRect(0, y, width(), normalMetrics.height()), Qt::AlignCenter,
                         QStringLiteral("Sample Text - Normal (16px)"));
        y += normalMetrics.height() + gap;
        painter.setFont(large);
        painter.drawText(QRect(0, y, width(), largeMetrics.height()), Qt::AlignCenter,
                         QStringLiteral("Sample Text - Large (24px)"));
    }

private:
    QColor m_foreground = Qt::black;
    QColor m_background = Qt::white;
};

ContrastCheckerView::ContrastCheckerView(const ToolContext& context, QWidget* parent) : ToolScreen(context, parent)
{
    QVBoxLayout* column = colorui::addColorColumn(this);
    QWidget* content = column->parentWidget();

    // The editors must exist before makeInput, which binds each field and well to input.editor.
    m_foreground.editor = makeForegroundEditor(this);
    m_background.editor = makeBackgroundEditor(this);
    auto* inputs = new QHBoxLayout;
    inputs->setSpacing(20);
    inputs->addWidget(makeInput(QStringLiteral("Foreground"), m_foreground, content), 1);
    inputs->addWidget(makeInput(QStringLiteral("Background"), m_background, content), 1);
    column->addLayout(inputs);

    m_preview = new ContrastPreview(content);
    column->addWidget(m_preview);

    auto* ratio = new QVBoxLayout;
    ratio->setSpacing(4);
    ratio->addWidget(colorui::sectionCaption(QStringLiteral("Contrast Ratio"), content), 0, Qt::AlignHCenter);
    m_ratio = new ToneLabel(QString(), Style::font(36, QFont::Bold), TextTone::label, content);
    m_ratio->setTextInteractionFlags(Qt::TextSelectableByMouse);
    ratio->addWidget(m_ratio, 0, Qt::AlignHCenter);
    column->addLayout(ratio);

    column->addWidget(makeLevels(content));
    column->addStretch(1);

    // Both editors drive the same refresh, so a change to either colour recomputes the preview,
    // the ratio and every level.
    for (const ColorInput* input : {&m_foreground, &m_background})
        connect(input->editor, &BaseColorEditor::hexChanged, this, &ContrastCheckerView::refresh);
    refresh();
}

QWidget* ContrastCheckerView::preview() const { return m_preview; }

// Fills the swatch, field and well of the given ColorInput in place; the caption also names the
// swatch, the field and the well.
QWidget* ContrastCheckerView::makeInput(const QString& caption, ColorInput& input, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(colorui::sectionCaption(caption, box));
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    // A 32 × 32 px square swatch with a radius of 6.
    input.swatch = new ColorSwatch(32, box, 32, 6);
    input.swatch->setCaption(caption);
    row->addWidget(input.swatch);
    input.field = colorui::makeHexField(caption, box);
    row->addWidget(input.field, 1);
    input.well = new ColorWell(caption, box);
    input.well->setToolTip(QStringLiteral("Pick a color"));
    row->addWidget(input.well);
    layout->addLayout(row);
    colorui::bindHexEditor(input.field, input.well, input.editor);
    return box;
}

QWidget* ContrastCheckerView::makeLevels(QWidget* parent)
{
    // Layout inside the box: a header, a full-width divider, then four level rows with inset
    // dividers between them.
    auto* box = new RoundedFieldBox(parent);
    box->setCornerRadius(10);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(16, 10, 16, 10);
    header->addWidget(colorui::sectionCaption(QStringLiteral("WCAG Level"), box), 1);
    auto* result = colorui::sectionCaption(QStringLiteral("Result"), box);
    // The 60 px width matches the mark column below, so "Result" sits above the symbols.
    result->setFixedWidth(60);
    result->setAlignment(Qt::AlignCenter);
    header->addWidget(result);
    layout->addLayout(header);
    layout->addWidget(new Divider(Qt::Horizontal, box));

    for (int i = 0; i < 4; ++i) {
        // Dividers go only between rows, not above the first one.
        if (i > 0)
            layout->addWidget(insetDivider(box, 16));
        // wcagLevels must hold at least four entries; the same index is used again in refresh.
        const WcagLevel& level = wcagLevels[i];
        auto* row = new QHBoxLayout;
        row->setContentsMargins(16, 10, 16, 10);
        auto* text = new QVBoxLayout;
        text->setSpacing(2);
        text->addWidget(new ToneLabel(QString::fromUtf16(level.label), Style::font(13), TextTone::label, box));
        text->addWidget(new ToneLabel(QStringLiteral("Minimum ") + QString::fromUtf16(level.minimumText), Style::font(11),
                                      TextTone::secondary, box));
        row->addLayout(text, 1);
        // The container holds both symbols, and refresh shows one of them at a time; the
        // container's accessible name carries the result.
        auto* mark = new QLabel(box);
        mark->setFixedWidth(60);
        auto* markLayout = new QHBoxLayout(mark);
        markLayout->setContentsMargins(0, 0, 0, 0);
        m_passSymbols[i] = new SymbolLabel(QStringLiteral("checkmark.circle.fill"), 18, TextTone::green, mark);
        m_failSymbols[i] = new SymbolLabel(QStringLiteral("xmark.circle.fill"), 18, TextTone::red, mark);
        m_passSymbols[i]->setAccessibleName(QStringLiteral("Pass"));
        m_failSymbols[i]->setAccessibleName(QStringLiteral("Fail"));
        markLayout->addWidget(m_passSymbols[i], 0, Qt::AlignCenter);
        markLayout->addWidget(m_failSymbols[i], 0, Qt::AlignCenter);
        row->addWidget(mark);
        m_marks[i] = mark;
        layout->addLayout(row);
    }
    return box;
}

void ContrastCheckerView::refresh()
{
    const QString& fgHex = m_foreground.editor->hex();
    const QString& bgHex = m_background.editor->hex();
    // Swatches and preview fall back to black text on white; the ratio counts an unreadable colour as
    // black on either side.
    const Rgb fg = parseHexColor(fgHex).value_or(foregroundFallback);
    const Rgb bg = parseHexColor(bgHex).value_or(backgroundFallback);
    m_foreground.swatch->setFill(fg);
    m_background.swatch->setFill(bg);
    m_preview->setColors(fg, bg);

    // The pass tests below use this unrounded ratio, so the rounding in ratioText never changes a
    // result.
    const double ratio = contrastRatio(fgHex, bgHex);
    const QString ratioText = contrastRatioText(ratio);
    m_ratio->setText(ratioText);
    colorui::describeValue(m_ratio, QStringLiteral("Contrast Ratio"), ratioText);
    for (int i = 0; i < 4; ++i) {
        const WcagLevel& level = wcagLevels[i];
        m_passes[i] = level.passes(ratio);
        m_passSymbols[i]->setVisible(m_passes[i]);
        m_failSymbols[i]->setVisible(!m_passes[i]);
        // The name reads as the level label, then "(minimum " with the level's minimum text and
        // ")", then ": Pass" or ": Fail".
        colorui::describeValue(m_marks[i], QString::fromUtf16(level.label) + QStringLiteral(" (minimum ")
                                      + QString::fromUtf16(level.minimumText) + u')',
                      m_passes[i] ? QStringLiteral("Pass") : QStringLiteral("Fail"));
    }
}
