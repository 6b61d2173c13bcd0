/*
 * Builds the gradient screen: two colour inputs, an angle slider, the stylesheet text with a copy
 * button, and an image export at a preset or custom size. Each input writes one member (a colour,
 * the angle or the aspect) and calls refresh, which pushes all of them back out to the preview,
 * the editors, the labels and the size row. While refresh sets the editors, m_showing makes the
 * view ignore their change signals. Export runs in two steps: renderGradientImage starts the
 * GradientExporter, whose pngReady signal reaches savePNG, which asks for a file name and writes
 * the PNG bytes or redraws the image for another format. Failures and the size limit show one
 * window-modal alert at a time.
 */
#include "tools/colors/screens/GradientGeneratorView.h"

#include "common/AtomicSave.h"
#include "platform/FilePanels.h"
#include "toolkit/ColorWell.h"
#include "toolkit/Divider.h"
#include "toolkit/ImageSaving.h"
#include "toolkit/InlineCopyButton.h"
#include "toolkit/LatestTask.h"
#include "toolkit/RoundedFieldBox.h"
#include "toolkit/SaveFailedAlert.h"
#include "toolkit/SegmentedPicker.h"
#include "toolkit/ToolServices.h"
#include "tools/colors/engine/BaseColorEditor.h"
#include "tools/colors/engine/GradientExporter.h"
#include "tools/colors/engine/QColorBridge.h"
#include "tools/colors/screens/BaseColorRow.h"
#include "tools/colors/screens/ColorScreenParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSlider>
#include <QVBoxLayout>

// The gradient over a rounded rectangle, drawn live as the colours and the angle change.
class GradientPreview : public QLabel {
public:
    explicit GradientPreview(QWidget* parent) : QLabel(parent)
    {
        // The height is fixed at 120 and the width follows the column, so the drawing below scales
        // with the width only.
        setFixedHeight(120);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    // The description is the stylesheet text that refresh passes in, so a screen reader hears
    // "Preview: " followed by that text; update only schedules a repaint.
    void setGradient(ColorF color1, ColorF color2, double angle, const QString& description)
    {
        m_color1 = qColorFromColor(color1);
        m_color2 = qColorFromColor(color2);
        m_angle = angle;
        setAccessibleName(QStringLiteral("Preview: ") + description);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box(rect());
        // The line's ends are relative to the box and are scaled by its width and height; for
        // example, an end at (1, 0.5) on a 400 by 120 box lands at (400, 60).
        const GradientLine line = unitGradientLine(m_angle);
        QLinearGradient gradient(QPointF(line.start.x() * box.width(), line.start.y() * box.height()),
                                 QPointF(line.end.x() * box.width(), line.end.y() * box.height()));
        // Past either end of the line, the end colour fills the rest of the box.
        gradient.setSpread(QGradient::PadSpread);
        gradient.setColorAt(0, m_color1);
        gradient.setColorAt(1, m_color2);
        QPainterPath path;
        path.addRoundedRect(box, 12, 12);
        painter.fillPath(path, gradient);
        // The 1-pixel border is inset by half a pixel, and its radius is reduced by the same
        // amount, so the stroke lies on pixel centres just inside the filled shape's edge.
        painter.setPen(QPen(Palette::of(this).separator, 1));
        painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 11.5, 11.5);
    }

private:
    QColor m_color1;
    QColor m_color2;
    double m_angle = 90;
};

