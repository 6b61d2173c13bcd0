#include "tools/images/screens/FlipRotateView.h"

#include "common/Numbers.h"
#include "platform/Icons.h"
#include "toolkit/ActionButton.h"
#include "toolkit/PicturePreview.h"
#include "tools/images/engine/ImageEncoder.h"

#include <QHBoxLayout>
#include <QSize>
#include <QVBoxLayout>

#include <algorithm>

using namespace images;

namespace {

// Any run of mirrors and quarter turns comes to one of eight arrangements: mirrored left to right or
// not, then turned clockwise 0 to 3 quarters. So a save moves the full picture at most twice, however
// many buttons were pressed.
struct Arrangement {
    bool mirrored = false;
    int turns = 0;

    void then(PictureTransform transform)
    {
        switch (transform) {
        case PictureTransform::rotateRight: turns = (turns + 1) % 4; break;
        case PictureTransform::rotateLeft: turns = (turns + 3) % 4; break;
        // A mirror after a turn equals the opposite turn after the mirror.
        case PictureTransform::flipHorizontal:
            mirrored = !mirrored;
            turns = (4 - turns) % 4;
            break;
        // Top to bottom is left to right followed by a half turn.
        case PictureTransform::flipVertical:
            mirrored = !mirrored;
            turns = (6 - turns) % 4;
            break;
        }
    }

    QImage applied(QImage picture) const
    {
        if (mirrored && turns == 2)
            return applyTransform(picture, PictureTransform::flipVertical);
        if (mirrored)
            picture = applyTransform(picture, PictureTransform::flipHorizontal);
        switch (turns) {
        case 1: return applyTransform(picture, PictureTransform::rotateRight);
        case 2: return applyTransform(applyTransform(picture, PictureTransform::flipHorizontal), PictureTransform::flipVertical);
        case 3: return applyTransform(picture, PictureTransform::rotateLeft);
        default: return picture;
        }
    }
};

}  // namespace

FlipRotateView::FlipRotateView(const ToolContext& context, QWidget* parent)
    : ImageToolScreen(context, ImageTool::flipRotate, parent)
{
    auto* content = new QWidget(this);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(20, 16, 20, 16);
    column->setSpacing(16);
    column->addStretch(1);
    m_preview = new PicturePreview(content);
    m_preview->setShadow(4, 2);
    m_preview->setAccessibleName(QStringLiteral("Picture"));
    // At most 300 high, plus room for the shadow.
    m_preview->setMaximumHeight(300 + 4 * 2 + 2);
    m_preview->setMinimumHeight(120);
    // The picture takes the height first (up to its limit); the space around it only what is left.
    column->addWidget(m_preview, 100);

    auto* transforms = new QHBoxLayout;
    transforms->setSpacing(12);
    transforms->addStretch(1);
    for (const TransformButton& entry : transformButtons()) {
        auto* button = new ActionButton(QString::fromUtf8(entry.title), ActionButton::Kind::bordered, ActionButton::Size::regular,
                                        content);
        button->setSymbol(Icons::symbolName(entry.symbol));
        const PictureTransform transform = entry.transform;
        connect(button, &QPushButton::clicked, this, [this, transform] { apply(transform); });
        transforms->addWidget(button);
        m_transformButtons.append(button);
    }
    transforms->addStretch(1);
    column->addLayout(transforms);

    auto* actions = new QHBoxLayout;
    actions->setSpacing(12);
    actions->addStretch(1);
    m_reset = new ActionButton(QStringLiteral("Reset"), ActionButton::Kind::bordered, ActionButton::Size::regular, content);
    m_selectNew = new ActionButton(QString::fromUtf8(spec().changeImageTitle), ActionButton::Kind::bordered,
                                   ActionButton::Size::regular, content);
    m_save = new ActionButton(QStringLiteral("Save"), ActionButton::Kind::prominent, ActionButton::Size::regular, content);
    for (ActionButton* button : {m_reset, m_selectNew, m_save})
        actions->addWidget(button);
    actions->addStretch(1);
    column->addLayout(actions);
    column->addStretch(1);
    setContent(content);

    connect(m_reset, &QPushButton::clicked, this, &FlipRotateView::reset);
    connect(m_selectNew, &QPushButton::clicked, this, &ImageToolScreen::selectImage);
    connect(m_save, &QPushButton::clicked, this, &FlipRotateView::saveEdited);
    refresh();
}

ActionButton* FlipRotateView::transformButton(PictureTransform transform) const
{
    return m_transformButtons.value(int(transform));
}

void FlipRotateView::imageLoaded()
{
    // Every move made on the previous picture goes with it.
    m_moves.clear();
    m_model.load(source().display);
    refresh();
}

void FlipRotateView::apply(PictureTransform transform)
{
    if (m_model.currentImage().isNull())
        return;
    m_model.applyResult(m_model.generation(), applyTransform(m_model.currentImage(), transform));
    m_moves.append(transform);
    refresh();
}

void FlipRotateView::reset()
{
    m_model.reset();
    m_moves.clear();
    refresh();
}

void FlipRotateView::refresh()
{
    m_preview->setImage(m_model.currentImage());
    // What a screen reader can tell of the picture: its size in pixels, which a quarter turn swaps.
    QSize pixels = hasImage() ? source().decoded.pixelSize : QSize();
    const auto turns = std::count_if(m_moves.begin(), m_moves.end(), [](PictureTransform move) {
        return move == PictureTransform::rotateLeft || move == PictureTransform::rotateRight;
    });
    if (turns % 2 == 1)
        pixels.transpose();
    m_preview->setAccessibleDescription(pixels.isValid() ? numbers::format("%d x %d px", pixels.width(), pixels.height())
                                                         : QString());
    m_reset->setEnabled(m_model.canReset());
}

void FlipRotateView::saveEdited()
{
    if (!hasImage())
        return;
    Arrangement arrangement;
    for (PictureTransform move : m_moves)
        arrangement.then(move);
    produceAndSave([picture = source().decoded.image, arrangement, name = source().fileName,
                    suffix = QString::fromUtf8(spec().suffix)](const LatestTask::CancelCheck&) -> std::optional<EncodedOutput> {
        const QImage moved = arrangement.applied(picture);
        if (moved.isNull())
            return std::nullopt;
        std::optional<QByteArray> png = encodePng(forOutput(moved));
        if (!png)
            return std::nullopt;
        return EncodedOutput{std::move(*png), ImageContainer::png, proposedName(name, suffix)};
    });
}
