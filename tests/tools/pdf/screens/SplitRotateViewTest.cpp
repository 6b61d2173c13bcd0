#include "tools/pdf/screens/RotatePDFView.h"
#include "tools/pdf/screens/SplitPDFView.h"

#include "PdfScreenTesting.h"
#include "toolkit/PlainTextButton.h"
#include "toolkit/SegmentedPicker.h"
#include "toolkit/ToolHeader.h"
#include "toolkit/FileBanner.h"
#include "tools/pdf/screens/PdfToolFrame.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {
class SplitRotateViewTest : public PdfScreenTest {};
}  // namespace

TEST_F(SplitRotateViewTest, SplitSavesTheListedPagesAndNamesTheFirstBadEntry)
{
    auto view = open<SplitPDFView>(QStringLiteral("Split PDF"));
    const QString report = make(QStringLiteral("report.pdf"), pdf_fixtures::numberedPages(10));
    // A non-PDF name raises the banner; an unreadable PDF says so (unseen until a file is loaded).
    drop(view.get(), {path(QStringLiteral("notes.txt"))});
    EXPECT_TRUE(view->banner()->isShown());
    EXPECT_TRUE(view->selectButton()->isVisible());

    panels.nextOpen = {report};
    view->selectButton()->click();
    EXPECT_EQ(view->fileRow()->nameLabel()->accessibleName(), QStringLiteral("report.pdf"));
    EXPECT_EQ(view->totalLabel()->text(), QStringLiteral("10"));
    EXPECT_FALSE(view->extractButton()->isEnabled());
    type(view->rangeField(), QStringLiteral("   "));
    EXPECT_FALSE(view->extractButton()->isEnabled());

    view->rangeField()->setText(QStringLiteral("2, x, 99"));
    view->extractButton()->click();
    EXPECT_EQ(view->errorLabel()->accessibleName(), QStringLiteral("\"x\" is not a valid page number."));
    EXPECT_TRUE(panels.saves.isEmpty());

    view->rangeField()->setText(QStringLiteral("8-10, 2, 2"));
    panels.nextSave = path(QStringLiteral("out.pdf"));
    view->extractButton()->click();
    EXPECT_FALSE(view->error());
    EXPECT_EQ(panels.saves.last().suggestedName, QStringLiteral("report_pages.pdf"));
    EXPECT_EQ(pdf_fixtures::pageTextsOf(path(QStringLiteral("out.pdf"))), QStringList({"P8", "P9", "P10", "P2", "P2"}));

    // The list is checked against the file as it is at the press: it now has 3 pages.
    pdf_fixtures::writeFile(QDir(dir.path()), QStringLiteral("report.pdf"), pdf_fixtures::textPdf(pdf_fixtures::numberedPages(3)));
    view->extractButton()->click();
    EXPECT_EQ(view->error(), QStringLiteral("Range \"8-10\" is out of bounds (1-3)."));

    // An unreadable file leaves the loaded one and its list in place.
    const QString broken = pdf_fixtures::writeFile(QDir(dir.path()), QStringLiteral("broken.pdf"), "%PDF-1.4 nothing");
    drop(view.get(), {broken});
    EXPECT_EQ(view->error(), QStringLiteral("Could not read PDF."));
    EXPECT_EQ(view->sourcePath(), report);
    EXPECT_EQ(view->rangeField()->text(), QStringLiteral("8-10, 2, 2"));
    // A new file empties the list and clears the message.
    drop(view.get(), {make(QStringLiteral("other.pdf"), {QStringLiteral("O")})});
    EXPECT_FALSE(view->error());
    EXPECT_TRUE(view->rangeField()->text().isEmpty());
    EXPECT_EQ(view->totalLabel()->accessibleName(), QStringLiteral("Total Pages: 1"));
}

TEST_F(SplitRotateViewTest, RotateTurnsChosenPagesFromTheFileOnDisk)
{
    auto view = open<RotatePDFView>(QStringLiteral("Rotate PDF"));
    EXPECT_EQ(view->header()->titleLabel()->text(), QStringLiteral("Rotate PDF Pages"));
    const QString report = make(QStringLiteral("report.pdf"), pdf_fixtures::numberedPages(4), 90);
    drop(view.get(), {report});
    EXPECT_EQ(view->fileRow()->countLabel()->accessibleName(), QStringLiteral("(4 pages)"));

    // Pressed twice with "90° Right": each copy is a quarter turn from the file on disk (inherited 90).
    panels.nextSave = path(QStringLiteral("a.pdf"));
    view->rotateButton()->click();
    EXPECT_EQ(panels.saves.last().suggestedName, QStringLiteral("report_rotated.pdf"));
    panels.nextSave = path(QStringLiteral("b.pdf"));
    view->rotateButton()->click();
    EXPECT_EQ(pdf_fixtures::rotationsOf(path(QStringLiteral("b.pdf"))), QList<int>({180, 180, 180, 180}));

    // Specific pages, one listed twice, turned left, saved over the source itself.
    view->selectionPicker()->segment(3)->click();
    EXPECT_TRUE(view->pagesField()->isVisible());
    view->rotateButton()->click();
    EXPECT_EQ(view->errorLabel()->accessibleName(), QStringLiteral("Invalid page selection. Use format like 1, 3-5, 8."));
    type(view->pagesField(), QStringLiteral("3, 1, 1"));
    view->anglePicker()->segment(0)->click();
    panels.nextSave = report;
    view->rotateButton()->click();
    EXPECT_FALSE(view->error());
    EXPECT_EQ(pdf_fixtures::rotationsOf(report), QList<int>({270, 90, 0, 90}));
    EXPECT_EQ(pdf_fixtures::pageTextsOf(report), pdf_fixtures::numberedPages(4));

    // "Even Pages" keeps the typed list for later; a failed write shows the alert.
    view->selectionPicker()->segment(2)->click();
    EXPECT_FALSE(view->pagesField()->isVisible());
    panels.nextSave = path(QStringLiteral("missing/out.pdf"));
    view->rotateButton()->click();
    QMessageBox* alert = alertOf(view.get());
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->informativeText(), QStringLiteral("The file could not be saved. Please try again."));
    view->selectionPicker()->segment(3)->click();
    EXPECT_EQ(view->pagesField()->text(), QStringLiteral("3, 1, 1"));
}