GradientGeneratorView::GradientGeneratorView(const ToolContext& context, QWidget* parent) : ToolScreen(context, parent)
{
    // The default pair depends on whether the theme is dark; followTheme reads it again on a
    // palette change for any colour not yet picked.
    const auto [blue, purple] = defaultGradientColors(Palette::of(this).isDark);
    m_color1 = blue;
    m_color2 = purple;
    // Both export helpers are children of the view, and their signals are connected before any
    // export can start.
    m_exporter = new GradientExporter(this);
    m_otherFormatSave = new LatestTask(this);
    connect(m_exporter, &GradientExporter::pngReady, this, &GradientGeneratorView::savePNG);
    connect(m_exporter, &GradientExporter::failed, this, &GradientGeneratorView::showSaveFailed);

    QVBoxLayout* column = colorui::addColorColumn(this);
    QWidget* content = column->parentWidget();

    m_preview = new GradientPreview(content);
    column->addWidget(m_preview);

    // The two colours.
    auto* colors = new QHBoxLayout;
    colors->setSpacing(20);
    // The two cells are built the same way; the captured index i decides which colour, picked flag
    // and editor each cell's handler touches.
    for (int i = 0; i < 2; ++i) {
        const QString caption = i == 0 ? QStringLiteral("Color 1") : QStringLiteral("Color 2");
        auto* cell = new QVBoxLayout;
        cell->setSpacing(6);
        cell->addWidget(colorui::sectionCaption(caption, content));
        auto* row = new QHBoxLayout;
        row->setSpacing(8);
        m_wells[i] = new ColorWell(caption, content);
        row->addWidget(m_wells[i]);
        // The hex text under the caption is a field too: the colour panel's own hex box rewrites what
        // is typed into it, so this is where a colour is typed. It reads as the caption it replaces.
        m_hexFields[i] = colorui::makeHexField(caption + QStringLiteral(" hex"), content);
        m_hexFields[i]->setFont(Style::monospaceFont(12, QFont::Medium));
        m_hexFields[i]->setFixedWidth(96);
        row->addWidget(m_hexFields[i]);
        const ColorF start = i == 0 ? m_color1 : m_color2;
        // The editor starts from the starting colour's hex text and is owned by the view, not by
        // the cell.
        m_editors[i] = new BaseColorEditor(gradientHexString(start), start, BaseColorEditor::WellReading::rounded, this);
        colorui::bindHexEditor(m_hexFields[i], m_wells[i], m_editors[i]);
        cell->addLayout(row);
        colors->addLayout(cell);
        connect(m_editors[i], &BaseColorEditor::wellColorChanged, this, [this, i](ColorF color) {
            // refresh writes the colours back into the editors. Without this guard, every refresh
            // would mark both colours as picked, which stops them from following the theme, and
            // would call refresh again from inside itself.
            if (m_showing)
                return;
            (i == 0 ? m_color1 : m_color2) = color;
            // Only a change made by the user sets the flag; once it is set, followTheme leaves
            // this colour alone.
            m_picked[i] = true;
            refresh();
        });
    }
    colors->addStretch(1);
    column->addLayout(colors);

    // The angle.
    auto* angle = new QVBoxLayout;
    angle->setSpacing(8);
    auto* angleRow = new QHBoxLayout;
    angleRow->addWidget(colorui::sectionCaption(QStringLiteral("Angle"), content));
    angleRow->addStretch(1);
    m_angleLabel = new ToneLabel(QString(), Style::monospaceFont(13, QFont::Medium), TextTone::label, content);
    angleRow->addWidget(m_angleLabel);
    angle->addLayout(angleRow);
    m_slider = new QSlider(Qt::Horizontal, content);
    // The slider works in whole degrees from 0 to 360, and Page Up or Page Down moves it by 15.
    // The initial value 90 comes from m_angle.
    m_slider->setRange(0, 360);
    m_slider->setSingleStep(1);
    m_slider->setPageStep(15);
    m_slider->setValue(int(m_angle));
    m_slider->setAccessibleName(QStringLiteral("Angle"));
    connect(m_slider, &QSlider::valueChanged, this, [this](int value) {
        m_angle = value;
        refresh();
    });
    angle->addWidget(m_slider);
    column->addLayout(angle);
    column->addWidget(new Divider(Qt::Horizontal, content));

    // The stylesheet text.
    auto* css = new QVBoxLayout;
    css->setSpacing(8);
    css->addWidget(colorui::sectionCaption(QStringLiteral("CSS Output"), content));
    auto* cssRow = new QHBoxLayout;
    cssRow->setSpacing(8);
    auto* cssBox = new RoundedFieldBox(content);
    cssBox->setCornerRadius(6);
    auto* cssBoxLayout = new QHBoxLayout(cssBox);
    cssBoxLayout->setContentsMargins(10, 10, 10, 10);
    m_css = new ToneLabel(QString(), Style::monospaceFont(12, QFont::Medium), TextTone::label, cssBox);
    m_css->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_css->setWordWrap(true);
    cssBoxLayout->addWidget(m_css);
    cssRow->addWidget(cssBox, 1);
    m_cssCopy = new InlineCopyButton(QStringLiteral("CSS"), content);
    cssRow->addWidget(m_cssCopy);
    css->addLayout(cssRow);
    column->addLayout(css);
    column->addWidget(new Divider(Qt::Horizontal, content));

    // The export.
    auto* exportColumn = new QVBoxLayout;
    exportColumn->setSpacing(8);
    exportColumn->addWidget(colorui::sectionCaption(QStringLiteral("Export as Image"), content));
    QStringList titles;
    // The titles are listed in the same order as allExportAspects, so the index that the picker
    // reports maps straight back through that array.
    for (ExportAspect aspect : allExportAspects)
        titles.append(rawValue(aspect));
    m_picker = new SegmentedPicker(titles, 420, content);
    m_picker->setAccessibleName(QStringLiteral("Aspect Ratio"));
    // The first segment is selected on screen; m_aspect keeps its initial value until the first
    // pick.
    m_picker->setSelectedIndex(0);
    connect(m_picker, &SegmentedPicker::picked, this, [this](int index) {
        m_aspect = allExportAspects[index];
        refresh();
    });
    exportColumn->addWidget(m_picker);
    m_sizeLabel = colorui::hexCaption(content, 12, QFont::Medium);
    exportColumn->addWidget(m_sizeLabel);

    m_customRow = new QWidget(content);
    auto* custom = new QHBoxLayout(m_customRow);
    custom->setContentsMargins(0, 0, 0, 0);
    custom->setSpacing(12);
    // The lambda captures by reference but is only called in the next two lines, while the
    // constructor's locals still exist. It returns the field so the caller can store it.
    const auto addSide = [&](const QString& letter, const QString& placeholder, const QString& text) {
        auto* side = new QHBoxLayout;
        side->setSpacing(4);
        side->addWidget(new ToneLabel(letter, Style::font(11, QFont::Medium), TextTone::secondary, m_customRow));
        auto* field = new QLineEdit(text, m_customRow);
        field->setPlaceholderText(placeholder);
        field->setAccessibleName(placeholder);
        field->setFont(Style::monospaceFont(12, QFont::Medium));
        field->setFixedWidth(80);
        side->addWidget(field);
        custom->addLayout(side);
        return field;
    };
    // These texts are read only when the chosen aspect has no preset size; chooseExportSize then
    // parses them.
    m_widthField = addSide(QStringLiteral("W"), QStringLiteral("Width"), QStringLiteral("1920"));
    m_heightField = addSide(QStringLiteral("H"), QStringLiteral("Height"), QStringLiteral("1080"));
    custom->addWidget(new ToneLabel(QStringLiteral("px"), Style::font(11), TextTone::tertiary, m_customRow));
    custom->addStretch(1);
    exportColumn->addWidget(m_customRow);

    m_download = new QPushButton(QStringLiteral("Download PNG"), content);
    m_download->setFont(Style::font(13, QFont::Medium));
    colorui::styleProminentButton(m_download, QStringLiteral("arrow.down.circle.fill"), 36);
    connect(m_download, &QPushButton::clicked, this, &GradientGeneratorView::renderGradientImage);
    exportColumn->addSpacing(6);
    exportColumn->addWidget(m_download);
    column->addLayout(exportColumn);
    column->addStretch(1);

    // A palette change reapplies the default colours to any colour not yet picked.
    Style::watchPalette(this, [this] { followTheme(); });
    // The first refresh fills the labels, the preview and the size row before the screen is shown.
    refresh();
}

