#pragma once

#include "tools/images/engine/MetadataList.h"
#include "tools/images/screens/ImageToolScreen.h"

#include <QByteArray>

#include <functional>
#include <optional>
#include <vector>

class ActionButton;
class ActivitySpinner;
class ElidedLabel;
class PicturePreview;
class QLabel;
class MetadataTable;
class ToneLabel;

// Strip EXIF: the file's metadata listed by section, each value with a copy button, and a copy of the
// file without personal metadata, saved in the file's own format.
class StripEXIFView : public ImageToolScreen {
    Q_OBJECT
public:
    explicit StripEXIFView(const ToolContext& context, QWidget* parent = nullptr);

    using Reader = std::function<std::vector<images::metadata::Entry>(const QByteArray& bytes)>;
    // Where the list comes from (the file's metadata unless a test slows the read down).
    void setReader(Reader reader) { m_reader = std::move(reader); }

    const std::vector<images::metadata::Entry>& metadata() const { return m_metadata; }
    bool isLoadingMetadata() const { return m_isLoadingMetadata; }
    const std::optional<QByteArray>& strippedData() const { return m_strippedData; }
    QLabel* statusLabel() const { return m_status; }
    ActionButton* stripButton() const { return m_strip; }
    ActionButton* selectNewButton() const { return m_selectNew; }
    QWidget* confirmation() const { return m_confirmation; }
    MetadataTable* metadataTable() const { return m_table; }
    bool isBusy() const override;

protected:
    void imageLoaded() override;
    int displayLimit() const override { return 360; }
    // The copy is made from the file's bytes; the picture is only shown as a thumbnail.
    bool needsFullPicture() const override { return false; }

private:
    void loadMetadata();
    void showList();
    void refresh();
    void stripImageMetadata();

    Reader m_reader;
    LatestTask* m_read = nullptr;
    std::vector<images::metadata::Entry> m_metadata;
    std::optional<QByteArray> m_strippedData;
    bool m_isLoadingMetadata = false;
    PicturePreview* m_thumbnail = nullptr;
    ElidedLabel* m_name = nullptr;
    ActivitySpinner* m_spinner = nullptr;
    QLabel* m_status = nullptr;
    ActionButton* m_selectNew = nullptr;
    ActionButton* m_strip = nullptr;
    QWidget* m_confirmation = nullptr;
    QWidget* m_listDivider = nullptr;
    QWidget* m_list = nullptr;
    MetadataTable* m_table = nullptr;
};
