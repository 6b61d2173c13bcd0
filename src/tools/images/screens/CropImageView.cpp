/*
 * Crop screen: a CropArea above two info labels and a row of three buttons. The area's
 * selectionChanged and displaySizeChanged both drive refresh, which rewrites the size texts and
 * enables the buttons from pixelCropRect. pixelCropRect maps the area's display-space selection
 * onto the decoded image's pixels. cropAndSave trims that rectangle to the image, then cuts and
 * encodes a captured copy through produceAndSave.
 */
#include "tools/images/screens/CropImageView.h"

#include "toolkit/ActionButton.h"
#include "toolkit/Divider.h"
#include "toolkit/ToneLabel.h"
#include "tools/images/engine/CropGeometry.h"
#include "tools/images/engine/ImageEncoder.h"
#include "tools/images/screens/CropArea.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

using namespace images;

CropImageView::CropImageView(const ToolContext& context, QWidget* parent)
    : ImageToolScreen(context, ImageTool::cropImage, parent)
{
    auto* content = new QWidget(this);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    m_area = new CropArea(content);
    auto* areaHolder = new QHBoxLayout;
    areaHolder->setContentsMargins(16, 8, 16, 0);
    areaHolder->addWidget(m_area);
    column->addLayout(areaHolder, 1);

    auto* info = new QHBoxLayout;
    info->setContentsMargins(20, 0, 20, 0);
    info->setSpacing(16);
    m_imageSize = new ToneLabel(QString(), Style::font(12), TextTone::secondary, content);
    info->addWidget(m_imageSize);
    m_selection = new ToneLabel(QString(), Style::font(12), TextTone::tertiary, content);
    // Tall enough for either of its fonts, so taking the other one does not move the picture.
    m_selection->setMinimumHeight(std::max(QFontMetrics(Style::font(12)).height(),
                                           QFontMetrics(Style::monospaceFont(12, QFont::Medium)).height()));
    info->addWidget(m_selection);
    info->addStretch(1);
    column->addLayout(info);

    auto* bottom = new QVBoxLayout;
    bottom->setSpacing(0);
    bottom->addWidget(new Divider(Qt::Horizontal, content));
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(20, 12, 20, 12);
    buttons->setSpacing(12);
    buttons->addStretch(1);
    m_selectNew = new ActionButton(QString::fromUtf8(spec().changeImageTitle), ActionButton::Kind::bordered,
                                   ActionButton::Size::regular, content);
    m_reset = new ActionButton(QStringLiteral("Reset Selection"), ActionButton::Kind::bordered, ActionButton::Size::regular,
                               content);
    m_crop = new ActionButton(QStringLiteral("Crop & Save"), ActionButton::Kind::prominent, ActionButton::Size::regular,
                              content);
    for (ActionButton* button : {m_selectNew, m_reset, m_crop})
        buttons->addWidget(button);
    buttons->addStretch(1);
    bottom->addLayout(buttons);
    // The divider meets the button row; the column's spacing stays above it.
    column->addLayout(bottom);
    setContent(content);

    connect(m_area, &CropArea::selectionChanged, this, &CropImageView::refresh);
    // A new drawn size changes how the selection maps to pixels, so the labels are rebuilt then
    // too.
    connect(m_area, &CropArea::displaySizeChanged, this, &CropImageView::refresh);
    connect(m_selectNew, &QPushButton::clicked, this, &ImageToolScreen::selectImage);
    // A null rect clears the selection; setCropRect then emits selectionChanged, which runs
    // refresh.
    connect(m_reset, &QPushButton::clicked, this, [this] { m_area->setCropRect(QRectF()); });
    connect(m_crop, &QPushButton::clicked, this, &CropImageView::cropAndSave);
    refresh();
}

void CropImageView::imageLoaded()
{
    // The point size sets the picture's proportions in the area, and setPicture drops any earlier
    // selection.
    m_area->setPicture(source().display, source().decoded.pointSize);
    refresh();
}

std::optional<QRect> CropImageView::pixelCropRect() const
{
    // Without an image there is no mapping. Otherwise crop::pixelCropRect decides from the drawn
    // selection, the pixel size and the display size.
    if (!hasImage())
        return std::nullopt;
    return crop::pixelCropRect(m_area->cropRect(), source().decoded.pixelSize, m_area->imageDisplaySize());
}

bool CropImageView::isValidCrop() const { return hasImage() && crop::isValidCrop(pixelCropRect(), source().decoded.pixelSize); }

void CropImageView::refresh()
{
    // An invalid size gives an empty text, which hides the label below.
    const QSize pixels = hasImage() ? source().decoded.pixelSize : QSize();
    const QString imageText = pixels.isValid() ? crop::imageSizeText(pixels) : QString();
    m_imageSize->setText(imageText);
    m_imageSize->setAccessibleName(imageText);
    m_imageSize->setVisible(!imageText.isEmpty());
    const std::optional<QRect> selection = pixelCropRect();
    if (selection) {
        m_selection->setText(crop::selectionSizeText(*selection));
        // A real selection shows in the monospace accent style; otherwise the drag hint shows in
        // the plain tertiary style.
        m_selection->setFont(Style::monospaceFont(12, QFont::Medium));
        m_selection->setTone(TextTone::accent);
    } else {
        m_selection->setText(crop::dragHint());
        m_selection->setFont(Style::font(12));
        m_selection->setTone(TextTone::tertiary);
    }
    // The texts carry their own captions ("Image: …", "Selection: …"): read as they stand.
    m_selection->setAccessibleName(m_selection->text());
    m_area->setAccessibleDescription(m_selection->text());
    m_reset->setEnabled(crop::resetEnabled(m_area->cropRect()));
    // Crop & Save follows isValidCrop, so it needs an image and a valid pixel rectangle.
    m_crop->setEnabled(isValidCrop());
}

void CropImageView::cropAndSave()
{
    const std::optional<QRect> selection = pixelCropRect();
    if (!hasImage() || !selection)
        return;
    // The rectangle is trimmed to the image before the copy below is cut.
    const QRect pixels = crop::trimmedToImage(*selection, source().decoded.pixelSize);
    // The image, rectangle and name are captured by value, so a later load or selection cannot
    // change this save.
    produceAndSave([picture = source().decoded.image, pixels, name = source().fileName,
                    suffix = QString::fromUtf8(spec().suffix)](const LatestTask::CancelCheck&) -> std::optional<EncodedOutput> {
        const QImage cut = crop::cropImage(picture, pixels);
        // An empty cut gives no output.
        if (cut.isNull())
            return std::nullopt;
        std::optional<QByteArray> png = encodePng(forOutput(cut));
        if (!png)
            return std::nullopt;
        return EncodedOutput{std::move(*png), ImageContainer::png, proposedName(name, suffix)};
    });
}
