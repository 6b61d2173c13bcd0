/*
 * Collects PDF files into an ordered list, lets the user reorder or remove them, and merges them
 * into one document saved where the user chooses. Every change to m_files goes through
 * rebuildRows, which deletes and recreates all rows from the list and then calls refresh. refresh
 * picks the empty or list page and updates the count, the merge button and the skipped-files note.
 * Each entry gets a fresh QUuid, so one path can stand in the list twice and a row's buttons still
 * find their own entry. The skipped count is set only by a merge and is kept until the next one.
 */
#include "tools/pdf/screens/MergePDFsView.h"

#include "theme/Style.h"
#include "toolkit/Divider.h"
#include "toolkit/PlainTextButton.h"
#include "toolkit/ScreenLayout.h"
#include "toolkit/SymbolButton.h"
#include "toolkit/SymbolLabel.h"
#include "toolkit/ToneLabel.h"
#include "toolkit/ToolHeader.h"
#include "tools/pdf/engine/PdfBackend.h"
#include "tools/pdf/engine/PdfFiles.h"
#include "tools/pdf/screens/PdfToolFrame.h"
#include "toolkit/ActionButton.h"
#include "toolkit/EmptyFileState.h"
#include "toolkit/FileBanner.h"
#include "toolkit/SaveFailedAlert.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// A list row: the window colour in a rounded outline.
class RowFrame final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // The pen is half a unit wide and centred on the path, so insetting the rect by a quarter unit
    // on each side keeps the whole stroke inside the widget.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const Palette& palette = Palette::of(this);
        painter.setPen(QPen(palette.separator, 0.5));
        painter.setBrush(palette.window);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25), 8, 8);
    }
};

}  // namespace

MergePDFsView::MergePDFsView(const ToolContext& context, QWidget* parent) : ToolScreen(context, parent)
{
    // refresh hides Clear All while the list is empty.
    m_clearAll = new PlainTextButton(QStringLiteral("Clear All"), QString(), this);
    m_clearAll->setTone(TextTone::red);
    m_clearAll->setAccessibleName(QStringLiteral("Clear All"));
    connect(m_clearAll, &QPushButton::clicked, this, [this] { clearAll(); });
    header()->setTrailingWidget(m_clearAll);

    // The stack holds two pages, the drop zone and the list, and refresh switches between them.
    m_states = new QStackedWidget(body());
    bodyLayout()->addWidget(m_states, 1);
    EmptyFileState* zone = pdfui::makeEmptyState(m_states, QStringLiteral("doc.on.doc"),
                                                     QStringLiteral("Select PDF files to merge"), QStringLiteral("Add PDFs"),
                                                     QStringLiteral("or drop PDFs here"), [this] { addPdfs(); });
    m_empty = zone;
    // The drop zone's own button is kept so addButton() can reach it.
    m_add = zone->chooseButton();
    m_states->addWidget(m_empty);

    m_list = new QWidget(m_states);
    auto* list = new QVBoxLayout(m_list);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(0);
    // The stretch added last keeps the rows packed at the top. rebuildRows inserts row N at layout
    // index N, which is always before this stretch.
    const ScrollingColumn scroll = makeScrollingColumn(m_list, 8);
    scroll.layout->setContentsMargins(20, 16, 20, 16);
    m_rowsHolder = scroll.content;
    m_rowsLayout = scroll.layout;
    m_rowsLayout->addStretch(1);
    list->addWidget(scroll.area, 1);
    list->addWidget(new Divider(Qt::Horizontal, m_list));

    // The note about skipped files sits under the divider, and refresh shows it only while
    // m_skippedCount is at least 1.
    m_noteLine = new QWidget(m_list);
    auto* note = new QHBoxLayout(m_noteLine);
    note->setContentsMargins(20, 8, 20, 0);
    note->setSpacing(6);
    note->addWidget(new SymbolLabel(QStringLiteral("exclamationmark.triangle.fill"), 12, TextTone::orange, m_noteLine));
    m_note = pdfui::makeValueLabel(12, QFont::Normal, m_noteLine);
    followTone(m_note, TextTone::secondary);
    note->addWidget(m_note, 1);
    list->addWidget(m_noteLine);

    auto* actions = new QHBoxLayout;
    actions->setContentsMargins(20, 12, 20, 12);
    actions->setSpacing(12);
    m_addMore = new ActionButton(QStringLiteral("Add More PDFs"), ActionButton::Kind::bordered, ActionButton::Size::regular, m_list);
    connect(m_addMore, &QPushButton::clicked, this, [this] { addPdfs(); });
    actions->addWidget(m_addMore);
    actions->addStretch(1);
    m_count = pdfui::makeValueLabel(12, QFont::Normal, m_list);
    followTone(m_count, TextTone::secondary);
    actions->addWidget(m_count);
    // refresh enables Merge only from two files up, and mergeAndSave checks the same bound.
    m_merge = new ActionButton(QStringLiteral("Merge & Save"), ActionButton::Kind::prominent, ActionButton::Size::regular, m_list);
    connect(m_merge, &QPushButton::clicked, this, [this] { mergeAndSave(); });
    actions->addWidget(m_merge);
    list->addLayout(actions);
    m_states->addWidget(m_list);

    m_banner = new FileBanner(this);
    // Dropped files arrive one path at a time through handleFile.
    pdfui::acceptFileDrops(this, [this](const QString& path) { handleFile(path); });
    // With no files yet, this first rebuild makes no rows and refresh shows the drop zone.
    rebuildRows();
}

