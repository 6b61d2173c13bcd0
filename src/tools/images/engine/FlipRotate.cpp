/*
 * Maps each button's transform to Qt's exact mirror or quarter turn, and FlipRotateModel keeps the
 * loaded picture beside the current one. A caller reads generation(), transforms currentImage(),
 * then hands the result back with that generation. Load, reset and each accepted result raise the
 * counter, so a result computed from an older picture is refused.
 */
#include "tools/images/engine/FlipRotate.h"

#include <QTransform>

namespace images {

const std::array<TransformButton, 4>& transformButtons()
{
    static constexpr std::array<TransformButton, 4> buttons = {{
        {PictureTransform::flipHorizontal, "Flip H", "arrow.left.and.right"},
        {PictureTransform::flipVertical, "Flip V", "arrow.up.and.down"},
        {PictureTransform::rotateLeft, "Rotate Left", "rotate.left"},
        {PictureTransform::rotateRight, "Rotate Right", "rotate.right"},
    }};
    return buttons;
}

QImage applyTransform(const QImage& image, PictureTransform transform)
{
    if (image.isNull())
        return {};
    switch (transform) {
    case PictureTransform::flipHorizontal: return image.mirrored(true, false);
    case PictureTransform::flipVertical: return image.mirrored(false, true);
    // Qt turns by exact quarter turns without resampling; positive angles turn clockwise on screen.
    case PictureTransform::rotateLeft: return image.transformed(QTransform().rotate(-90));
    case PictureTransform::rotateRight: return image.transformed(QTransform().rotate(90));
    }
    return {};
}

void FlipRotateModel::load(const QImage& image)
{
    m_source = image;
    m_current = image;
    m_edited = false;
    ++m_generation;
}

bool FlipRotateModel::applyResult(std::uint64_t generation, const QImage& transformed)
{
    // Example: generation 3 is read, then reset raises it to 4. The result tagged 3 returns false
    // and changes nothing.
    if (generation != m_generation || transformed.isNull())
        return false;
    m_current = transformed;
    m_edited = true;
    ++m_generation;
    return true;
}

void FlipRotateModel::reset()
{
    m_current = m_source;
    m_edited = false;
    ++m_generation;
}

}  // namespace images
