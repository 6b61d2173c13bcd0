/*
 * Builds the format converter screen and keeps it in step with two values, m_format and m_quality.
 * The picker and the slider write those values and call refresh(). refresh() derives from them the
 * visibility of the warning and the quality block, the quality text and the button title.
 * imageLoaded() runs after the base screen has stored a decoded file, and fills in the name, the
 * alpha flag, the dimensions and the size on disk. convertImage() copies the source bytes, name,
 * format and quality into a job, which produceAndSave runs as a cancellable task before asking
 * where to save.
 */
#include "tools/images/screens/FormatConverterView.h"

#include "toolkit/ActionButton.h"
#include "toolkit/Divider.h"
#include "toolkit/FileNameRow.h"
#include "toolkit/ScreenLayout.h"
#include "toolkit/SegmentedPicker.h"
#include "toolkit/SymbolLabel.h"
#include "toolkit/ToneLabel.h"
#include "tools/images/screens/ImageScreenParts.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QSlider>
#include <QVBoxLayout>

using namespace imagescreens;

namespace {

// The slider moves in steps of 0.05 from 0.1 to 1: positions 2 to 20.
constexpr double sliderQualityStep = 0.05;

// A caption with its value 4 apart ("Dimensions 1920 x 1080").
QLabel* addFigure(QHBoxLayout* row, const QString& caption, QWidget* parent)
{
    auto* pair = new QHBoxLayout;
    pair->setSpacing(4);
    pair->addWidget(new ToneLabel(caption, Style::font(12), TextTone::secondary, parent));
    auto* value = new ToneLabel(QString(), Style::monospaceFont(12, QFont::Medium), TextTone::label, parent);
    // Until setFigure writes a value, a screen reader hears the caption alone; setFigure then
    // replaces the name with "caption: value".
    value->setAccessibleName(caption);
    pair->addWidget(value);
    row->addLayout(pair);
    return value;
}

// The labels follow the order of allImageFormats(), so picker index i means allImageFormats()[i]
// in the picked handler; reordering one without the other mismatches them.
QStringList formatLabels()
{
    QStringList labels;
    for (images::ImageFormat format : images::allImageFormats())
        labels << images::label(format);
    return labels;
}

}  // namespace

FormatConverterView::FormatConverterView(const ToolContext& context, QWidget* parent)
    : ImageToolScreen(context, images::ImageTool::formatConverter, parent)
{
    const ScrollingColumn scroll = makeScrollingColumn(this, 20);
    QWidget* content = scroll.content;
    QVBoxLayout* column = scroll.layout;
    column->setContentsMargins(20, 16, 20, 20);

    auto* sourceBlock = new QVBoxLayout;
    sourceBlock->setSpacing(12);
    m_fileRow = new FileNameRow(QStringLiteral("doc.fill"), QString::fromUtf8(spec().changeImageTitle), content);
    connect(m_fileRow, &FileNameRow::changeClicked, this, &ImageToolScreen::selectImage);
    sourceBlock->addWidget(m_fileRow);
    auto* figures = new QHBoxLayout;
    figures->setSpacing(16);
    m_dimensions = addFigure(figures, QStringLiteral("Dimensions"), content);
    m_size = addFigure(figures, QStringLiteral("Size"), content);
    figures->addStretch(1);
    sourceBlock->addLayout(figures);
    column->addLayout(sourceBlock);
    column->addWidget(new Divider(Qt::Horizontal, content));

    auto* formatBlock = new QVBoxLayout;
    formatBlock->setSpacing(10);
    formatBlock->addWidget(new ToneLabel(QStringLiteral("Output Format"), Style::font(12), TextTone::secondary, content));
    m_picker = new SegmentedPicker(formatLabels(), 280, content);
    m_picker->setAccessibleName(QStringLiteral("Format"));
    // The enum's numeric value is used as the picker index, which matches only while ImageFormat
    // values follow the order of allImageFormats().
    m_picker->setSelectedIndex(int(m_format));
    formatBlock->addWidget(m_picker, 0, Qt::AlignLeft);
    column->addLayout(formatBlock);

    m_warning = new QWidget(content);
    auto* warningRow = new QHBoxLayout(m_warning);
    warningRow->setContentsMargins(0, 0, 0, 0);
    warningRow->setSpacing(6);
    warningRow->addWidget(new SymbolLabel(QStringLiteral("exclamationmark.triangle.fill"), 12, TextTone::orange, m_warning));
    auto* warningText = new ToneLabel(images::transparencyWarning(), Style::font(11), TextTone::secondary, m_warning);
    warningText->setWordWrap(true);
    warningRow->addWidget(warningText, 1);
    column->addWidget(m_warning);

    m_qualityBlock = new QWidget(content);
    auto* qualityColumn = new QVBoxLayout(m_qualityBlock);
    qualityColumn->setContentsMargins(0, 0, 0, 0);
    qualityColumn->setSpacing(8);
    FigureRow quality = makeFigureRow(QStringLiteral("Quality"), Style::font(12), Style::monospaceFont(12, QFont::Medium),
                                      TextTone::label, m_qualityBlock);
    m_qualityValue = quality.value;
    qualityColumn->addLayout(quality.row);
    m_slider = makeSlider(2, 20, 1, QStringLiteral("Quality"), m_qualityBlock);
    // Quality becomes a position by dividing by the step, so 0.8 becomes 16. This runs before the
    // valueChanged handler is connected, so it starts no refresh.
    m_slider->setValue(int(std::lround(m_quality / sliderQualityStep)));
    qualityColumn->addWidget(m_slider);
    qualityColumn->addLayout(makeSliderEnds(QStringLiteral("Smaller"), QStringLiteral("Better"), m_qualityBlock));
    column->addWidget(m_qualityBlock);
    column->addWidget(new Divider(Qt::Horizontal, content));

    m_convert = new ActionButton(QString(), ActionButton::Kind::prominent, ActionButton::Size::large, content);
    m_convert->setPadding(16, 8);
    column->addWidget(m_convert);
    column->addStretch(1);
    setContent(scroll.area);

    connect(m_picker, &SegmentedPicker::picked, this, [this](int index) {
        // The index is used unchecked, so the picker must only report positions inside
        // allImageFormats().
        m_format = images::allImageFormats()[size_t(index)];
        refresh();
    });
    connect(m_slider, &QSlider::valueChanged, this, [this](int position) {
        // Position goes back to quality by multiplying: 17 gives 0.85, and the range 2 to 20 keeps
        // it between 0.1 and 1.
        m_quality = position * sliderQualityStep;
        refresh();
    });
    connect(m_convert, &QPushButton::clicked, this, &FormatConverterView::convertImage);
    // One refresh before any image, so the button title and the hidden JPEG-only parts match the
    // starting format.
    refresh();
}

