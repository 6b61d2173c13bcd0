/*
 * Gives each image tool its file handling: a FileDropFrame that switches between the empty prompt,
 * a spinner and the tool's content, plus three LatestTasks for loading, producing and writing. A
 * chosen or dropped file is name-checked in loadImage and decoded in openFile's task. On success
 * it is stored before the subclass hook imageLoaded() runs. produceAndSave runs a subclass job,
 * then saveOutput asks for a target and writes it atomically on the write task, reporting any
 * failure through the frame.
 */
#include "tools/images/screens/ImageToolScreen.h"

#include "toolkit/FileDropFrame.h"
#include "common/AtomicSave.h"
#include "tools/images/engine/ImageFileTypes.h"

#include <QFileInfo>
#include <QVBoxLayout>

// Returns the picture unchanged when it is null or within the limit on both sides. Otherwise it is
// fitted into a limit-by-limit box keeping its proportions, so 4000 x 3000 with limit 1000 becomes
// 1000 x 750.
QImage displayCopy(const QImage& picture, int limit)
{
    if (picture.isNull() || (picture.width() <= limit && picture.height() <= limit))
        return picture;
    return picture.scaled(QSize(limit, limit), Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

ImageToolScreen::ImageToolScreen(const ToolContext& context, images::ImageTool tool, QWidget* parent)
    : ToolScreen(context, parent), m_spec(images::imageToolSpec(tool))
{
    m_load = new LatestTask(this);
    m_produce = new LatestTask(this);
    m_write = new LatestTask(this);
    EmptyFileState::Look look;
    look.symbol = QString::fromUtf8(m_spec.symbol);
    look.symbolTone = m_spec.symbolSecondary ? TextTone::secondary : TextTone::tertiary;
    look.prompt = QString::fromUtf8(m_spec.prompt);
    look.buttonTitle = images::selectImageTitle();
    look.largeButton = m_spec.largeSelectButton;
    look.hint = images::dropHint();
    m_frame = new FileDropFrame(look, this, body());
    bodyLayout()->addWidget(m_frame, 1);
    connect(m_frame, &FileDropFrame::chooseRequested, this, &ImageToolScreen::selectImage);
    connect(m_frame, &FileDropFrame::fileDropped, this, &ImageToolScreen::loadImage);
}

// The work still running is told to stop; what it would hand back is dropped with the tasks.
ImageToolScreen::~ImageToolScreen() = default;

// Busy while any of the three tasks runs; subclasses can add their own work.
bool ImageToolScreen::isBusy() const { return m_load->isBusy() || m_produce->isBusy() || m_write->isBusy(); }

void ImageToolScreen::setContent(QWidget* content) { m_frame->setContent(content); }

bool ImageToolScreen::acceptsFileName(const QString& fileName) const { return images::isImageFileName(fileName); }

QString ImageToolScreen::refusalMessage() const { return images::unsupportedFileMessage(); }

QStringList ImageToolScreen::openFilters() const { return images::imageOpenFilters(); }

void ImageToolScreen::selectImage()
{
    m_frame->chooseFile(openFilters(), [this](const QString& path) {
        // Screens that test chosen files send them through the name check; the others open them
        // directly.
        if (testsChosenFile())
            loadImage(path);
        else
            openFile(path);
    });
}

void ImageToolScreen::loadImage(const QString& path)
{
    // Only the name is checked here; the content is tested by the decode.
    if (!acceptsFileName(QFileInfo(path).fileName())) {
        // The image already shown, if any, stays.
        m_frame->showBanner(refusalMessage(), images::bannerLifetimeMs);
        return;
    }
    openFile(path);
}

void ImageToolScreen::openFile(const QString& path)
{
    const int limit = displayLimit();
    const bool full = needsFullPicture();
    // The spinner at once: the previous picture and what the tool offers for it go while this one loads.
    m_frame->showLoading();
    m_load->run(
        [path, limit, full](const LatestTask::CancelCheck& cancelled) {
            LoadedImage loaded;
            loaded.path = path;
            loaded.fileName = QFileInfo(path).fileName();
            images::DecodeOptions options;
            options.cancelled = cancelled;
            // A full decode passes 0 instead of the limit; only the display copy is shrunk,
            // afterwards.
            options.fitWithin = full ? 0 : limit;
            loaded.decoded = images::decodeFile(path, options);
            if (loaded.decoded.ok())
                loaded.display = full ? displayCopy(loaded.decoded.image, limit) : loaded.decoded.image;
            return loaded;
        },
        [this](LoadedImage loaded) {
            switch (loaded.decoded.status) {
            case images::DecodeStatus::ok: break;
            case images::DecodeStatus::tooLarge:
                // The load showed the spinner; this puts back the previous content or the empty
                // prompt.
                showCurrent();
                m_frame->showBanner(images::tooLargeMessage(), images::bannerLifetimeMs);
                return;
            default:
                // A file that does not decode changes nothing and says nothing.
                showCurrent();
                return;
            }
            // Source and flag are set before imageLoaded() so the hook can read source() and
            // hasImage().
            m_source = std::move(loaded);
            m_hasImage = true;
            m_frame->showContent();
            imageLoaded();
        });
}

void ImageToolScreen::showCurrent()
{
    if (m_hasImage)
        m_frame->showContent();
    else
        m_frame->showEmptyState();
}

void ImageToolScreen::produceAndSave(Producer produce, std::function<void(const QByteArray&)> saved)
{
    m_produce->run([produce = std::move(produce)](const LatestTask::CancelCheck& cancelled) { return produce(cancelled); },
                   [this, saved = std::move(saved)](std::optional<images::EncodedOutput> output) {
                       // Nothing could be made to save: the user is told, as for a failed write.
                       if (output)
                           saveOutput(*output, saved);
                       else
                           m_frame->showSaveFailed();
                   });
}

void ImageToolScreen::saveOutput(const images::EncodedOutput& output, std::function<void(const QByteArray&)> saved)
{
    // An empty filter becomes no filter list rather than a list holding one empty entry.
    const QString filter = images::nameFilter(output.container);
    m_frame->chooseSaveTarget(output.proposedName, filter.isEmpty() ? QStringList() : QStringList{filter},
                              [this, bytes = output.bytes, saved = std::move(saved)](const QString& path) {
                                  m_write->run(
                                      [path, bytes](const LatestTask::CancelCheck&) {
                                          // The write ignores its cancel check.
                                          return saveFileAtomically(path, bytes);
                                      },
                                      [this, bytes, saved](bool written) {
                                          // saved receives the written bytes only when the write
                                          // succeeded.
                                          if (!written)
                                              m_frame->showSaveFailed();
                                          else if (saved)
                                              saved(bytes);
                                      });
                              });
}
