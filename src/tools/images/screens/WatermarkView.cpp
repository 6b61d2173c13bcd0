/*
 * Runs the Watermark screen. The controls edit `m_settings`, and each change starts a render of
 * the screen-size copy through `m_render`; its result becomes `m_preview` and the picture shown.
 * Each preview also carries the full picture, point size, file name and the settings it was drawn
 * with. Saving therefore redraws that exact preview on the full picture off the UI thread and
 * encodes it as PNG under the name from `proposedWatermarkName`. `refresh` keeps the value labels,
 * spinner and save button in step with the state.
 */
#include "tools/images/screens/WatermarkView.h"

#include "toolkit/ActionButton.h"
#include "toolkit/ActivitySpinner.h"
#include "toolkit/Divider.h"
#include "toolkit/PicturePreview.h"
#include "toolkit/ToneLabel.h"
#include "tools/images/engine/ImageEncoder.h"
#include "tools/images/screens/ImageScreenParts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

using namespace images;
using namespace images::watermark;
using namespace imagescreens;

namespace {

// The opacity slider moves in steps of 0.05 from 0.1 to 1: positions 2 to 20.
constexpr double opacityStep = 0.05;

// A part of the controls: its caption in capitals, and under it the control.
QVBoxLayout* addPart(QVBoxLayout* column, const QString& caption, QLabel** value, QWidget* parent)
{
    auto* part = new QVBoxLayout;
    part->setSpacing(6);
    auto* header = new QHBoxLayout;
    header->addWidget(new ToneLabel(caption.toUpper(), Style::font(11, QFont::DemiBold), TextTone::secondary, parent));
    header->addStretch(1);
    // A part given a value pointer also gets a monospace label at the right of its caption, handed
    // back through the pointer for `refresh` to fill. Text and Position pass null.
    if (value) {
        *value = new ToneLabel(QString(), Style::monospaceFont(12), TextTone::secondary, parent);
        header->addWidget(*value);
    }
    part->addLayout(header);
    column->addLayout(part);
    // Returned so the caller can add its control under the caption.
    return part;
}

}  // namespace

// `m_rasterizer` starts as `rasterizeText` and is copied into every render job and save job.
WatermarkView::WatermarkView(const ToolContext& context, QWidget* parent)
    : ImageToolScreen(context, ImageTool::watermark, parent), m_rasterizer(&rasterizeText)
{
    // This task is separate from the base screen's tasks, so `isBusy` checks both.
    m_render = new LatestTask(this);
    auto* content = new QWidget(this);
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    auto* previewArea = new QWidget(content);
    auto* previewGrid = new QGridLayout(previewArea);
    previewGrid->setContentsMargins(16, 16, 16, 16);
    m_picture = new PicturePreview(previewArea);
    m_picture->setShadow(4, 2);
    m_picture->setMaximumHeight(300 + 4 * 2 + 2);
    m_picture->setAccessibleName(QStringLiteral("Preview"));
    // Unaligned, it takes the width and at most its height, centred in what is left.
    previewGrid->addWidget(m_picture, 0, 0);
    m_spinner = new ActivitySpinner(16, previewArea);
    // The spinner is placed in the same grid cell as the picture, centred, so it shows over the
    // old preview while a render runs.
    previewGrid->addWidget(m_spinner, 0, 0, Qt::AlignCenter);
    row->addWidget(previewArea, 1);
    row->addWidget(new Divider(Qt::Vertical, content));

    auto* controls = new QWidget(content);
    // 252 wide: 220 for the controls plus the 16-pixel margins on each side, set just below.
    controls->setFixedWidth(220 + 2 * 16);
    auto* column = new QVBoxLayout(controls);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(16);

    QVBoxLayout* textPart = addPart(column, QStringLiteral("Text"), nullptr, controls);
    m_text = makeTextField(QStringLiteral("Watermark text"), QStringLiteral("Watermark text"), controls);
    m_text->setText(m_settings.text);
    textPart->addWidget(m_text);

    QVBoxLayout* positionPart = addPart(column, QStringLiteral("Position"), nullptr, controls);
    m_position = new QComboBox(controls);
    m_position->setAccessibleName(QStringLiteral("Position"));
    m_position->setFont(Style::font(13));
    for (WatermarkPosition position : allPositions())
        m_position->addItem(menuText(position));
    // The combo's index is set from the enum value, while the handler maps an index back through
    // `allPositions()`. The two orders must therefore match.
    m_position->setCurrentIndex(int(m_settings.position));
    positionPart->addWidget(m_position);

    QVBoxLayout* sizePart = addPart(column, QStringLiteral("Font Size"), &m_fontSizeValue, controls);
    m_fontSize = makeSlider(12, 72, 1, QStringLiteral("Font Size"), controls);
    m_fontSize->setValue(int(m_settings.fontSize));
    sizePart->addWidget(m_fontSize);

    QVBoxLayout* opacityPart = addPart(column, QStringLiteral("Opacity"), &m_opacityValue, controls);
    m_opacity = makeSlider(2, 20, 1, QStringLiteral("Opacity"), controls);
    // Slider positions 2 to 20 stand for opacities 0.1 to 1.0. Example: 0.5 / 0.05 = 10. Rounding
    // guards against a quotient just below a whole number being cut to the one beneath.
    m_opacity->setValue(int(std::lround(m_settings.opacity / opacityStep)));
    opacityPart->addWidget(m_opacity);

    column->addWidget(new Divider(Qt::Horizontal, controls));
    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(8);
    m_save = new ActionButton(QStringLiteral("Save Watermarked Image"), ActionButton::Kind::prominent,
                              ActionButton::Size::regular, controls);
    m_selectNew = new ActionButton(QString::fromUtf8(spec().changeImageTitle), ActionButton::Kind::bordered,
                                   ActionButton::Size::regular, controls);
    buttons->addWidget(m_save);
    buttons->addWidget(m_selectNew);
    column->addLayout(buttons);
    column->addStretch(1);
    row->addWidget(controls);
    setContent(content);

    // Every edit renders again; only the newest render lands.
    connect(m_text, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_settings.text = text;
        generatePreview();
    });
    // The combo reports -1 when it has no current item; that index is ignored rather than used to
    // index `allPositions()`.
    connect(m_position, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index < 0)
            return;
        m_settings.position = allPositions()[size_t(index)];
        generatePreview();
    });
    connect(m_fontSize, &QSlider::valueChanged, this, [this](int size) {
        m_settings.fontSize = size;
        // The sliders refresh at once, so the value label follows the drag before the render
        // lands. Example: position 13 gives opacity 0.65.
        refresh();
        generatePreview();
    });
    connect(m_opacity, &QSlider::valueChanged, this, [this](int position) {
        m_settings.opacity = position * opacityStep;
        refresh();
        generatePreview();
    });
    connect(m_save, &QPushButton::clicked, this, &WatermarkView::saveWatermarked);
    connect(m_selectNew, &QPushButton::clicked, this, &ImageToolScreen::selectImage);
    refresh();
}