void MergePDFsView::addPdfs()
{
    // Any number of chosen paths are appended as new entries, even a path already listed. Unlike a
    // drop, no extension test is made here.
    pdfui::choosePdfs(this, true, [this](const QStringList& paths) {
        for (const QString& path : paths)
            m_files.append({QUuid::createUuid(), path});
        rebuildRows();
    });
}

void MergePDFsView::handleFile(const QString& path)
{
    // A drop is judged by its name's extension alone, and the file itself is first opened at merge
    // time.
    if (!pdf::hasPdfExtension(path)) {
        pdfui::showUnsupportedFile(m_banner);
        return;
    }
    m_files.append({QUuid::createUuid(), path});
    rebuildRows();
}

void MergePDFsView::moveUp(qsizetype index)
{
    // Entry 0 cannot move up, and an index out of range does nothing. With three files, moveUp(2)
    // swaps entries 2 and 1.
    if (index < 1 || index >= m_files.size())
        return;
    m_files.swapItemsAt(index, index - 1);
    rebuildRows();
}

void MergePDFsView::moveDown(qsizetype index)
{
    // The last entry cannot move down. On an empty list the bound is -1, so every index returns.
    if (index < 0 || index >= m_files.size() - 1)
        return;
    m_files.swapItemsAt(index, index + 1);
    rebuildRows();
}

void MergePDFsView::removeFile(qsizetype index)
{
    if (index < 0 || index >= m_files.size())
        return;
    m_files.removeAt(index);
    rebuildRows();
}

void MergePDFsView::clearAll()
{
    // m_skippedCount is left as it is, but its note stays out of sight because refresh shows the
    // drop zone for an empty list.
    m_files.clear();
    rebuildRows();
}

void MergePDFsView::mergeAndSave()
{
    // Fewer than two files does nothing, even when this is called directly rather than through the
    // disabled button.
    if (m_files.size() < 2)
        return;
    QStringList paths;
    for (const Entry& entry : m_files)
        paths.append(entry.path);
    // Every source stays open inside the result until it is written.
    auto merged = std::make_shared<pdf::MergeResult>(pdf::mergeDocuments(pdf::Backend::shared(), paths));
    // Shown before the panel, so a cancelled save still tells what was skipped.
    m_skippedCount = merged->skipped;
    refresh();
    // The result is captured by shared pointer, so the merged document and the sources it keeps
    // alive last until the callback writes them. A merge that produced no document is reported as
    // a failed save.
    pdfui::chooseSaveTarget(this, QStringLiteral("merged.pdf"), QStringLiteral("PDF documents (*.pdf)"),
                            [this, merged](const QString& path) {
                                if (!merged->document || !pdf::writeDocument(*merged->document, path))
                                    openSaveFailedAlert(this, pdf::mergeSaveFailedMessage());
                            });
}

SymbolButton* MergePDFsView::upButton(qsizetype index) const
{
    // m_rows.value gives nullptr for an index out of range, so these accessors return nullptr
    // instead of failing. The button is found by the object name rebuildRows gave it.
    return m_rows.value(index) ? m_rows[index]->findChild<SymbolButton*>(QStringLiteral("up")) : nullptr;
}

