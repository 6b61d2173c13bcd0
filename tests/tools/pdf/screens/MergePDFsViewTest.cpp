/*
 * Drives `MergePDFsView` through the `PdfScreenTest` helpers. `panels` fakes the open and save
 * dialogs: it queues answers in `nextOpen` and `nextSave` and records requests in `opens` and
 * `saves`. `drop` simulates a drag, `make` writes test PDFs, and `alertOf` finds a shown message
 * box. The tests cover building, reordering and clearing the list, merging into the chosen file,
 * the skipped-file note, and the alert on a failed write.
 */
#include "tools/pdf/screens/MergePDFsView.h"

#include "PdfScreenTesting.h"
#include "toolkit/PlainTextButton.h"
#include "toolkit/SymbolButton.h"
#include "toolkit/FileBanner.h"
#include "tools/pdf/screens/PdfToolFrame.h"

#include <QLabel>
#include <QPushButton>

namespace {
class MergePDFsViewTest : public PdfScreenTest {
protected:
    // Reads each row's accessible name, which has the form "N. filename", so the list order can be
    // compared as strings.
    QStringList names(const MergePDFsView& view)
    {
        QStringList names;
        for (qsizetype i = 0; i < view.files().size(); ++i)
            names.append(view.row(i)->accessibleName());
        return names;
    }
};
}  // namespace

TEST_F(MergePDFsViewTest, BuildsTheListAndMergesInItsOrder)
{
    auto view = open<MergePDFsView>(QStringLiteral("Merge PDFs"));
    // With no files, there is nothing to clear.
    EXPECT_FALSE(view->clearAllButton()->isVisible());
    const QString a = make(QStringLiteral("a.pdf"), pdf_fixtures::numberedPages(3, QStringLiteral("A")));
    const QString b = make(QStringLiteral("b.pdf"), pdf_fixtures::numberedPages(2, QStringLiteral("B")));

    panels.nextOpen = {a};
    view->addButton()->click();
    // The add button asks the open panel for multiple selection.
    EXPECT_TRUE(panels.opens.last().multiple);
    EXPECT_EQ(view->countLabel()->accessibleName(), QStringLiteral("1 file"));
    // Merging needs at least two files, so one file leaves it disabled.
    EXPECT_FALSE(view->mergeButton()->isEnabled());
    // A single row can move neither up nor down.
    EXPECT_FALSE(view->upButton(0)->isEnabled());
    EXPECT_FALSE(view->downButton(0)->isEnabled());

    // A PDF and an image dropped together: the PDF is added, the image raises the banner.
    drop(view.get(), {b, path(QStringLiteral("picture.png"))});
    EXPECT_TRUE(view->banner()->isShown());
    EXPECT_EQ(names(*view), QStringList({"1. a.pdf", "2. b.pdf"}));
    EXPECT_EQ(view->countLabel()->accessibleName(), QStringLiteral("2 files"));
    EXPECT_TRUE(view->mergeButton()->isEnabled());
    EXPECT_EQ(view->upButton(1)->accessibleName(), QStringLiteral("Move up"));

    // Moving row 2 up swaps it with row 1.
    view->upButton(1)->click();
    EXPECT_EQ(names(*view), QStringList({"1. b.pdf", "2. a.pdf"}));
    // The same file twice merges its pages twice.
    panels.nextOpen = {b};
    // b is added again, giving three rows: b, a, b.
    view->addMoreButton()->click();
    panels.nextSave = path(QStringLiteral("merged-out.pdf"));
    view->mergeButton()->click();
    // The save panel suggests "merged.pdf" whatever the sources are called.
    EXPECT_EQ(panels.saves.last().suggestedName, QStringLiteral("merged.pdf"));
    EXPECT_EQ(pdf_fixtures::pageTextsOf(path(QStringLiteral("merged-out.pdf"))),
              QStringList({"B1", "B2", "A1", "A2", "A3", "B1", "B2"}));
    // Every file was readable, so no skipped-file note appears.
    EXPECT_FALSE(view->noteLine()->isVisible());

    // Removing row 3 drops the second b. Moving row 1 down then restores a, b.
    view->removeButton(2)->click();
    view->downButton(0)->click();
    EXPECT_EQ(names(*view), QStringList({"1. a.pdf", "2. b.pdf"}));
    view->clearAllButton()->click();
    EXPECT_TRUE(view->files().isEmpty());
    // Clearing returns to the empty state, where the add button shows again.
    EXPECT_TRUE(view->addButton()->isVisible());
}

TEST_F(MergePDFsViewTest, SkippedFilesAreCountedBeforeTheSaveAndKeptThroughEdits)
{
    auto view = open<MergePDFsView>(QStringLiteral("Merge PDFs"));
    const QString a = make(QStringLiteral("a.pdf"), pdf_fixtures::numberedPages(2, QStringLiteral("A")));
    const QString gone = make(QStringLiteral("gone.pdf"), {QStringLiteral("G")});
    const QString b = make(QStringLiteral("b.pdf"), {QStringLiteral("B1")});
    panels.nextOpen = {a, gone, b};
    view->addButton()->click();
    // gone.pdf is deleted after it was added, so it stays listed but cannot be read at merge time.
    QFile::remove(gone);

    // Cancelled save: the note still tells about the skipped file.
    view->mergeButton()->click();
    EXPECT_EQ(view->skippedCount(), 1);
    EXPECT_TRUE(view->noteLine()->isVisible());
    EXPECT_EQ(view->noteLabel()->accessibleName(), QStringLiteral("1 file could not be read and were skipped."));

    // Saving over one of the sources replaces it with the complete merge.
    panels.nextSave = a;
    // Saving over a.pdf works and replaces it with all merged pages, with no alert.
    view->mergeButton()->click();
    EXPECT_EQ(pdf_fixtures::pageTextsOf(a), QStringList({"A1", "A2", "B1"}));
    EXPECT_EQ(alertOf(view.get()), nullptr);

    // Edits keep the count; the note comes back with the list.
    view->clearAllButton()->click();
    panels.nextOpen = {b, b};
    view->addButton()->click();
    // After clearing and re-adding, the skipped count from the last merge still shows in the note.
    EXPECT_TRUE(view->noteLine()->isVisible());

    // A failed write: the merge's own message, no file.
    panels.nextSave = path(QStringLiteral("missing/merged.pdf"));
    // This merge reads every file, so the skipped count drops to 0 and the note hides even though
    // the write fails.
    view->mergeButton()->click();
    EXPECT_EQ(view->skippedCount(), 0);
    EXPECT_FALSE(view->noteLine()->isVisible());
    QMessageBox* alert = alertOf(view.get());
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->informativeText(), QStringLiteral("The merged PDF could not be saved. Please try again."));
}
