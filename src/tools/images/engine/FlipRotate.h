#pragma once

#include <QImage>
#include <QString>

#include <array>
#include <cstdint>

// Flip & Rotate: exact moves of pixels that keep every pixel, never a resampling draw.
namespace images {

enum class PictureTransform { flipHorizontal, flipVertical, rotateLeft, rotateRight };

struct TransformButton {
    PictureTransform transform;
    const char* title;
    const char* symbol;
};
// The four buttons in their order: "Flip H", "Flip V", "Rotate Left", "Rotate Right".
const std::array<TransformButton, 4>& transformButtons();

// Left and right exchanged, top and bottom exchanged, a quarter turn counter-clockwise (the top edge
// becomes the left edge), a quarter turn clockwise (the top edge becomes the right edge).
QImage applyTransform(const QImage& image, PictureTransform transform);

// The picture as loaded and as transformed so far. "Reset" is enabled whenever a transform has made
// a new picture since the load or the last reset, even one that matches the loaded arrangement.
class FlipRotateModel {
public:
    void load(const QImage& image);
    // Replaces the current picture with `transformed`, the result of a transform of the picture that
    // was current when `generation` was read. A result of an older picture is refused.
    bool applyResult(std::uint64_t generation, const QImage& transformed);
    void reset();

    const QImage& sourceImage() const { return m_source; }
    const QImage& currentImage() const { return m_current; }
    bool canReset() const { return m_edited; }
    // Changes with every load, transform and reset.
    std::uint64_t generation() const { return m_generation; }

private:
    QImage m_source;
    QImage m_current;
    bool m_edited = false;
    std::uint64_t m_generation = 0;
};

}  // namespace images
