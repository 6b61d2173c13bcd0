/*
 * Runs the Strip EXIF screen. When the base screen has loaded an image, `imageLoaded` shows its
 * name and thumbnail and starts a metadata read through `m_read`, whose result fills the table.
 * The strip button hands `produceAndSave` a job that reads the file again, strips it, and returns
 * the copy with its format and proposed name. After a good write the written bytes are kept and
 * the confirmation shows. `refresh` derives every visibility from `m_metadata`,
 * `m_isLoadingMetadata` and `m_strippedData`.
 */
#include "tools/images/screens/StripEXIFView.h"

#include "toolkit/Accessibility.h"
#include "toolkit/ActionButton.h"
#include "toolkit/ActivitySpinner.h"
#include "toolkit/Divider.h"
#include "toolkit/ElidedLabel.h"
#include "toolkit/PicturePreview.h"
#include "toolkit/ScreenLayout.h"
#include "toolkit/SymbolLabel.h"
#include "toolkit/ToneLabel.h"
#include "tools/images/engine/MetadataReader.h"
#include "tools/images/engine/MetadataStrip.h"
#include "tools/images/screens/MetadataTable.h"

#include <QFile>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace images;


// `m_reader` starts as the library's reader; `setReader` can replace it for later reads.
StripEXIFView::StripEXIFView(const ToolContext& context, QWidget* parent)
    : ImageToolScreen(context, ImageTool::stripExif, parent), m_reader(&metadata::readMetadata)
{
    // The metadata library's set-up is not safe on several threads at once: done here, before any read.
    metadata::initializeLibrary();
    // This task is separate from the base screen's load, produce and write tasks, so `isBusy` has
    // to check it as well.
    m_read = new LatestTask(this);

    const ScrollingColumn scroll = makeScrollingColumn(this, 16);
    QWidget* content = scroll.content;
    QVBoxLayout* column = scroll.layout;
    column->setContentsMargins(0, 16, 0, 16);

    auto* top = new QHBoxLayout;
    top->setContentsMargins(20, 0, 20, 0);
    top->setSpacing(16);
    m_thumbnail = new PicturePreview(content);
    m_thumbnail->setShadow(4, 2);
    m_thumbnail->setFixedSize(120 + 8, 120 + 10);
    m_thumbnail->setAccessibleName(QStringLiteral("Picture"));
    top->addWidget(m_thumbnail, 0, Qt::AlignTop);

    auto* info = new QVBoxLayout;
    info->setSpacing(6);
    m_name = new ElidedLabel(content);
    m_name->setFont(Style::font(13, QFont::DemiBold));
    info->addWidget(m_name);
    auto* statusRow = new QHBoxLayout;
    statusRow->setSpacing(6);
    m_spinner = new ActivitySpinner(14, content);
    statusRow->addWidget(m_spinner);
    m_status = new ToneLabel(QString(), Style::font(12), TextTone::secondary, content);
    statusRow->addWidget(m_status);
    statusRow->addStretch(1);
    info->addLayout(statusRow);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 4, 0, 0);
    buttons->setSpacing(8);
    m_selectNew = new ActionButton(QString::fromUtf8(spec().changeImageTitle), ActionButton::Kind::bordered,
                                   ActionButton::Size::small, content);
    m_strip = new ActionButton(metadata::stripButtonTitle(), ActionButton::Kind::prominent, ActionButton::Size::small, content);
    buttons->addWidget(m_selectNew);
    buttons->addWidget(m_strip);
    buttons->addStretch(1);
    info->addLayout(buttons);
    m_confirmation = new QWidget(content);
    auto* confirmationRow = new QHBoxLayout(m_confirmation);
    confirmationRow->setContentsMargins(0, 0, 0, 0);
    confirmationRow->setSpacing(4);
    confirmationRow->addWidget(new SymbolLabel(QStringLiteral("checkmark.circle.fill"), 11, TextTone::green, m_confirmation));
    confirmationRow->addWidget(new ToneLabel(metadata::strippedConfirmation(), Style::font(11), TextTone::secondary, m_confirmation));
    confirmationRow->addStretch(1);
    info->addWidget(m_confirmation);
    Accessibility::makeAlert(m_confirmation);
    info->addStretch(1);
    top->addLayout(info, 1);
    column->addLayout(top);

    m_listDivider = new Divider(Divider::Spacing{20, 20, 0, 0}, content);
    column->addWidget(m_listDivider);
    m_list = new QWidget(content);
    auto* listLayout = new QVBoxLayout(m_list);
    listLayout->setContentsMargins(20, 0, 20, 0);
    m_table = new MetadataTable(m_list);
    listLayout->addWidget(m_table);
    column->addWidget(m_list);
    column->addStretch(1);
    setContent(scroll.area);

    connect(m_selectNew, &QPushButton::clicked, this, &ImageToolScreen::selectImage);
    connect(m_strip, &QPushButton::clicked, this, &StripEXIFView::stripImageMetadata);
    // The first refresh runs with no image: nothing is loading and there is no list, so the strip
    // button, the divider and the list start hidden.
    refresh();
}

