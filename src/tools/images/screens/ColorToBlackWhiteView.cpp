/*
 * Shows the loaded picture beside a monochrome version of it and saves that version as PNG.
 * imageLoaded fills the file row and the original pane, then makeGrayscale starts a conversion on
 * m_conversion that runs the filter on the full decoded image and then on its display copy. When
 * the conversion finishes, the full result goes into m_grayscale and the display result into the
 * right-hand preview. refresh reads m_grayscale and m_isProcessing to choose between the spinner
 * and the result and to enable saving, and saveBlackAndWhite encodes a copy of m_grayscale through
 * produceAndSave.
 */
#include "tools/images/screens/ColorToBlackWhiteView.h"

#include "toolkit/ActionButton.h"
#include "toolkit/ActivitySpinner.h"
#include "toolkit/Divider.h"
#include "toolkit/FileNameRow.h"
#include "toolkit/PicturePreview.h"
#include "toolkit/ToneLabel.h"
#include "tools/images/engine/ImageEncoder.h"
#include "tools/images/engine/MonoEffect.h"

#include <QHBoxLayout>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

// What one conversion hands back: `full` is what gets saved and `display` is what gets shown.
// `display` stays null when the full pass failed or the task was cancelled.
struct Conversion {
    QImage full;
    QImage display;
};

// Both panes get stretch 1, so they split the width equally. The column is returned so the caller
// can add its preview under the caption.
QVBoxLayout* addPane(QHBoxLayout* panes, const QString& caption, QWidget* parent)
{
    auto* pane = new QWidget(parent);
    auto* column = new QVBoxLayout(pane);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(8);
    column->addWidget(new ToneLabel(caption, Style::font(11, QFont::Medium), TextTone::secondary, pane));
    panes->addWidget(pane, 1);
    return column;
}

}  // namespace

ColorToBlackWhiteView::ColorToBlackWhiteView(const ToolContext& context, QWidget* parent)
    : ImageToolScreen(context, images::ImageTool::blackAndWhite, parent),
      m_filter([](const QImage& image, const LatestTask::CancelCheck& cancelled) { return images::monoPhoto(image, cancelled); })
{
    m_conversion = new LatestTask(this);
    auto* content = new QWidget(this);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_fileRow = new FileNameRow(QStringLiteral("photo.fill"), QString::fromUtf8(spec().changeImageTitle), content);
    m_fileRow->setContentsMargins(20, 16, 20, 12);
    connect(m_fileRow, &FileNameRow::changeClicked, this, &ImageToolScreen::selectImage);
    column->addWidget(m_fileRow);
    column->addWidget(new Divider(Qt::Horizontal, content));

    auto* panes = new QHBoxLayout;
    panes->setSpacing(0);
    QVBoxLayout* left = addPane(panes, QStringLiteral("Original"), content);
    m_original = new PicturePreview(content);
    m_original->setShadow(2, 1);
    m_original->setAccessibleName(QStringLiteral("Original"));
    left->addWidget(m_original, 1);
    // Index 1 places the divider after the left pane, ahead of the right pane that is added next.
    panes->insertWidget(1, new Divider(Qt::Vertical, content));
    QVBoxLayout* right = addPane(panes, QStringLiteral("Black & White"), content);
    auto* resultHolder = new QWidget(content);
    // Page 0 holds the spinner and page 1 the result. refresh picks the page by whether
    // m_grayscale is set.
    m_resultPages = new QStackedLayout(resultHolder);
    m_spinner = new ActivitySpinner(20, resultHolder);
    auto* spinnerPage = new QWidget(resultHolder);
    auto* spinnerLayout = new QVBoxLayout(spinnerPage);
    spinnerLayout->addWidget(m_spinner, 0, Qt::AlignCenter);
    m_resultPages->addWidget(spinnerPage);
    m_result = new PicturePreview(resultHolder);
    m_result->setShadow(2, 1);
    m_result->setAccessibleName(QStringLiteral("Black & White"));
    m_resultPages->addWidget(m_result);
    right->addWidget(resultHolder, 1);
    column->addLayout(panes, 1);
    column->addWidget(new Divider(Qt::Horizontal, content));

    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(20, 14, 20, 14);
    bottom->addStretch(1);
    m_save = new ActionButton(QStringLiteral("Save Black & White Image"), ActionButton::Kind::prominent,
                              ActionButton::Size::large, content);
    m_save->setPadding(24, 8);
    connect(m_save, &QPushButton::clicked, this, &ColorToBlackWhiteView::saveBlackAndWhite);
    bottom->addWidget(m_save);
    bottom->addStretch(1);
    column->addLayout(bottom);
    setContent(content);
    // With no image yet, m_grayscale is null, so the spinner page shows and Save stays disabled.
    refresh();
}

// The screen counts as busy while the base screen is busy or a conversion is still running.
bool ColorToBlackWhiteView::isBusy() const { return ImageToolScreen::isBusy() || m_conversion->isBusy(); }

void ColorToBlackWhiteView::imageLoaded()
{
    m_fileRow->setFileName(source().fileName);
    m_original->setImage(source().display);
    makeGrayscale();
}

void ColorToBlackWhiteView::makeGrayscale()
{
    m_isProcessing = true;
    // The previous result is dropped before the run, so a picture from the last load can never be
    // saved while the new one is converting.
    m_grayscale = QImage();
    refresh();
    // Only the conversion of the image loaded last may land: a newer load supersedes this one.
    m_conversion->run(
        [filter = m_filter, full = source().decoded.image, display = source().display](const LatestTask::CancelCheck& cancelled) {
            // The filter and both images are captured by value, so a setFilter call or a new load
            // during the run does not change what this task works on.
            Conversion result;
            result.full = filter(full, cancelled);
            // The display pass is skipped when the full pass failed or was cancelled, which saves
            // a second filter run.
            if (!result.full.isNull() && !cancelled())
                result.display = filter(display, cancelled);
            return result;
        },
        [this](Conversion result) {
            m_grayscale = result.full;
            // If the display pass produced nothing, a display-size copy of the full result is
            // shown instead.
            m_result->setImage(result.display.isNull() ? displayCopy(result.full, displayLimit()) : result.display);
            m_isProcessing = false;
            refresh();
        });
}

void ColorToBlackWhiteView::refresh()
{
    const bool done = !m_grayscale.isNull();
    // A failed conversion keeps the spinner, as a running one does; only another image moves on.
    m_resultPages->setCurrentIndex(done ? 1 : 0);
    // Saving needs a finished result and no conversion under way.
    m_save->setEnabled(done && !m_isProcessing);
}

void ColorToBlackWhiteView::saveBlackAndWhite()
{
    if (m_grayscale.isNull())
        return;
    // The result and name are captured at click time, so a later load cannot change what this save
    // writes.
    produceAndSave([result = m_grayscale, name = source().fileName, suffix = QString::fromUtf8(spec().suffix)](
                       const LatestTask::CancelCheck&) -> std::optional<images::EncodedOutput> {
        std::optional<QByteArray> png = images::encodePng(images::forOutput(result));
        // If encoding fails, no output is returned.
        if (!png)
            return std::nullopt;
        return images::EncodedOutput{std::move(*png), images::ImageContainer::png, images::proposedName(name, suffix)};
    });
}
