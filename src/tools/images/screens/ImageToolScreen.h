#pragma once

#include "toolkit/LatestTask.h"
#include "toolkit/ToolScreen.h"
#include "tools/images/engine/ImageDecoder.h"
#include "tools/images/engine/ImageResizer.h"
#include "tools/images/engine/ImageToolFrame.h"

#include <QImage>
#include <QString>

#include <functional>
#include <optional>

class FileDropFrame;

// A copy of the picture for showing it, its longer side at most `limit` pixels.
QImage displayCopy(const QImage& picture, int limit);

// One opened image as the screens hold it: the full picture and the file's bytes (in `decoded`), and a
// copy of screen size for showing it.
struct LoadedImage {
    QString path;
    QString fileName;
    images::DecodedImage decoded;
    QImage display;
};

// The frame every image tool stands in: the empty state with the tool's symbol and prompt, the open
// dialog, drops of files, the type test with its banner, the decode off the UI thread (the newest
// file wins), and the save: the dialog in Downloads with the proposed name, the write off the UI
// thread, and "Save Failed" whenever encoding or writing fails.
class ImageToolScreen : public ToolScreen {
    Q_OBJECT
public:
    ImageToolScreen(const ToolContext& context, images::ImageTool tool, QWidget* parent = nullptr);
    ~ImageToolScreen() override;

    FileDropFrame* frame() const { return m_frame; }
    bool hasImage() const { return m_hasImage; }
    const LoadedImage& source() const { return m_source; }
    // Whether a file is being opened, or something made or written, off the UI thread.
    virtual bool isBusy() const;

    // "Select Image" and the change-image buttons: the open dialog, then the file.
    void selectImage();
    // A dropped file: the type test first.
    void loadImage(const QString& path);

protected:
    // The page shown from the first image on.
    void setContent(QWidget* content);
    // What the tool does once a new image is in `source()`.
    virtual void imageLoaded() = 0;
    // The type test of a file's name, and the banner for a file that fails it.
    virtual bool acceptsFileName(const QString& fileName) const;
    virtual QString refusalMessage() const;
    // Whether a file chosen in the dialog is tested too (the dialog offers image types only).
    virtual bool testsChosenFile() const { return false; }
    virtual QStringList openFilters() const;
    // The longest side of the copy made for showing the picture.
    virtual int displayLimit() const { return 1600; }
    // Whether the tool works on the whole decoded picture. A tool that works from the file's bytes
    // keeps only the copy for showing (`decoded.image` is that copy), which a JPEG decodes to directly.
    virtual bool needsFullPicture() const { return true; }

    // Makes the output off the UI thread, then asks where to save it and writes it; "Save Failed" when
    // either the making or the write fails. `saved` runs after a good write, with the bytes written.
    using Producer = std::function<std::optional<images::EncodedOutput>(const LatestTask::CancelCheck&)>;
    void produceAndSave(Producer produce, std::function<void(const QByteArray&)> saved = {});
    // The save dialog and the write for bytes already made.
    void saveOutput(const images::EncodedOutput& output, std::function<void(const QByteArray&)> saved = {});

    const images::ImageToolSpec& spec() const { return m_spec; }

private:
    void openFile(const QString& path);
    // What showed before a load that brought no new picture.
    void showCurrent();

    const images::ImageToolSpec& m_spec;
    FileDropFrame* m_frame = nullptr;
    LatestTask* m_load = nullptr;
    LatestTask* m_produce = nullptr;
    LatestTask* m_write = nullptr;
    LoadedImage m_source;
    bool m_hasImage = false;
};
