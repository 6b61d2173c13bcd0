/*
 * Declares the format converter screen. It holds its chosen format and JPEG quality, read-only
 * accessors for those values and its widgets, and the hooks that tell the base screen how to open
 * a file.
 */
#pragma once

#include "tools/images/engine/FormatConverter.h"
#include "tools/images/screens/ImageToolScreen.h"

class ActionButton;
class FileNameRow;
class QLabel;
class QSlider;
class SegmentedPicker;

// Format Converter: the picture written again as JPEG (with a quality), PNG, HEIC or GIF.
class FormatConverterView : public ImageToolScreen {
    Q_OBJECT
public:
    explicit FormatConverterView(const ToolContext& context, QWidget* parent = nullptr);

    images::ImageFormat selectedFormat() const { return m_format; }
    double jpegQuality() const { return m_quality; }
    SegmentedPicker* formatPicker() const { return m_picker; }
    QSlider* qualitySlider() const { return m_slider; }
    QLabel* dimensionsLabel() const { return m_dimensions; }
    QLabel* sizeLabel() const { return m_size; }
    QLabel* qualityLabel() const { return m_qualityValue; }
    QWidget* transparencyWarning() const { return m_warning; }
    QWidget* qualityBlock() const { return m_qualityBlock; }
    ActionButton* convertButton() const { return m_convert; }
    FileNameRow* fileRow() const { return m_fileRow; }

protected:
    void imageLoaded() override;
    // The conversion decodes the file's bytes itself; the screen shows no picture.
    bool needsFullPicture() const override { return false; }
    // With needsFullPicture false, openFile decodes straight to fit within this side and uses that
    // decoded image as the display copy.
    int displayLimit() const override { return images::converterOpeningSide; }
    void showEvent(QShowEvent* event) override;

private:
    void refresh();
    void refreshSize();
    void convertImage();

    // PNG to start, so the JPEG warning and the quality block begin hidden.
    images::ImageFormat m_format = images::ImageFormat::png;
    // Turned into a slider position in the constructor by dividing by the slider's step.
    double m_quality = images::defaultJpegQuality;
    // False until imageLoaded reads it from a decoded image.
    bool m_hasAlpha = false;
    FileNameRow* m_fileRow = nullptr;
    QLabel* m_dimensions = nullptr;
    QLabel* m_size = nullptr;
    SegmentedPicker* m_picker = nullptr;
    QWidget* m_warning = nullptr;
    QWidget* m_qualityBlock = nullptr;
    QLabel* m_qualityValue = nullptr;
    QSlider* m_slider = nullptr;
    ActionButton* m_convert = nullptr;
};
