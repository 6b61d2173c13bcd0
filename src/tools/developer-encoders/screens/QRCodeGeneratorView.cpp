/*
 * Builds a screen that turns typed text into a QR code image at a picked size, with copy and
 * save-as-PNG actions. Each text edit resizes the input box and calls scheduleRender, which
 * records the text and passes it with the size's pixel width to a QrCode::Renderer. The renderer
 * answers through publish, which stores the image and the text it belongs to, then refresh.
 * refresh switches between the result area and the empty state, sets the caption, the accessible
 * description and the copy button's label, and ends in refreshColors. refreshColors redraws the
 * framed pixmap and button icons and also runs on every palette change.
 */
#include "tools/developer-encoders/screens/QRCodeGeneratorView.h"

#include "platform/FilePanels.h"
#include "platform/Icons.h"
#include "platform/Pasteboard.h"
#include "theme/Style.h"
#include "toolkit/CopyFeedback.h"
#include "toolkit/Divider.h"
#include "toolkit/ImageSaving.h"
#include "toolkit/PlainTextButton.h"
#include "toolkit/RoundedFieldBox.h"
#include "toolkit/SaveFailedAlert.h"
#include "toolkit/ScreenLayout.h"
#include "toolkit/SegmentedPicker.h"
#include "toolkit/SymbolLabel.h"
#include "toolkit/TextInputPanel.h"
#include "toolkit/ToneLabel.h"
#include "toolkit/ToolServices.h"
#include "tools/developer-encoders/engine/QrCodeRenderer.h"
#include "tools/developer-encoders/screens/EncoderScreenParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Side of the shown code in device-independent pixels. The label has this fixed size, and the
// pixmap holds it times the device pixel ratio: at ratio 2 that is 440×440 physical pixels.
constexpr int imageFrame = 220;

