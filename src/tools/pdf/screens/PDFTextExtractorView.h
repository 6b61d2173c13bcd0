#pragma once

#include "toolkit/ToolScreen.h"

class PlainTextButton;
class QLabel;
class QPushButton;
class QStackedWidget;
class TextOutputPanel;

class FileBanner;
namespace pdfui {
class FileRow;
}

// PDF to Text: reads a document's text off the UI thread, shows it, copies it, exports .txt or .docx.
class PDFTextExtractorView : public ToolScreen {
    Q_OBJECT
public:
    explicit PDFTextExtractorView(const ToolContext& context, QWidget* parent = nullptr);

    // Opens the file as if it had been chosen in the panel.
    void startExtraction(const QString& path);
    // A dropped file: judged by its name's extension.
    void handleFile(const QString& path);

    QString sourcePath() const { return m_sourcePath; }
    QString extractedText() const { return m_extractedText; }
    qint64 pageCount() const { return m_pageCount; }
    bool isExtracting() const { return m_isExtracting; }
    // The row of the state shown.
    pdfui::FileRow* fileRow() const { return m_isExtracting ? m_workingRow : m_fileRow; }
    FileBanner* banner() const { return m_banner; }
    PlainTextButton* copyAllButton() const { return m_copyAll; }
    QPushButton* selectButton() const { return m_select; }
    QPushButton* exportTextButton() const { return m_exportText; }
    QPushButton* exportDocxButton() const { return m_exportDocx; }
    TextOutputPanel* textPanel() const { return m_text; }
    QLabel* noTextLabel() const { return m_noText; }
    QWidget* currentState() const;

private:
    void selectPdf();
    void applyResult(const QString& path, qint64 pageCount, const QString& text);
    void exportText();
    void exportDocx();
    void refresh();

    QString m_sourcePath;
    QString m_extractedText;
    qint64 m_pageCount = 0;
    bool m_isExtracting = false;
    QString m_extractingPath;

    QStackedWidget* m_states = nullptr;
    QWidget* m_empty = nullptr;
    QWidget* m_working = nullptr;
    QWidget* m_result = nullptr;
    QPushButton* m_select = nullptr;
    pdfui::FileRow* m_fileRow = nullptr;
    pdfui::FileRow* m_workingRow = nullptr;
    QWidget* m_progress = nullptr;
    TextOutputPanel* m_text = nullptr;
    QLabel* m_noText = nullptr;
    QPushButton* m_exportText = nullptr;
    QPushButton* m_exportDocx = nullptr;
    PlainTextButton* m_copyAll = nullptr;
    FileBanner* m_banner = nullptr;
};
