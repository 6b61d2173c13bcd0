/*
 * Declares the compressor screen. It holds its quality, file kind, original size and latest
 * compressed bytes, with accessors for them and its widgets. It also overrides the hooks that
 * narrow which files it opens and that report a pending compression as busy.
 */
#pragma once

#include "tools/images/engine/ImageCompressor.h"
#include "tools/images/screens/ImageToolScreen.h"

#include <QByteArray>
#include <QTimer>

#include <optional>

class ActionButton;
class FileNameRow;
class QLabel;
class QSlider;
class ToneLabel;

// Image Compressor: a JPEG, PNG or HEIC file made smaller. JPEG and HEIC are encoded again toward a
// byte budget of the chosen percentage of the file's size; PNG is encoded again losslessly.
class ImageCompressorView : public ImageToolScreen {
    Q_OBJECT
public:
    explicit ImageCompressorView(const ToolContext& context, QWidget* parent = nullptr);

    double quality() const { return m_quality; }
    const std::optional<QByteArray>& compressedData() const { return m_compressed; }
    std::int64_t originalSize() const { return m_originalSize; }
    QSlider* qualitySlider() const { return m_slider; }
    QLabel* qualityLabel() const { return m_qualityValue; }
    QLabel* originalSizeLabel() const { return m_originalValue; }
    QLabel* compressedSizeLabel() const { return m_compressedValue; }
    ToneLabel* savingsLabel() const { return m_savingsValue; }
    QWidget* pngNote() const { return m_pngNote; }
    QWidget* qualitySection() const { return m_qualitySection; }
    ActionButton* saveButton() const { return m_save; }
    FileNameRow* fileRow() const { return m_fileRow; }
    bool isBusy() const override;

protected:
    void imageLoaded() override;
    bool acceptsFileName(const QString& fileName) const override;
    QString refusalMessage() const override;
    // True sends files chosen in the dialog through loadImage, so acceptsFileName checks them too.
    bool testsChosenFile() const override { return true; }
    QStringList openFilters() const override;

private:
    void compress();
    void refresh();
    void saveTapped();

    double m_quality = images::defaultCompressorQuality;
    // JPEG before any file, so the quality section rather than the PNG note shows at first.
    images::CompressorKind m_kind = images::CompressorKind::jpeg;
    std::int64_t m_originalSize = 0;
    // Empty until a compression finishes, and emptied again when a new image loads.
    std::optional<QByteArray> m_compressed;
    // Single-shot; while it runs, a quality change is waiting to be compressed.
    QTimer m_debounce;
    // Parented to this screen in the constructor.
    LatestTask* m_compression = nullptr;
    FileNameRow* m_fileRow = nullptr;
    QLabel* m_originalValue = nullptr;
    QWidget* m_pngNote = nullptr;
    QWidget* m_qualitySection = nullptr;
    QLabel* m_qualityValue = nullptr;
    QSlider* m_slider = nullptr;
    QLabel* m_compressedValue = nullptr;
    ToneLabel* m_savingsValue = nullptr;
    ActionButton* m_save = nullptr;
};
