/*
 * Declares the QR code screen: the chosen size, the current image and its text, the text of the
 * newest render request, the renderer that produces images, and the widgets it lays out. Public
 * accessors expose that state and the widgets, and setSelectedSize, copyImage and savePNG can be
 * called directly as well as through the buttons.
 */
#pragma once

#include "toolkit/ToolContext.h"
#include "toolkit/ToolScreen.h"
#include "tools/developer-encoders/engine/QrCode.h"

#include <QImage>
#include <QMessageBox>
#include <QPointer>

#include <memory>

class CopyFeedback;
class PlainTextButton;
class QLabel;
class QPushButton;
class RoundedFieldBox;
class SegmentedPicker;
class TextInputPanel;
class ToneLabel;

namespace QrCode {
class Renderer;
}

// Turns a text into a QR code at one of three sizes, to copy as an image or save as a PNG file.
class QRCodeGeneratorView : public ToolScreen {
    Q_OBJECT
public:
    using QRSize = QrCode::QRSize;

    explicit QRCodeGeneratorView(const ToolContext& context, QWidget* parent = nullptr);
    // Declared here, so std::unique_ptr can destroy the forward-declared QrCode::Renderer in the
    // source file where it is complete.
    ~QRCodeGeneratorView() override;

    QRSize selectedSize() const { return m_size; }
    void setSelectedSize(QRSize size);
    void copyImage();
    void savePNG();

    // The code shown now (null: the empty state) and the text it holds.
    const QImage& qrImage() const { return m_image; }
    const QString& imageText() const { return m_imageText; }
    bool isRendering() const;
    bool copied() const;

    PlainTextButton* clearButton() const { return m_clear; }
    TextInputPanel* input() const { return m_input; }
    SegmentedPicker* sizePicker() const { return m_picker; }
    QLabel* imageLabel() const { return m_imageLabel; }
    ToneLabel* caption() const { return m_caption; }
    QWidget* emptyState() const { return m_empty; }
    QPushButton* copyButton() const { return m_copy; }
    QPushButton* downloadButton() const { return m_download; }
    QMessageBox* saveErrorAlert() const { return m_alert.data(); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void scheduleRender();
    void publish(const QImage& image);
    void showSaveError();
    void fitInputHeight();
    void refresh();
    void refreshColors();

    // A fresh screen starts at the medium size.
    QRSize m_size = QRSize::medium;
    QImage m_image;
    QString m_imageText;
    QString m_requestedText;  // of the newest render request
    // Owned by the screen and reset in its destructor.
    std::unique_ptr<QrCode::Renderer> m_renderer;
    CopyFeedback* m_feedback = nullptr;
    // Set by the first showEvent, which then requests the first render.
    bool m_shown = false;

    PlainTextButton* m_clear = nullptr;
    RoundedFieldBox* m_inputBox = nullptr;
    TextInputPanel* m_input = nullptr;
    SegmentedPicker* m_picker = nullptr;
    QWidget* m_result = nullptr;
    QLabel* m_imageLabel = nullptr;
    ToneLabel* m_caption = nullptr;
    QPushButton* m_copy = nullptr;
    QPushButton* m_download = nullptr;
    QWidget* m_empty = nullptr;
    // Guarded pointer: it reads as null once the alert box is deleted, so saveErrorAlert() never
    // returns a dangling pointer.
    QPointer<QMessageBox> m_alert;
};