void FormatConverterView::imageLoaded()
{
    m_fileRow->setFileName(source().fileName);
    // Kept for refresh(), where it matters only while JPEG is chosen.
    m_hasAlpha = images::imageHasAlpha(source().decoded.image);
    setFigure(m_dimensions, QStringLiteral("Dimensions"), images::dimensionsText(source().decoded.pointSize));
    refreshSize();
    refresh();
}

void FormatConverterView::showEvent(QShowEvent* event)
{
    ImageToolScreen::showEvent(event);
    // The size on disk is read again whenever the screen shows: the file may have changed.
    if (hasImage())
        refreshSize();
}

void FormatConverterView::refreshSize()
{
    const QFileInfo file(source().path);
    // A file no longer on disk shows an empty size rather than a stale one.
    setFigure(m_size, QStringLiteral("Size"), file.exists() ? images::fileSizeText(file.size()) : QString());
}

void FormatConverterView::refresh()
{
    // Both JPEG-only parts hang on this test; the warning also needs an image with alpha.
    const bool jpeg = m_format == images::ImageFormat::jpg;
    m_warning->setVisible(jpeg && m_hasAlpha);
    m_qualityBlock->setVisible(jpeg);
    // The quality text and the slider's description are updated even while the block is hidden, so
    // they are already right when JPEG is picked.
    const QString percent = images::qualityPercentText(m_quality);
    setFigure(m_qualityValue, QStringLiteral("Quality"), percent);
    m_slider->setAccessibleDescription(percent);
    m_convert->setTitle(images::convertButtonTitle(m_format));
}

void FormatConverterView::convertImage()
{
    // Without a loaded image the button does nothing. The captures below are copies, so moving the
    // picker or the slider during a conversion does not change the running job.
    if (!hasImage())
        return;
    // From the file's bytes as opened: a large JPEG goes to PNG or JPEG a row at a time.
    produceAndSave([bytes = source().decoded.bytes, name = source().fileName, format = m_format,
                    quality = m_quality](const LatestTask::CancelCheck& cancelled) -> std::optional<images::EncodedOutput> {
        // An empty result from convertBytes becomes nullopt, which produceAndSave reports as a
        // failed save.
        std::optional<QByteArray> out = images::convertBytes(bytes, format, quality, cancelled);
        if (!out)
            return std::nullopt;
        // The container chooses the save dialog's file type filter in saveOutput; the proposed
        // name is built from the original name and the format.
        return images::EncodedOutput{std::move(*out), images::containerOf(format),
                                     images::converterProposedName(name, format)};
    });
}
