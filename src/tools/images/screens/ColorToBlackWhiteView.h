#pragma once

#include "tools/images/screens/ImageToolScreen.h"

#include <QImage>

#include <functional>

class ActionButton;
class ActivitySpinner;
class FileNameRow;
class PicturePreview;
class QStackedLayout;

// Black & White: the picture turned into a monochrome photograph at full resolution, shown beside the
// original and saved as PNG.
class ColorToBlackWhiteView : public ImageToolScreen {
    Q_OBJECT
public:
    explicit ColorToBlackWhiteView(const ToolContext& context, QWidget* parent = nullptr);

    using Filter = std::function<QImage(const QImage&, const LatestTask::CancelCheck&)>;
    // The effect applied (the mono photo effect unless a test slows it down).
    void setFilter(Filter filter) { m_filter = std::move(filter); }

    bool isProcessing() const { return m_isProcessing; }
    const QImage& grayscaleImage() const { return m_grayscale; }
    ActionButton* saveButton() const { return m_save; }
    FileNameRow* fileRow() const { return m_fileRow; }
    PicturePreview* resultPreview() const { return m_result; }
    bool isBusy() const override;

protected:
    void imageLoaded() override;

private:
    void makeGrayscale();
    void saveBlackAndWhite();
    void refresh();

    Filter m_filter;
    LatestTask* m_conversion = nullptr;
    QImage m_grayscale;
    bool m_isProcessing = false;
    FileNameRow* m_fileRow = nullptr;
    PicturePreview* m_original = nullptr;
    PicturePreview* m_result = nullptr;
    ActivitySpinner* m_spinner = nullptr;
    QStackedLayout* m_resultPages = nullptr;
    ActionButton* m_save = nullptr;
};
