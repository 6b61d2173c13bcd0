/*
 * Declares the crop screen, which exposes its area, labels and buttons together with the selection
 * mapped to image pixels.
 */
#pragma once

#include "toolkit/ToneLabel.h"
#include "tools/images/screens/ImageToolScreen.h"

#include <QRect>

#include <optional>

class ActionButton;
class CropArea;
class QLabel;

// Crop Image: a rectangle dragged over the fitted picture, mapped to the picture's pixels and cut out
// exactly, saved as PNG.
class CropImageView : public ImageToolScreen {
    Q_OBJECT
public:
    explicit CropImageView(const ToolContext& context, QWidget* parent = nullptr);

    CropArea* cropArea() const { return m_area; }
    // Empty when no image is loaded or the mapping finds no pixel rectangle.
    std::optional<QRect> pixelCropRect() const;
    bool isValidCrop() const;
    QLabel* imageSizeLabel() const { return m_imageSize; }
    QLabel* selectionLabel() const { return m_selection; }
    ActionButton* resetButton() const { return m_reset; }
    ActionButton* cropButton() const { return m_crop; }
    ActionButton* selectNewButton() const { return m_selectNew; }

protected:
    void imageLoaded() override;

private:
    void refresh();
    void cropAndSave();

    CropArea* m_area = nullptr;
    QLabel* m_imageSize = nullptr;
    // Held as a ToneLabel because refresh changes its font and tone, while m_imageSize only ever
    // changes its text.
    ToneLabel* m_selection = nullptr;
    ActionButton* m_selectNew = nullptr;
    ActionButton* m_reset = nullptr;
    ActionButton* m_crop = nullptr;
};
