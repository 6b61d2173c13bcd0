/*
 * Builds the compressor screen, which compresses the loaded file again whenever the quality
 * settles and shows the result before it is saved. Each slider move updates m_quality and its text
 * through refresh() and restarts a single-shot timer. The timer's timeout calls compress(), which
 * runs on this screen's own LatestTask and stores the bytes in m_compressed. refresh() derives
 * every figure, the PNG note or quality section, and the save button from m_kind, m_quality,
 * m_originalSize and m_compressed. Saving hands the stored bytes straight to saveOutput, with no
 * second encoding.
 */
#include "tools/images/screens/ImageCompressorView.h"

#include "toolkit/ActionButton.h"
#include "toolkit/Divider.h"
#include "toolkit/FileNameRow.h"
#include "toolkit/ScreenLayout.h"
#include "toolkit/ToneLabel.h"
#include "tools/images/engine/ImageFileTypes.h"
#include "tools/images/screens/ImageScreenParts.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

using namespace imagescreens;

namespace {

// The slider moves in steps of 5 from 10 to 100: positions 2 to 20.
constexpr int sliderPercentStep = 5;

// Maps the file kind to the container that picks the save dialog's filter; none falls through to
// unknown.
images::ImageContainer containerOf(images::CompressorKind kind)
{
    switch (kind) {
    case images::CompressorKind::jpeg: return images::ImageContainer::jpeg;
    case images::CompressorKind::png: return images::ImageContainer::png;
    case images::CompressorKind::heic: return images::ImageContainer::heic;
    case images::CompressorKind::none: break;
    }
    return images::ImageContainer::unknown;
}

}  // namespace

ImageCompressorView::ImageCompressorView(const ToolContext& context, QWidget* parent)
    : ImageToolScreen(context, images::ImageTool::imageCompressor, parent)
{
    // Kept apart from the base screen's tasks, so isBusy() can add its state and a compression
    // does not use the produce or write task.
    m_compression = new LatestTask(this);
    m_debounce.setSingleShot(true);
    // Because each slider move restarts it, the single-shot timer fires only once
    // compressorDebounceMs pass with no new value.
    m_debounce.setInterval(images::compressorDebounceMs);
    connect(&m_debounce, &QTimer::timeout, this, &ImageCompressorView::compress);

    const ScrollingColumn scroll = makeScrollingColumn(this, 20);
    QWidget* content = scroll.content;
    QVBoxLayout* column = scroll.layout;
    column->setContentsMargins(20, 16, 20, 20);

    m_fileRow = new FileNameRow(QStringLiteral("photo.fill"), QString::fromUtf8(spec().changeImageTitle), content);
    connect(m_fileRow, &FileNameRow::changeClicked, this, &ImageToolScreen::selectImage);
    column->addWidget(m_fileRow);
    const QFont figureFont = Style::monospaceFont(13, QFont::DemiBold);
    FigureRow original = makeFigureRow(QStringLiteral("Original Size"), Style::font(12), figureFont, TextTone::label, content);
    m_originalValue = original.value;
    column->addLayout(original.row);
    column->addWidget(new Divider(Qt::Horizontal, content));

    m_pngNote = new ToneLabel(images::pngCompressionNote(), Style::font(12), TextTone::secondary, content);
    // m_pngNote is held as a QWidget, so it is cast back to reach QLabel's word wrap.
    static_cast<QLabel*>(m_pngNote)->setWordWrap(true);
    column->addWidget(m_pngNote);
    m_qualitySection = new QWidget(content);
    auto* qualityColumn = new QVBoxLayout(m_qualitySection);
    qualityColumn->setContentsMargins(0, 0, 0, 0);
    qualityColumn->setSpacing(8);
    FigureRow quality = makeFigureRow(QStringLiteral("Quality"), Style::font(13), figureFont, TextTone::label, m_qualitySection);
    m_qualityValue = quality.value;
    qualityColumn->addLayout(quality.row);
    m_slider = makeSlider(2, 20, 1, QStringLiteral("Quality"), m_qualitySection);
    // Quality becomes a position by dividing by 5, so 70 becomes 14. It is set before the
    // valueChanged handler is connected, so no compression is scheduled.
    m_slider->setValue(int(std::lround(m_quality / sliderPercentStep)));
    qualityColumn->addWidget(m_slider);
    qualityColumn->addLayout(makeSliderEnds(QStringLiteral("Smaller file"), QStringLiteral("Better quality"), m_qualitySection));
    column->addWidget(m_qualitySection);
    column->addWidget(new Divider(Qt::Horizontal, content));

    auto* results = new QVBoxLayout;
    results->setSpacing(12);
    FigureRow compressed = makeFigureRow(QStringLiteral("Compressed Size"), Style::font(12), figureFont, TextTone::label, content);
    m_compressedValue = compressed.value;
    results->addLayout(compressed.row);
    FigureRow savings = makeFigureRow(QStringLiteral("Savings"), Style::font(12), figureFont, TextTone::label, content);
    m_savingsValue = savings.value;
    results->addLayout(savings.row);
    column->addLayout(results);
    column->addWidget(new Divider(Qt::Horizontal, content));

    m_save = new ActionButton(QStringLiteral("Save Compressed Image"), ActionButton::Kind::prominent, ActionButton::Size::large,
                              content);
    m_save->setPadding(16, 8);
    column->addWidget(m_save);
    column->addStretch(1);
    setContent(scroll.area);

    // Only a value that rests for a moment is compressed: a drag runs one compression, not one a step.
    connect(m_slider, &QSlider::valueChanged, this, [this](int position) {
        // Position goes back to percent: 14 gives 70, and positions 2 to 20 keep it between 10 and
        // 100.
        m_quality = position * sliderPercentStep;
        refresh();
        m_debounce.start();
    });
    connect(m_save, &QPushButton::clicked, this, &ImageCompressorView::saveTapped);
    refresh();
}