// The base screen does not know about the metadata read, so it is added here.
bool StripEXIFView::isBusy() const { return ImageToolScreen::isBusy() || m_read->isBusy(); }

void StripEXIFView::imageLoaded()
{
    m_name->setFullText(source().fileName);
    m_name->setAccessibleName(QStringLiteral("File: ") + source().fileName);
    m_thumbnail->setImage(source().display);
    // The previous file's strip result is dropped, so its confirmation hides for the new file.
    m_strippedData.reset();
    loadMetadata();
}

void StripEXIFView::loadMetadata()
{
    // The previous file's list stays until this read ends; a read of a file no longer shown is dropped,
    // and only the current read ends the loading state.
    m_isLoadingMetadata = true;
    refresh();
    // The job captures only the reader and a copy of the file's bytes, not the view. The
    // completion handler then replaces the list and ends the loading state.
    m_read->run([reader = m_reader, bytes = source().decoded.bytes](const LatestTask::CancelCheck&) { return reader(bytes); },
                [this](std::vector<metadata::Entry> entries) {
                    m_metadata = std::move(entries);
                    m_isLoadingMetadata = false;
                    showList();
                    refresh();
                });
}

// Groups the flat entries into sections again on each call, then rebuilds the whole table.
void StripEXIFView::showList() { m_table->setSections(metadata::groupedMetadata(m_metadata)); }

void StripEXIFView::refresh()
{
    // The strip button, the divider and the list appear only when the file has entries; a file
    // with none shows just the status.
    const bool listed = !m_metadata.empty();
    m_spinner->setVisible(m_isLoadingMetadata);
    const QString status = metadata::statusText(m_isLoadingMetadata, static_cast<std::int64_t>(m_metadata.size()));
    m_status->setText(status);
    m_status->setAccessibleName(QStringLiteral("Status: ") + status);
    m_strip->setVisible(listed);
    // The confirmation follows `m_strippedData`, which `imageLoaded` clears and a good save sets.
    m_confirmation->setVisible(m_strippedData.has_value());
    m_listDivider->setVisible(listed);
    m_list->setVisible(listed);
}

void StripEXIFView::stripImageMetadata()
{
    // Without an image there is no path to read.
    if (!hasImage())
        return;
    produceAndSave(
        [path = source().path, name = source().fileName](const LatestTask::CancelCheck& cancelled) -> std::optional<EncodedOutput> {
            // The file is read again: the copy is of the file as it is now.
            QFile file(path);
            // A file that can't be opened or is larger than `maxFileBytes` gives no output, which
            // the save reports as "Save Failed".
            if (!file.open(QIODevice::ReadOnly) || file.size() > maxFileBytes)
                return std::nullopt;
            const QByteArray bytes = file.readAll();
            // The strip gets the task's cancel check, and a null result also counts as a failure.
            std::optional<strip::StrippedCopy> copy = strip::stripMetadata(bytes, name, cancelled);
            if (!copy)
                return std::nullopt;
            // The output keeps the container and the proposed name the strip step chose, so the
            // save dialog offers the file's own format.
            return EncodedOutput{std::move(copy->bytes), copy->container, copy->proposedName};
        },
        [this](const QByteArray& written) {
            // The bytes are stored only from the callback after a good write, so the confirmation
            // never shows for a failed save.
            m_strippedData = written;
            refresh();
        });
}
