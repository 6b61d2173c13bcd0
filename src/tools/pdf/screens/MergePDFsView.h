/*
 * The Merge PDFs screen: the list of entries the user builds, the count of files its last merge
 * skipped, and accessors for its buttons, labels and rows. The public actions mirror what the row
 * buttons and header buttons do. Each action changes m_files and then rebuilds every row in
 * m_rows.
 */
#pragma once

#include "toolkit/ToolScreen.h"

#include <QList>
#include <QUuid>

class PlainTextButton;
class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
class SymbolButton;

class FileBanner;

// Merge PDFs: an ordered list of files (the same file may stand in it twice) merged page by page.
class MergePDFsView : public ToolScreen {
    Q_OBJECT
public:
    explicit MergePDFsView(const ToolContext& context, QWidget* parent = nullptr);

    // One list entry: the id stays fixed while the entry moves, so two entries with the same path
    // stay apart.
    struct Entry {
        QUuid id;
        QString path;
    };
    const QList<Entry>& files() const { return m_files; }
    // The number of files the last merge could not open, 0 before any merge.
    qint64 skippedCount() const { return m_skippedCount; }

    void handleFile(const QString& path);
    void moveUp(qsizetype index);
    void moveDown(qsizetype index);
    void removeFile(qsizetype index);
    void clearAll();
    void mergeAndSave();

    FileBanner* banner() const { return m_banner; }
    PlainTextButton* clearAllButton() const { return m_clearAll; }
    QPushButton* addButton() const { return m_add; }
    QPushButton* addMoreButton() const { return m_addMore; }
    QPushButton* mergeButton() const { return m_merge; }
    QLabel* countLabel() const { return m_count; }
    QLabel* noteLabel() const { return m_note; }
    QWidget* noteLine() const { return m_noteLine; }
    // The row at `index`, its position and name labels and its three buttons.
    QWidget* row(qsizetype index) const { return m_rows.value(index); }
    SymbolButton* upButton(qsizetype index) const;
    SymbolButton* downButton(qsizetype index) const;
    SymbolButton* removeButton(qsizetype index) const;

private:
    void addPdfs();
    void rebuildRows();
    void refresh();

    QList<Entry> m_files;
    qint64 m_skippedCount = 0;

    QStackedWidget* m_states = nullptr;
    QWidget* m_empty = nullptr;
    QWidget* m_list = nullptr;
    QPushButton* m_add = nullptr;
    QWidget* m_rowsHolder = nullptr;
    QVBoxLayout* m_rowsLayout = nullptr;
    // The rows, in the same order as m_files, rebuilt whole on every change.
    QList<QWidget*> m_rows;
    QWidget* m_noteLine = nullptr;
    QLabel* m_note = nullptr;
    QPushButton* m_addMore = nullptr;
    QLabel* m_count = nullptr;
    QPushButton* m_merge = nullptr;
    PlainTextButton* m_clearAll = nullptr;
    FileBanner* m_banner = nullptr;
};