bool WatermarkView::isBusy() const { return ImageToolScreen::isBusy() || m_render->isBusy(); }

void WatermarkView::imageLoaded()
{
    // The old preview stays until the new picture's render ends.
    generatePreview();
}

void WatermarkView::generatePreview()
{
    // Edits made before any image only change `m_settings`; the first load then renders with them.
    if (!hasImage())
        return;
    m_isGenerating = true;
    refresh();
    // The record is filled on the UI thread from `source()`, so a later save has the full picture
    // and settings without reading the view again.
    Preview made;
    made.fullPicture = source().decoded.image;
    made.pointSize = source().decoded.pointSize;
    made.fileName = source().fileName;
    made.settings = m_settings;
    m_render->run(
        [made, picture = source().display, rasterize = m_rasterizer](const LatestTask::CancelCheck& cancelled) mutable {
            // The watermark is drawn on the screen-size copy. `fullPicture` rides along unused
            // until a save.
            made.image = renderWatermark(picture, made.pointSize, made.settings, rasterize, cancelled);
            return made;
        },
        [this](Preview preview) {
            // The spinner stays until the newest render ends; an older one never lands.
            m_preview = std::move(preview);
            m_isGenerating = false;
            m_picture->setImage(m_preview.image);
            refresh();
        });
}

void WatermarkView::refresh()
{
    const QString size = fontSizeText(m_settings.fontSize);
    setFigure(m_fontSizeValue, QStringLiteral("Font Size"), size);
    m_fontSize->setAccessibleDescription(size);
    const QString opacity = opacityText(m_settings.opacity);
    setFigure(m_opacityValue, QStringLiteral("Opacity"), opacity);
    m_opacity->setAccessibleDescription(opacity);
    m_spinner->setVisible(m_isGenerating);
    // Save stays off until a render has produced a picture, and it stays on during later renders
    // with the last preview.
    m_save->setEnabled(!m_preview.image.isNull());
}

void WatermarkView::saveWatermarked()
{
    // Nothing can be saved before the first preview lands.
    if (m_preview.image.isNull())
        return;
    // What is saved is the preview on screen, drawn again on the full picture.
    produceAndSave([made = m_preview, rasterize = m_rasterizer](const LatestTask::CancelCheck& cancelled)
                       -> std::optional<EncodedOutput> {
        // The full-size drawing uses the preview's own settings, not `m_settings`, so edits whose
        // render has not landed don't change what is saved.
        const QImage full = renderWatermark(made.fullPicture, made.pointSize, made.settings, rasterize, cancelled);
        if (full.isNull())
            return std::nullopt;
        // The output is always PNG, whatever the source format. A null result from encoding counts
        // as a failure.
        std::optional<QByteArray> png = encodePng(forOutput(full));
        if (!png)
            return std::nullopt;
        return EncodedOutput{std::move(*png), ImageContainer::png, proposedWatermarkName(made.fileName)};
    });
}
