#include "tools/pdf/screens/PDFTextExtractorView.h"

#include "PdfScreenTesting.h"
#include "toolkit/PlainTextButton.h"
#include "toolkit/TextOutputPanel.h"
#include "toolkit/TextView.h"
#include "toolkit/FileBanner.h"
#include "tools/pdf/screens/PdfToolFrame.h"

#include <QPushButton>

namespace {
class PDFTextExtractorViewTest : public PdfScreenTest {
protected:
    bool finished(PDFTextExtractorView& view)
    {
        return testing_support::waitUntil([&] { return !view.isExtracting(); });
    }
};
}  // namespace

TEST_F(PDFTextExtractorViewTest, ExtractsCopiesAndExports)
{
    auto view = open<PDFTextExtractorView>(QStringLiteral("PDF to Text"));
    EXPECT_FALSE(view->copyAllButton()->isVisible());
    const QString source = make(QStringLiteral("Report.final.pdf"), {QString(), QStringLiteral("Alpha & <beta>"), QStringLiteral("Gamma")});
    panels.nextOpen = {source};
    view->selectButton()->click();
    EXPECT_EQ(view->fileRow()->nameLabel()->accessibleName(), QStringLiteral("Report.final.pdf"));
    ASSERT_TRUE(finished(*view));
    EXPECT_EQ(view->fileRow()->countLabel()->accessibleName(), QStringLiteral("(3 pages)"));
    // The first page has no text, so the text starts with page 2's and page 3 gets the only separator.
    EXPECT_EQ(view->extractedText(), QStringLiteral("Alpha & <beta>\n\n--- Page 3 ---\n\nGamma"));
    EXPECT_EQ(view->textPanel()->outputView()->text(), view->extractedText());  // shown whole at once
    EXPECT_TRUE(view->copyAllButton()->isVisible());

    view->copyAllButton()->click();
    view->copyAllButton()->click();
    EXPECT_EQ(clipboard.string(), view->extractedText());
    EXPECT_EQ(view->copyAllButton()->text(), QStringLiteral("Copy All"));

    panels.nextSave = path(QStringLiteral("out.txt"));
    view->exportTextButton()->click();
    EXPECT_EQ(panels.saves.last().suggestedName, QStringLiteral("Report.final.txt"));
    QFile text(path(QStringLiteral("out.txt")));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(text.readAll()), view->extractedText());

    panels.nextSave = path(QStringLiteral("out.docx"));
    view->exportDocxButton()->click();
    EXPECT_EQ(panels.saves.last().suggestedName, QStringLiteral("Report.final.docx"));
    EXPECT_EQ(pdf_fixtures::run(QStringLiteral("unzip"), {QStringLiteral("-t"), path(QStringLiteral("out.docx"))}).exitCode, 0);
    EXPECT_EQ(alertOf(view.get()), nullptr);

    // A folder that cannot be written: the alert, and no file.
    panels.nextSave = path(QStringLiteral("missing/out.docx"));
    view->exportDocxButton()->click();
    QMessageBox* alert = alertOf(view.get());
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->text(), QStringLiteral("Save Failed"));
    EXPECT_EQ(alert->informativeText(), QStringLiteral("The file could not be saved. Please try again."));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("missing/out.docx"))));
}

TEST_F(PDFTextExtractorViewTest, NewestFileWinsAndUnreadableFilesShowNoText)
{
    auto view = open<PDFTextExtractorView>(QStringLiteral("PDF to Text"));
    const QString first = make(QStringLiteral("first.pdf"), {QStringLiteral("Old")});
    const QString slow = make(QStringLiteral("slow.pdf"), pdf_fixtures::numberedPages(400, QStringLiteral("A")));
    const QString fast = make(QStringLiteral("fast.pdf"), {QStringLiteral("B")});
    view->startExtraction(first);
    ASSERT_TRUE(finished(*view));

    // A long file overtaken by a short one: the row names the newest at once, the old text stays
    // (and is what "Copy All" copies) until the newest result arrives, and the long file's result,
    // arriving after, is dropped.
    view->startExtraction(slow);
    view->startExtraction(fast);
    EXPECT_EQ(view->fileRow()->nameLabel()->text(), QStringLiteral("fast.pdf"));
    EXPECT_EQ(view->fileRow()->countLabel()->text(), QStringLiteral("(1 pages)"));
    EXPECT_TRUE(view->copyAllButton()->isVisible());
    view->copyAllButton()->click();
    EXPECT_EQ(clipboard.string(), QStringLiteral("Old"));
    ASSERT_TRUE(finished(*view));
    EXPECT_EQ(view->extractedText(), QStringLiteral("B"));
    testing_support::drainEvents(50);
    EXPECT_EQ(view->extractedText(), QStringLiteral("B"));

    // Two files dropped together: the one dropped last is applied.
    drop(view.get(), {slow, first});
    ASSERT_TRUE(finished(*view));
    EXPECT_EQ(view->extractedText(), QStringLiteral("Old"));

    // Named .pdf but not a PDF, and a locked PDF: no text, no pages, nothing to export or copy.
    const QString fake = pdf_fixtures::writeFile(QDir(dir.path()), QStringLiteral("fake.pdf"), "plain words");
    const QString locked = pdf_fixtures::encryptedCopy(fast, path(QStringLiteral("locked.pdf")));
    for (const QString& unreadable : {fake, locked}) {
        drop(view.get(), {unreadable});
        ASSERT_TRUE(finished(*view));
        EXPECT_EQ(view->pageCount(), 0);
        EXPECT_TRUE(view->noTextLabel()->isVisible());
        EXPECT_FALSE(view->exportTextButton()->isEnabled());
        EXPECT_FALSE(view->exportDocxButton()->isEnabled());
        EXPECT_FALSE(view->copyAllButton()->isVisible());
    }
}

TEST_F(PDFTextExtractorViewTest, OtherFilesRaiseTheBannerForAWhile)
{
    auto view = open<PDFTextExtractorView>(QStringLiteral("PDF to Text"));
    const QString text = pdf_fixtures::writeFile(QDir(dir.path()), QStringLiteral("notes.txt"), "words");
    drop(view.get(), {text});
    EXPECT_TRUE(view->banner()->isShown());
    EXPECT_EQ(view->banner()->message(), QStringLiteral("Unsupported file type. Please select a PDF file."));
    EXPECT_TRUE(view->sourcePath().isEmpty());
    EXPECT_FALSE(view->isExtracting());
    // A second one a second later does not keep it up: the first hide still comes at 2.5 s.
    testing_support::drainEvents(1000);
    drop(view.get(), {text});
    EXPECT_TRUE(testing_support::waitUntil([&] { return !view->banner()->isShown(); }));
}