QWidget* GradientGeneratorView::preview() const { return m_preview; }

QString GradientGeneratorView::cssText() const { return cssGradientString(m_angle, m_color1, m_color2); }

bool GradientGeneratorView::customRowVisible() const { return !m_customRow->isHidden(); }

// Counts as busy while either the PNG export or a save in another format is running.
bool GradientGeneratorView::isExporting() const { return m_exporter->isBusy() || m_otherFormatSave->isBusy(); }

// A colour the user picked keeps its value; only colours still on their defaults take the new
// theme's pair.
void GradientGeneratorView::followTheme()
{
    const auto [blue, purple] = defaultGradientColors(Palette::of(this).isDark);
    if (!m_picked[0])
        m_color1 = blue;
    if (!m_picked[1])
        m_color2 = purple;
    refresh();
}

void GradientGeneratorView::refresh()
{
    const QString css = cssText();
    m_preview->setGradient(m_color1, m_color2, m_angle, css);
    // For each call to setWellColor, the rollback sets m_showing to true and restores its earlier
    // value at the end of that loop pass.
    for (int i = 0; i < 2; ++i) {
        const ColorF color = i == 0 ? m_color1 : m_color2;
        const QScopedValueRollback showing(m_showing, true);
        m_editors[i]->setWellColor(color);
    }
    const QString angle = angleText(m_angle);
    m_angleLabel->setText(angle);
    colorui::describeValue(m_angleLabel, QStringLiteral("Angle"), angle);
    m_css->setText(css);
    colorui::describeValue(m_css, QStringLiteral("CSS Output"), css);
    m_cssCopy->setValue(css);

    // An aspect with a preset gives its size and shows it in the label; an aspect without one
    // hides the label and shows the width and height row. Exactly one of the two is visible.
    const auto preset = exportSize(m_aspect);
    m_sizeLabel->setVisible(bool(preset));
    m_customRow->setVisible(!preset);
    if (preset) {
        const QString size = exportSizeText(*preset);
        m_sizeLabel->setText(size);
        colorui::describeValue(m_sizeLabel, QStringLiteral("Export size"), size);
    }
}

