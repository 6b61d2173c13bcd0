#pragma once

#include "tools/images/engine/Watermark.h"
#include "tools/images/screens/ImageToolScreen.h"

#include <QImage>
#include <QSizeF>

class ActionButton;
class ActivitySpinner;
class PicturePreview;
class QComboBox;
class QLabel;
class QLineEdit;
class QSlider;

// Watermark: one line of text stamped over the picture, tiled on a turned grid or at one of five
// places, with a live preview; saved as PNG at the picture's full size.
class WatermarkView : public ImageToolScreen {
    Q_OBJECT
public:
    explicit WatermarkView(const ToolContext& context, QWidget* parent = nullptr);

    // How the text is drawn (the program's bold sans unless a test slows it down).
    void setTextRasterizer(images::watermark::TextRasterizer rasterizer) { m_rasterizer = std::move(rasterizer); }

    const images::watermark::WatermarkSettings& settings() const { return m_settings; }
    const QImage& previewImage() const { return m_preview.image; }
    // The settings the preview on screen was drawn with.
    const images::watermark::WatermarkSettings& previewSettings() const { return m_preview.settings; }
    bool isGenerating() const { return m_isGenerating; }
    QLineEdit* textField() const { return m_text; }
    QComboBox* positionMenu() const { return m_position; }
    QSlider* fontSizeSlider() const { return m_fontSize; }
    QSlider* opacitySlider() const { return m_opacity; }
    QLabel* fontSizeLabel() const { return m_fontSizeValue; }
    QLabel* opacityLabel() const { return m_opacityValue; }
    ActionButton* saveButton() const { return m_save; }
    ActionButton* selectNewButton() const { return m_selectNew; }
    ActivitySpinner* spinner() const { return m_spinner; }
    bool isBusy() const override;

protected:
    void imageLoaded() override;
    // The preview is drawn on a copy about this size; the full picture only when saving.
    int displayLimit() const override { return 1200; }

private:
    // A finished preview and what it was made from, so Save writes what is on screen.
    struct Preview {
        QImage image;
        QImage fullPicture;
        QSizeF pointSize;
        QString fileName;
        images::watermark::WatermarkSettings settings;
    };

    void generatePreview();
    void refresh();
    void saveWatermarked();

    images::watermark::WatermarkSettings m_settings;
    images::watermark::TextRasterizer m_rasterizer;
    Preview m_preview;
    bool m_isGenerating = false;
    LatestTask* m_render = nullptr;
    PicturePreview* m_picture = nullptr;
    ActivitySpinner* m_spinner = nullptr;
    QLineEdit* m_text = nullptr;
    QComboBox* m_position = nullptr;
    QSlider* m_fontSize = nullptr;
    QSlider* m_opacity = nullptr;
    QLabel* m_fontSizeValue = nullptr;
    QLabel* m_opacityValue = nullptr;
    ActionButton* m_save = nullptr;
    ActionButton* m_selectNew = nullptr;
};