// The code as the screen shows it: fitted into the frame without smoothing (modules stay sharp), on
// white, in a rounded clip with a thin outline.
QPixmap framedCode(const QImage& image, const Palette& palette, qreal ratio)
{
    QPixmap pixmap(QSize(imageFrame, imageFrame) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The 0.5-wide outline is centred on this edge and reaches 0.25 to either side, so a
    // quarter-pixel inset keeps it exactly inside the pixmap.
    const QRectF frame(0.25, 0.25, imageFrame - 0.5, imageFrame - 0.5);
    QPainterPath clip;
    clip.addRoundedRect(frame, 8, 8);
    painter.setClipPath(clip);
    painter.fillRect(frame, Qt::white);
    // Antialiasing stays on for the rounded clip and outline. Only image scaling is switched to
    // nearest-pixel, so the modules keep hard edges when scaled up to 220.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRectF(0, 0, imageFrame, imageFrame), image);
    // The outline is drawn without the clip, otherwise its outer half would be cut away.
    painter.setClipping(false);
    painter.setPen(QPen(palette.separator, 0.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(frame, 8, 8);
    return pixmap;
}

// Wraps the spoken form of the text in curly quotes for the image's accessible description.
QString quoted(const QString& text)
{
    return QStringLiteral("“") + spokenValue(text) + QStringLiteral("”");
}

}  // namespace

QRCodeGeneratorView::QRCodeGeneratorView(const ToolContext& context, QWidget* parent) : ToolScreen(context, parent)
{
    // The renderer hands each finished image to publish. It is owned here and destroyed first in
    // the destructor.
    m_renderer = std::make_unique<QrCode::Renderer>([this](const QImage& image) { publish(image); });
    m_feedback = new CopyFeedback(this);
    // The copy button's label and icon follow the feedback state, so each change re-runs refresh.
    connect(m_feedback, &CopyFeedback::copiedChanged, this, [this] { refresh(); });

    // "Clear" is never disabled, only out of sight while there is nothing to clear; its place stays.
    m_clear = addClearButton([this] { m_input->setText(QString()); });
    QSizePolicy keepPlace = m_clear->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    m_clear->setSizePolicy(keepPlace);

    // Everything below lives in one scrolling column that takes all the body's spare height.
    const ScrollingColumn scroll = makeScrollingColumn(body(), 20);
    bodyLayout()->addWidget(scroll.area, 1);
    QWidget* content = scroll.content;
    QVBoxLayout* column = scroll.layout;

    // The text.
    auto* inputSection = new QVBoxLayout;
    inputSection->setContentsMargins(20, 16, 20, 0);
    inputSection->setSpacing(8);
    inputSection->addWidget(new ToneLabel(QStringLiteral("Text or URL"), 13, QFont::Medium, TextTone::label, content));
    const BoxedInput boxed = boxedInput(QStringLiteral("Enter text or URL…"), content);
    m_inputBox = boxed.box;
    m_input = boxed.input;
    inputSection->addWidget(m_inputBox);
    column->addLayout(inputSection);

    // The size.
    auto* sizeRow = new QHBoxLayout;
    sizeRow->setContentsMargins(20, 0, 20, 0);
    sizeRow->addWidget(new ToneLabel(QStringLiteral("Size"), 13, QFont::Normal, TextTone::secondary, content));
    sizeRow->addStretch(1);
    // The picker starts on m_size. A picked index is mapped back through QrCode::allSizes, so
    // picker order must match that array.
    m_picker = enumPicker(QrCode::allSizes, m_size, QStringLiteral("Size"), 240, content);
    connect(m_picker, &SegmentedPicker::picked, this, [this](int index) { setSelectedSize(QrCode::allSizes[std::size_t(index)]); });
    sizeRow->addWidget(m_picker);
    column->addLayout(sizeRow);
    column->addWidget(insetDivider(content, 20));

    // The code, its size and what can be done with it.
    m_result = new QWidget(content);
    auto* result = new QVBoxLayout(m_result);
    result->setContentsMargins(0, 0, 0, 20);
    result->setSpacing(20);
    m_imageLabel = new QLabel(m_result);
    m_imageLabel->setFixedSize(imageFrame, imageFrame);
    m_imageLabel->setAccessibleName(QStringLiteral("QR code"));
    result->addWidget(m_imageLabel, 0, Qt::AlignHCenter);
    m_caption = new ToneLabel(QString(), 11, QFont::Normal, TextTone::secondary, m_result);
    result->addWidget(m_caption, 0, Qt::AlignHCenter);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    buttons->addStretch(1);
    m_copy = new QPushButton(m_result);
    m_copy->setToolTip(QStringLiteral("Copy QR code to clipboard"));
    m_download = new QPushButton(QStringLiteral("Download PNG"), m_result);
    // Both buttons share font, cursor and icon size. Their colours are set in refreshColors.
    for (QPushButton* button : {m_copy, m_download}) {
        button->setFont(Style::font(13, QFont::Medium));
        button->setCursor(Qt::PointingHandCursor);
        button->setIconSize(QSize(13, 13));
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    connect(m_copy, &QPushButton::clicked, this, &QRCodeGeneratorView::copyImage);
    connect(m_download, &QPushButton::clicked, this, &QRCodeGeneratorView::savePNG);
    result->addLayout(buttons);
    column->addWidget(m_result);

    // Nothing to show yet.
    m_empty = new QWidget(content);
    // Fixed height, so the placeholder takes the same room however tall the window is.
    m_empty->setFixedHeight(200);
    auto* empty = new QVBoxLayout(m_empty);
    empty->setSpacing(12);
    empty->addStretch(1);
    empty->addWidget(new SymbolLabel(QStringLiteral("qrcode"), 48, TextTone::tertiary, m_empty), 0, Qt::AlignHCenter);
    empty->addWidget(new ToneLabel(QStringLiteral("Enter text above to generate QR code"), 13, QFont::Normal,
                                   TextTone::secondary, m_empty),
                     0, Qt::AlignHCenter);
    empty->addStretch(1);
    column->addWidget(m_empty);
    // The trailing stretch keeps the result or placeholder at the top of the column.
    column->addStretch(1);

    // The box is resized before rendering, so each edit both regrows the field and asks for a new
    // code.
    connect(m_input, &TextInputPanel::textChanged, this, [this] {
        fitInputHeight();
        scheduleRender();
    });
    // Sizes the empty field to its three-line minimum before first show.
    fitInputHeight();
    Style::watchPalette(this, [this] { refreshColors(); });
    // With no image yet, this shows the empty state and hides the result area.
    refresh();
}

QRCodeGeneratorView::~QRCodeGeneratorView()
{
    // A render still on its way is dropped here; nothing reaches this screen once it is going.
    m_renderer.reset();
}

void QRCodeGeneratorView::showEvent(QShowEvent* event)
{
    ToolScreen::showEvent(event);
    // The first show also requests a render for whatever the field holds. Later shows render
    // nothing new.
    if (!m_shown) {
        m_shown = true;
        scheduleRender();
    }
}

void QRCodeGeneratorView::setSelectedSize(QRSize size)
{
    // The picker is set even when the size is unchanged, so a call from code keeps it in step. An
    // equal size then returns without a new render.
    m_picker->setSelectedIndex(int(size));
    if (size == m_size)
        return;
    m_size = size;
    scheduleRender();
}

bool QRCodeGeneratorView::isRendering() const { return m_renderer && m_renderer->isBusy(); }

bool QRCodeGeneratorView::copied() const { return m_feedback->copied(); }

void QRCodeGeneratorView::scheduleRender()
{
    const QString text = m_input->text();
    // Clear is shown only while the field has text.
    m_clear->setVisible(!text.isEmpty());
    // Recorded before scheduling, so publish can pair the image it receives with the newest
    // requested text.
    m_requestedText = text;
    m_renderer->scheduleRender(text, QrCode::pixelSize(m_size));
}

void QRCodeGeneratorView::publish(const QImage& image)
{
    m_image = image;
    // A null image means nothing is shown, so its text is cleared too.
    m_imageText = image.isNull() ? QString() : m_requestedText;
    refresh();
}

void QRCodeGeneratorView::copyImage()
{
    // With no code on screen the button does nothing.
    if (m_image.isNull())
        return;
    ToolServices::of(this).clipboard().setImage(m_image);
    m_feedback->notifyCopied();
}

void QRCodeGeneratorView::savePNG()
{
    if (m_image.isNull())
        return;
    FilePanels::SaveRequest request;
    request.title = QStringLiteral("Save QR Code");
    request.suggestedName = QStringLiteral("qrcode.png");
    request.nameFilters = {QStringLiteral("PNG image (*.png)")};
    // The panel adds ".png" to a bare name, or to one in a format not written here, before it asks
    // whether to replace a file of that name.
    request.defaultSuffix = QStringLiteral("png");
    request.writableSuffixes = ImageSaving::writableSuffixes();
    // The file holds the code the user saw when asking to save it.
    const QImage image = m_image;
    // The panel answers later. The guard lets the callback notice that the screen is gone and
    // return.
    QPointer<QRCodeGeneratorView> self(this);
    ToolServices::of(this).files().chooseSaveFile(this, request, [self, image](const QString& chosen) {
        // An empty path from the panel ends the save without writing anything.
        if (!self || chosen.isEmpty())
            return;
        // A name ending in another picture extension gets that format's data.
        if (!ImageSaving::saveImage(chosen, image))
            self->showSaveError();
    });
}

void QRCodeGeneratorView::showSaveError()
{
    // While a failure alert is still visible a second one is not opened.
    if (m_alert && m_alert->isVisible())
        return;
    m_alert = openSaveFailedAlert(this);
}

void QRCodeGeneratorView::fitInputHeight()
{
    // The field grows with its lines from three to six, then scrolls.
    const int lines = std::clamp(int(m_input->text().count(QLatin1Char('\n'))) + 1, 3, 6);
    // Lines times the 13-point font's line spacing plus 28 fixed pixels. With a line spacing of 16
    // and three lines that is 76.
    const int height = lines * QFontMetrics(Style::font(13)).lineSpacing() + 16 + 4 + 8;
    m_inputBox->setFixedHeight(height);
}

void QRCodeGeneratorView::refresh()
{
    // A null image has width 0, so no caption is found and only the placeholder shows.
    const bool shown = !m_image.isNull();
    m_result->setVisible(shown);
    m_empty->setVisible(!shown);
    QString caption;
    // The caption comes from the size whose pixel width equals the image's width. An image of any
    // other width leaves it empty.
    for (QRSize size : QrCode::allSizes) {
        if (QrCode::pixelSize(size) == m_image.width())
            caption = QrCode::caption(size);
    }
    m_caption->setText(caption);
    // Reads, for example, "QR code of “hello”, " followed by the caption, and is cleared in the
    // empty state.
    m_imageLabel->setAccessibleDescription(shown ? QStringLiteral("QR code of ") + quoted(m_imageText) + QStringLiteral(", ") + caption
                                                 : QString());
    m_copy->setText(copied() ? QStringLiteral("Copied!") : QStringLiteral("Copy Image"));
    m_copy->setAccessibleName(m_copy->text());
    // Run last so the label's pixmap is drawn from the image just stored.
    refreshColors();
}

void QRCodeGeneratorView::refreshColors()
{
    const Palette& palette = Palette::of(this);
    // With no image the old pixmap stays in the label, which the hidden result area keeps out of
    // view.
    if (!m_image.isNull())
        m_imageLabel->setPixmap(framedCode(m_image, palette, devicePixelRatioF()));
    m_copy->setIcon(Icons::icon(copied() ? Icons::symbolName("checkmark") : Icons::symbolName("doc.on.doc"), palette.label,
                                Icons::Weight::medium));
    m_copy->setStyleSheet(borderedButtonSheet(palette, palette.label, 6, QStringLiteral("7px 16px")));
    m_download->setIcon(Icons::icon(QStringLiteral("arrow.down.circle"), QColor(Qt::white), Icons::Weight::medium));
    m_download->setStyleSheet(prominentButtonSheet(palette, 6, QStringLiteral("7px 16px")));
}
