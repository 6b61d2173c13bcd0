#pragma once

#include "toolkit/ToolScreen.h"

#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace pdf {
class Document;
}
class FileBanner;
namespace pdfui {
class FileRow;
}

// The frame of the tools that make a new PDF from pages of one source (Split, Rotate): the drop zone
// until a file is loaded, then a scrolling column with the file row; loading, the red message, and
// saving the result next to the source's name. The source is opened afresh at each save; no document
// is held between actions.
class PageToolScreen : public ToolScreen {
    Q_OBJECT
public:
    struct Look {
        QString symbol;  // the drop zone's
        QString prompt;
        bool showsPageCount = false;
    };
    PageToolScreen(const ToolContext& context, const Look& look, QWidget* parent = nullptr);

    // A dropped file: judged by its name's extension first.
    void loadPdf(const QString& path);
    // A file chosen in the panel: opened without a type test.
    void openPdf(const QString& path);

    QString sourcePath() const { return m_sourcePath; }
    qint64 pageCount() const { return m_pageCount; }
    std::optional<QString> error() const { return m_error; }
    QLabel* errorLabel() const { return m_errorLabel; }
    pdfui::FileRow* fileRow() const { return m_fileRow; }
    FileBanner* banner() const { return m_banner; }
    QPushButton* selectButton() const { return m_select; }

protected:
    // Where a tool puts its own rows, below the file row.
    QVBoxLayout* column() const { return m_column; }
    void setError(std::optional<QString> error);
    // After a file was loaded, for what the tool resets.
    virtual void fileLoaded() {}
    // The source opened again; nothing when it can no longer be read.
    std::shared_ptr<pdf::Document> reopenSource() const;
    // The save panel proposing "<name><suffix>", then the write; a failure shows the alert.
    void saveDocument(std::shared_ptr<pdf::Document> document, const QString& suffix);

private:
    void selectPdf();

    QString m_sourcePath;
    qint64 m_pageCount = 0;
    std::optional<QString> m_error;

    QStackedWidget* m_states = nullptr;
    QWidget* m_empty = nullptr;
    QWidget* m_content = nullptr;
    QVBoxLayout* m_column = nullptr;
    QPushButton* m_select = nullptr;
    pdfui::FileRow* m_fileRow = nullptr;
    QLabel* m_errorLabel = nullptr;
    FileBanner* m_banner = nullptr;
};