bool ImageCompressorView::isBusy() const
{
    // A pending timer counts as busy, so a value still waiting to be compressed is not treated as
    // idle.
    return ImageToolScreen::isBusy() || m_compression->isBusy() || m_debounce.isActive();
}

bool ImageCompressorView::acceptsFileName(const QString& fileName) const
{
    // A name whose kind is none is refused. Because testsChosenFile() is true, this holds for
    // files picked in the dialog as well as for dropped ones.
    return images::compressorKindForFileName(fileName) != images::CompressorKind::none;
}

QString ImageCompressorView::refusalMessage() const { return images::compressorUnsupportedMessage(); }

QStringList ImageCompressorView::openFilters() const { return images::compressorOpenFilters(); }

void ImageCompressorView::imageLoaded()
{
    m_fileRow->setFileName(source().fileName);
    // The kind comes from the file name, not from the decoded content.
    m_kind = images::compressorKindForFileName(source().fileName);
    const QFileInfo file(source().path);
    // A file no longer on disk counts as size 0.
    m_originalSize = file.exists() ? file.size() : 0;
    // The previous image's result must not be saved under this one's name while this one compresses.
    m_compressed.reset();
    refresh();
    // The first compression for a new image starts at once rather than through the timer.
    compress();
}

void ImageCompressorView::compress()
{
    if (!hasImage())
        return;
    images::CompressorSource from{source().decoded.bytes, m_kind, source().decoded.image};
    m_compression->run(
        [from = std::move(from), quality = m_quality](const LatestTask::CancelCheck& cancelled) {
            return images::compressImage(from, quality, cancelled);
        },
        [this](images::BisectionResult result) {
            // The result replaces whatever was stored, and refresh() shows its size and savings.
            m_compressed = std::move(result.data);
            refresh();
        });
}

void ImageCompressorView::refresh()
{
    const bool png = m_kind == images::CompressorKind::png;
    m_pngNote->setVisible(png);
    // PNG is compressed without the quality value, so the slider is hidden and the note is shown
    // instead.
    m_qualitySection->setVisible(!png);
    const QString percent = images::compressorQualityText(m_quality);
    setFigure(m_qualityValue, QStringLiteral("Quality"), percent);
    m_slider->setAccessibleDescription(percent);
    setFigure(m_originalValue, QStringLiteral("Original Size"), images::fileSizeText(m_originalSize));
    // Without a result, the compressed size is shown as 0.
    const std::int64_t compressedSize = m_compressed ? m_compressed->size() : 0;
    setFigure(m_compressedValue, QStringLiteral("Compressed Size"), images::compressedSizeText(compressedSize));
    setFigure(m_savingsValue, QStringLiteral("Savings"), images::savingsText(m_originalSize, compressedSize));
    // Green only when a nonempty result saves at least 1 percent by savingsPercent; otherwise the
    // plain label tone.
    const bool saved = compressedSize >= 1 && images::savingsPercent(m_originalSize, compressedSize) >= 1;
    m_savingsValue->setTone(saved ? TextTone::green : TextTone::label);
    // Save follows the presence of a result, not its size, so a result larger than the original
    // can still be saved.
    m_save->setEnabled(m_compressed.has_value());
}

void ImageCompressorView::saveTapped()
{
    // Nothing can be saved until a compression has finished for this image.
    if (!m_compressed)
        return;
    saveOutput({*m_compressed, containerOf(m_kind), images::compressorProposedName(source().fileName)});
}