void GradientGeneratorView::renderGradientImage()
{
    // The outcome decides the next step: ignored returns without a message, tooLarge shows the
    // size-limit alert, and ready carries the size to draw.
    const ExportSizeChoice choice = chooseExportSize(m_aspect, m_widthField->text(), m_heightField->text());
    switch (choice.outcome) {
    case ExportSizeChoice::Outcome::ignored:
        return;
    case ExportSizeChoice::Outcome::tooLarge:
        showAlert(exportTooLargeTitle(), exportTooLargeMessage());
        return;
    case ExportSizeChoice::Outcome::ready:
        // A click while the previous export is still drawing starts nothing more.
        if (m_exporter->start({m_color1, m_color2, m_angle, choice.size})) {
            // The drawn values are recorded only when the exporter accepts the job, so a later
            // save in another format redraws what was exported even if the user has since changed
            // the colours or the angle.
            m_exportColors[0] = m_color1;
            m_exportColors[1] = m_color2;
            m_exportAngle = m_angle;
        }
        return;
    }
}

void GradientGeneratorView::savePNG(const QByteArray& png, QSize size)
{
    FilePanels::SaveRequest request;
    request.title = QStringLiteral("Save Gradient");
    request.suggestedName = proposedGradientFileName(size);
    request.nameFilters = {QStringLiteral("PNG Image (*.png)")};
    // The panel adds ".png" to a bare name, or to one in a format not written here, before it asks
    // whether to replace a file of that name.
    request.defaultSuffix = QStringLiteral("png");
    request.writableSuffixes = ImageSaving::writableSuffixes();
    // The panel may answer after the view is gone, so the callback holds a QPointer. It takes the
    // PNG bytes and size by value, and an empty name means the panel was cancelled.
    ToolServices::of(this).files().chooseSaveFile(
        this, request, [self = QPointer<GradientGeneratorView>(this), png, size](const QString& chosen) {
            if (!self || chosen.isEmpty())
                return;
            // A name with no known picture format, or a PNG name, gets the exported bytes as they
            // are, written atomically.
            const std::optional<QByteArray> format = ImageSaving::formatForName(chosen);
            if (!format || *format == "png") {
                if (!saveFileAtomically(chosen, png))
                    self->showSaveFailed();
                return;
            }
            // A name ending in another picture extension gets that format's data, drawn again rather
            // than read back from the PNG (which may be larger than a picture Qt agrees to decode), and
            // encoded off the UI thread.
            self->m_otherFormatSave->run(
                [chosen, color1 = self->m_exportColors[0], color2 = self->m_exportColors[1],
                 angle = self->m_exportAngle, size](const LatestTask::CancelCheck&) {
                    // The leading :: selects the free drawing function, not this class's member of
                    // the same name. The job uses only values copied into the lambda, never the
                    // view.
                    return ImageSaving::saveImage(chosen, ::renderGradientImage(color1, color2, angle, size));
                },
                [self](bool saved) {
                    // The view is checked again because it may have been destroyed while the job
                    // ran.
                    if (self && !saved)
                        self->showSaveFailed();
                });
        });
}

void GradientGeneratorView::showAlert(const QString& title, const QString& message)
{
    // An earlier alert is scheduled for deletion so only one is on screen; because m_alert is a
    // QPointer, it reads as null once that alert is deleted or closed.
    if (m_alert)
        m_alert->deleteLater();
    m_alert = new QMessageBox(QMessageBox::Warning, title, message, QMessageBox::Ok, this);
    m_alert->setWindowModality(Qt::WindowModal);
    m_alert->setAttribute(Qt::WA_DeleteOnClose);
    // open shows the box as modal to its window without blocking this call; WA_DeleteOnClose frees
    // it when it is dismissed.
    m_alert->open();
}

void GradientGeneratorView::showSaveFailed()
{
    if (m_alert)
        m_alert->deleteLater();
    // The failure alert takes the same single slot as the size-limit alert, so either one replaces
    // the other.
    m_alert = openSaveFailedAlert(this);
}
