#pragma once

#include "tools/images/engine/ImageDecoder.h"
#include "tools/images/engine/ImageFileTypes.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <cstdint>
#include <optional>

namespace images {

// The Image Resizer's state: the typed texts, the two switches and the guard flags of the aspect lock.
// The screen shows the texts and calls the handlers with what the user typed; every size shown is
// worked out afresh from the texts.
class ResizerModel {
public:
    // The source's size in points, truncated toward zero; 0 × 0 before a load.
    std::int64_t sourceWidth() const { return m_sourceWidth; }
    std::int64_t sourceHeight() const { return m_sourceHeight; }

    const QString& newWidth() const { return m_newWidth; }
    const QString& newHeight() const { return m_newHeight; }
    const QString& percentValue() const { return m_percentValue; }
    bool maintainAspectRatio() const { return m_maintainAspectRatio; }
    bool usePercentage() const { return m_usePercentage; }

    // After a load: the fields show the new source size, the percentage 100; the switches stay.
    void load(QSizeF pointSize);

    // The user typed into a field (the field already holds `text`). Editing one side with the lock
    // on writes the other, once: the guard flags keep that write from coming back.
    void widthEdited(const QString& text);
    void heightEdited(const QString& text);
    // Any change of the percentage text: above 1000 it becomes "1000".
    void setPercentValue(const QString& text);
    // Turning a switch changes no field.
    void setMaintainAspectRatio(bool on) { m_maintainAspectRatio = on; }
    void setUsePercentage(bool on) { m_usePercentage = on; }

    // The size the result gets, or nothing when a percentage makes it not finite or out of range.
    std::optional<std::int64_t> targetWidth() const;
    std::optional<std::int64_t> targetHeight() const;

    // "1920 x 1080": the source's size as the "Original Size" row shows it.
    QString originalSizeText() const;
    // The target size for the result line; a side without a value reads "--".
    QString targetSizeText() const;
    // Whether "Save Resized Image" is enabled: an image is loaded, both sides are at least 1 and the
    // result stays within our pixel limit.
    bool canSave(bool hasImage) const;
    // The note under the result line when the target is past the limit (saving is then off), else empty.
    QString limitNote() const;

private:
    std::optional<std::int64_t> target(const QString& sideText, std::int64_t sourceSide) const;
    void lockedWrite(const QString& text, bool editingWidth);

    std::int64_t m_sourceWidth = 0;
    std::int64_t m_sourceHeight = 0;
    QString m_newWidth;
    QString m_newHeight;
    bool m_maintainAspectRatio = true;
    bool m_usePercentage = false;
    QString m_percentValue = QStringLiteral("100");
    bool m_isUpdatingWidth = false;
    bool m_isUpdatingHeight = false;
};

// What a tool hands to the save dialog: the bytes, their type and the proposed name.
struct EncodedOutput {
    QByteArray bytes;
    ImageContainer container = ImageContainer::unknown;
    QString proposedName;
};

// The Resizer writes JPEG (quality 90) when the source's name ends in .jpg or .jpeg, PNG otherwise.
ImageContainer resizerOutputContainer(QStringView sourceFileName);
// "holiday_800x600.jpg".
QString resizerProposedName(QStringView sourceFileName, std::int64_t width, std::int64_t height);

// The whole picture smoothly scaled to exactly width × height pixels.
QImage resizedPicture(const QImage& source, int width, int height);

// The Resizer's render: the source scaled to width × height and encoded as its format asks. Given the
// file's bytes, a JPEG is decoded straight at a reduced scale when the target is smaller. Nothing when
// the target is past the limit, the bytes do not decode or the encoder fails.
std::optional<EncodedOutput> renderResized(const QByteArray& sourceBytes, QStringView sourceFileName,
                                           std::int64_t width, std::int64_t height, const CancelCheck& cancelled = {});
// The same from a picture already decoded.
std::optional<EncodedOutput> renderResized(const QImage& source, QStringView sourceFileName, std::int64_t width,
                                           std::int64_t height, const CancelCheck& cancelled = {});

}  // namespace images
