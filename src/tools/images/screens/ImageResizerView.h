/*
 * Declares the resizer screen. It holds a ResizerModel with all its state, read-only access to
 * that model and to the widgets, and the imageLoaded hook that fills the model.
 */
#pragma once

#include "tools/images/engine/ImageResizer.h"
#include "tools/images/screens/ImageToolScreen.h"

class ActionButton;
class FileNameRow;
class QLabel;
class QLineEdit;
class ToggleSwitch;
class ToneLabel;

// Image Resizer: a new width and height, typed as sizes (optionally locked to the picture's
// proportions) or as one percentage, saved as JPEG or PNG like the source.
class ImageResizerView : public ImageToolScreen {
    Q_OBJECT
public:
    explicit ImageResizerView(const ToolContext& context, QWidget* parent = nullptr);

    // Read-only; changes go through the widgets, whose handlers keep the model and the fields in
    // step.
    const images::ResizerModel& model() const { return m_model; }
    QLineEdit* widthField() const { return m_width; }
    QLineEdit* heightField() const { return m_height; }
    QLineEdit* percentField() const { return m_percent; }
    ToggleSwitch* percentageSwitch() const { return m_usePercentage; }
    ToggleSwitch* aspectSwitch() const { return m_maintainAspect; }
    QLabel* originalSizeLabel() const { return m_originalSize; }
    QLabel* resultLabel() const { return m_result; }
    QLabel* limitNoteLabel() const { return m_limitNote; }
    ActionButton* saveButton() const { return m_save; }
    FileNameRow* fileRow() const { return m_fileRow; }

protected:
    void imageLoaded() override;

private:
    void refresh();
    void renderResized();

    // Fields, labels and the save button are all written from this model in imageLoaded() and
    // refresh().
    images::ResizerModel m_model;
    FileNameRow* m_fileRow = nullptr;
    QLabel* m_originalSize = nullptr;
    ToggleSwitch* m_usePercentage = nullptr;
    QWidget* m_percentRow = nullptr;
    QWidget* m_sizeRows = nullptr;
    QLineEdit* m_percent = nullptr;
    QLineEdit* m_width = nullptr;
    QLineEdit* m_height = nullptr;
    ToggleSwitch* m_maintainAspect = nullptr;
    // Shows the same original-size text as m_originalSize, at the start of the result row.
    ToneLabel* m_resultSource = nullptr;
    QLabel* m_result = nullptr;
    QLabel* m_limitNote = nullptr;
    ActionButton* m_save = nullptr;
};