SymbolButton* MergePDFsView::downButton(qsizetype index) const
{
    return m_rows.value(index) ? m_rows[index]->findChild<SymbolButton*>(QStringLiteral("down")) : nullptr;
}

SymbolButton* MergePDFsView::removeButton(qsizetype index) const
{
    return m_rows.value(index) ? m_rows[index]->findChild<SymbolButton*>(QStringLiteral("remove")) : nullptr;
}

void MergePDFsView::rebuildRows()
{
    // The row whose button was pressed is still delivering that press: rows go later, not now.
    for (QWidget* old : std::as_const(m_rows)) {
        // The row leaves the layout and is hidden at once, then is freed once control is back in
        // the event loop.
        m_rowsLayout->removeWidget(old);
        old->hide();
        old->deleteLater();
    }
    m_rows.clear();
    const qsizetype count = m_files.size();
    for (qsizetype index = 0; index < count; ++index) {
        const QString name = QFileInfo(m_files[index].path).fileName();
        // Positions are 1-based, so the first entry reads "1.".
        const QString position = QString::number(index + 1) + QLatin1Char('.');
        auto* row = new RowFrame(m_rowsHolder);
        row->setAccessibleName(position + QLatin1Char(' ') + name);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(16, 10, 16, 10);
        layout->setSpacing(12);
        layout->addWidget(new SymbolLabel(QStringLiteral("line.3.horizontal"), 14, TextTone::tertiary, row));
        auto* positionLabel = pdfui::makeValueLabel(13, QFont::Medium, row);
        positionLabel->setFont(Style::monospaceFont(13, QFont::Medium));
        // The fixed width and right alignment line the numbers up across rows, for example " 9."
        // above "10.".
        positionLabel->setFixedWidth(24);
        positionLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        followTone(positionLabel, TextTone::secondary);
        pdfui::setValueText(positionLabel, position);
        positionLabel->setAccessibleName(QStringLiteral("Position: ") + position);
        layout->addWidget(positionLabel);
        layout->addWidget(new SymbolLabel(QStringLiteral("doc.fill"), 14, TextTone::red, row));
        auto* nameLabel = pdfui::makeValueLabel(13, QFont::Normal, row);
        pdfui::setValueText(nameLabel, name);
        layout->addWidget(nameLabel, 1);
        // Each button gets `key` as its object name, which the button accessors search for. A
        // press calls `action` with the entry's index at the time of the press.
        const auto addButton = [&](const char* symbol, int size, const QString& help, const char* key, auto action) {
            auto* button = new SymbolButton(QString::fromLatin1(symbol), size, 22, help, row);
            button->setObjectName(QString::fromLatin1(key));
            button->setAccessibleName(help);
            const QUuid id = m_files[index].id;
            // The row's entry is found again by its identity when pressed.
            connect(button, &QAbstractButton::clicked, this, [this, id, action] {
                // If the entry was removed meanwhile, no index matches and the press does nothing.
                for (qsizetype at = 0; at < m_files.size(); ++at)
                    if (m_files[at].id == id)
                        return (this->*action)(at);
            });
            layout->addWidget(button);
            return button;
        };
        // With three files, row 0 has Move up disabled and row 2 has Move down disabled. A single
        // row has both disabled.
        addButton("chevron.up", 11, QStringLiteral("Move up"), "up", &MergePDFsView::moveUp)->setEnabled(index > 0);
        addButton("chevron.down", 11, QStringLiteral("Move down"), "down", &MergePDFsView::moveDown)->setEnabled(index < count - 1);
        addButton("xmark.circle.fill", 14, QStringLiteral("Remove"), "remove", &MergePDFsView::removeFile);
        m_rowsLayout->insertWidget(int(index), row);
        m_rows.append(row);
    }
    refresh();
}

void MergePDFsView::refresh()
{
    const bool empty = m_files.isEmpty();
    // The empty state depends only on m_files, never on the skipped count.
    m_states->setCurrentWidget(empty ? m_empty : m_list);
    m_clearAll->setVisible(!empty);
    pdfui::setValueText(m_count, pdf::fileCountText(m_files.size()));
    m_merge->setEnabled(m_files.size() >= 2);
    // Before any merge the count is 0 and the note stays hidden.
    m_noteLine->setVisible(m_skippedCount >= 1);
    pdfui::setValueText(m_note, pdf::skippedFilesText(m_skippedCount));
}
