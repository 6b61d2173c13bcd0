/*
 * Exercises the PDF engine on real files that the fixtures write into a temporary folder. It
 * covers reading and joining page text, merging, taking listed pages, rotating and writing, plus
 * the name and wording helpers. All opening and reading goes through `Backend::shared()`. Written
 * outputs are checked with the external `pdftotext` and `pdfinfo` tools via `pageTextsOf` and
 * `rotationsOf`. `unreadable()` supplies four bad inputs that each test expects to be refused.
 */
#include "tools/pdf/engine/PdfBackend.h"
#include "tools/pdf/engine/PdfFiles.h"
#include "tools/pdf/engine/PdfText.h"
#include "tools/pdf/engine/PdfFixtures.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

using namespace pdf;
using namespace pdf_fixtures;

namespace {

// Each test gets its own temporary folder, which is removed when the fixture is destroyed.
class PdfDocumentsTest : public ::testing::Test {
protected:
    // Writes a text PDF with one entry per page. An empty entry gives a page without text, and
    // `rotation` sets an inherited /Rotate.
    QString make(const QString& name, const QStringList& pages, std::optional<int> rotation = std::nullopt)
    {
        return writeFile(QDir(dir.path()), name, textPdf(pages, rotation));
    }
    // Only builds a path in the folder. The file need not exist.
    QString path(const QString& name) const { return dir.filePath(name); }

    // A copy that needs a password, one cut in half, and one that is no PDF at all.
    QStringList unreadable(const QString& good)
    {
        QFile file(good);
        file.open(QIODevice::ReadOnly);
        const QByteArray bytes = file.readAll();
        // The order matters because the merge test indexes these entries. [0] needs a password,
        // [1] keeps only the first third of the bytes, [2] is plain text, and [3] is never
        // written.
        return {encryptedCopy(good, path(QStringLiteral("locked.pdf"))),
                writeFile(QDir(dir.path()), QStringLiteral("cut.pdf"), bytes.left(bytes.size() / 3)),
                writeFile(QDir(dir.path()), QStringLiteral("text.pdf"), "just some words\n"),
                path(QStringLiteral("missing.pdf"))};
    }

    QTemporaryDir dir;
    // Every test uses the same backend instance.
    Backend& backend = Backend::shared();
};

}  // namespace

// Separators carry the page's own 1-based number and appear only once some text has been emitted.
// Pages with no text (nullopt) add nothing.
TEST(PdfTextTest, SeparatorsOnlyBetweenPagesWithText)
{
    using Pages = QList<std::optional<QString>>;
    const auto none = std::optional<QString>();
    EXPECT_EQ(joinPageTexts(Pages{}), QString());
    EXPECT_EQ(joinPageTexts(Pages{QStringLiteral("one"), QStringLiteral("two")}),
              QStringLiteral("one\n\n--- Page 2 ---\n\ntwo"));
    // Page 1 without text: page 2 starts the text, page 4 carries its own number.
    EXPECT_EQ(joinPageTexts(Pages{none, QStringLiteral("b"), none, QStringLiteral("d")}),
              QStringLiteral("b\n\n--- Page 4 ---\n\nd"));
    // An empty (but present) page after text still gets its separator; before any text it adds nothing.
    EXPECT_EQ(joinPageTexts(Pages{QString(), QStringLiteral("a"), QString()}), QStringLiteral("a\n\n--- Page 3 ---\n\n"));
    // CRLF line ends are folded to LF in the joined text.
    EXPECT_EQ(joinPageTexts(Pages{QStringLiteral("l1\r\nl2\r\n")}), QStringLiteral("l1\nl2\n"));
}

TEST_F(PdfDocumentsTest, ReadsTextPageByPage)
{
    // The second page has no content stream text. The joined result must therefore show no "Page
    // 2" separator, which means `readText` reports that page as having no text.
    const std::optional<PageTexts> texts = backend.readText(make(QStringLiteral("t.pdf"), {QStringLiteral("Hello\nWorld"), QString(), QStringLiteral("Third")}));
    ASSERT_TRUE(texts);
    EXPECT_EQ(texts->pageCount, 3);
    const QString joined = joinPageTexts(texts->pages);
    EXPECT_TRUE(joined.startsWith(QStringLiteral("Hello\nWorld"))) << joined.toStdString();
    EXPECT_TRUE(joined.endsWith(QStringLiteral("\n\n--- Page 3 ---\n\nThird"))) << joined.toStdString();
    EXPECT_FALSE(joined.contains(QLatin1Char('\r')));
    EXPECT_FALSE(joined.contains(QStringLiteral("Page 2")));

    // Every unreadable input makes `readText` return no value, rather than an empty page list.
    for (const QString& bad : unreadable(path(QStringLiteral("t.pdf"))))
        EXPECT_FALSE(backend.readText(bad)) << bad.toStdString();
}

// Every page comes back in its place, pages without text included.
TEST_F(PdfDocumentsTest, LongDocumentKeepsEveryPageInItsPlace)
{
    // Forty pages with pages 7, 14, 21, 28 and 35 empty. A lost or shifted page would misalign
    // every later index.
    const QStringList pages = everySeventhPageEmpty();
    const std::optional<PageTexts> texts = backend.readText(make(QStringLiteral("long.pdf"), pages));
    ASSERT_TRUE(texts);
    ASSERT_EQ(texts->pageCount, 40);
    ASSERT_EQ(texts->pages.size(), 40);
    for (qsizetype i = 0; i < pages.size(); ++i) {
        if (pages[i].isEmpty()) {
            // A page without text comes back as nullopt, not as an empty string.
            EXPECT_FALSE(texts->pages[i]) << i;
            continue;
        }
        ASSERT_TRUE(texts->pages[i]) << i;
        // Line ends and surrounding whitespace from extraction are normalised before comparing
        // with the written entry.
        EXPECT_EQ(QString(*texts->pages[i]).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).trimmed(), pages[i]) << i;
    }
}

TEST_F(PdfDocumentsTest, MergesInOrderWithDuplicatesAndSkipsUnreadableFiles)
{
    const QString a = make(QStringLiteral("a.pdf"), numberedPages(3, QStringLiteral("A")));
    const QString b = make(QStringLiteral("b.pdf"), numberedPages(2, QStringLiteral("B")));
    const QString empty = make(QStringLiteral("empty.pdf"), {});
    const QStringList bad = unreadable(a);

    // Input order is b, locked, a, cut, empty, b, text, missing. The four bad files are skipped.
    // The empty PDF opens, so it is not skipped, but it adds no pages. The result is b's pages,
    // then a's, then b's again.
    MergeResult merged = mergeDocuments(backend, {b, bad[0], a, bad[1], empty, b, bad[2], bad[3]});
    EXPECT_EQ(merged.skipped, 4);
    ASSERT_TRUE(merged.document);
    ASSERT_TRUE(writeDocument(*merged.document, path(QStringLiteral("out.pdf"))));
    EXPECT_EQ(pageTextsOf(path(QStringLiteral("out.pdf"))),
              QStringList({"B1", "B2", "A1", "A2", "A3", "B1", "B2"}));

    // Nothing readable still writes a (pageless) document.
    merged = mergeDocuments(backend, {bad[2], bad[3]});
    EXPECT_EQ(merged.skipped, 2);
    ASSERT_TRUE(merged.document);
    EXPECT_EQ(merged.document->pageCount(), 0);
}

TEST_F(PdfDocumentsTest, SplitTakesListedPagesInOrderAndCarriesInheritedRotation)
{
    // The 90° rotation sits on the page tree, so each page only inherits it.
    const QString source = make(QStringLiteral("s.pdf"), numberedPages(5), 90);
    const std::shared_ptr<Document> document = backend.open(source);
    ASSERT_TRUE(document);
    EXPECT_EQ(document->pageCount(), 5);
    // Page numbers here are 1-based: 3 gives P3 first. The duplicate 2 is copied twice, and 9 is
    // beyond the five pages and is dropped.
    const std::shared_ptr<Document> pages = documentOfPages(backend, document, {3, 1, 2, 2, 9});
    ASSERT_TRUE(pages);
    ASSERT_TRUE(writeDocument(*pages, path(QStringLiteral("pages.pdf"))));
    EXPECT_EQ(pageTextsOf(path(QStringLiteral("pages.pdf"))), QStringList({"P3", "P1", "P2", "P2"}));
    // The copied pages keep the inherited rotation even though they leave the source's page tree.
    EXPECT_EQ(rotationsOf(path(QStringLiteral("pages.pdf"))), QList<int>({90, 90, 90, 90}));
}

TEST_F(PdfDocumentsTest, RotationAddsToOwnAndInheritedTurns)
{
    const QString source = make(QStringLiteral("r.pdf"), numberedPages(4), 270);
    std::shared_ptr<Document> document = backend.open(source);
    ASSERT_TRUE(document);
    // Page 1 twice, page 3 once, and an index the document does not have.
    rotatePages(*document, {0, 0, 2, 7}, 90);
    ASSERT_TRUE(writeDocument(*document, path(QStringLiteral("rotated.pdf"))));
    EXPECT_EQ(rotationsOf(path(QStringLiteral("rotated.pdf"))), QList<int>({90, 270, 0, 270}));
    // Rotating changes no text.
    EXPECT_EQ(pageTextsOf(path(QStringLiteral("rotated.pdf"))), numberedPages(4));

    document = backend.open(make(QStringLiteral("flat.pdf"), numberedPages(2)));
    // A negative turn on an unrotated page reads back as 270.
    rotatePages(*document, {0}, -90);
    rotatePages(*document, {1}, 180);
    ASSERT_TRUE(writeDocument(*document, path(QStringLiteral("flat-rotated.pdf"))));
    EXPECT_EQ(rotationsOf(path(QStringLiteral("flat-rotated.pdf"))), QList<int>({270, 180}));
}

TEST_F(PdfDocumentsTest, SavingOverTheSourceAndFailedWrites)
{
    const QString a = make(QStringLiteral("a.pdf"), numberedPages(2, QStringLiteral("A")));
    // The same file twice yields its pages twice.
    MergeResult merged = mergeDocuments(backend, {a, a});
    // Written over a source that is still open: the source is read fully before it is replaced.
    ASSERT_TRUE(writeDocument(*merged.document, a));
    EXPECT_EQ(pageTextsOf(a), QStringList({"A1", "A2", "A1", "A2"}));

    // A folder that does not exist: a failure, and no file appears.
    const QString nowhere = path(QStringLiteral("no/such/folder/out.pdf"));
    // Writing into a missing folder reports failure.
    EXPECT_FALSE(writeDocument(*merged.document, nowhere));
    EXPECT_FALSE(QFileInfo::exists(nowhere));
    // Only the source remains, so a failed write leaves neither the target nor any leftover file
    // behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"a.pdf"}));

    // `open` refuses the same four inputs that `readText` refuses.
    for (const QString& bad : unreadable(a))
        EXPECT_FALSE(backend.open(bad)) << bad.toStdString();
}

// The extension check ignores case and needs a ".pdf" suffix, not just a name "pdf".
// `proposedName` drops only the last suffix, so "Report.final.pdf" keeps "Report.final", and a
// name without a suffix is kept whole. The count texts are pinned word for word, including their
// singular forms.
TEST(PdfFilesTest, NamesAndTypes)
{
    EXPECT_TRUE(hasPdfExtension(QStringLiteral("/x/report.pdf")));
    EXPECT_TRUE(hasPdfExtension(QStringLiteral("/x/REPORT.PDF")));
    EXPECT_FALSE(hasPdfExtension(QStringLiteral("/x/notes.txt")));
    EXPECT_FALSE(hasPdfExtension(QStringLiteral("/x/image.png")));
    EXPECT_FALSE(hasPdfExtension(QStringLiteral("/x/pdf")));
    EXPECT_EQ(proposedName(QStringLiteral("/x/Report.final.pdf"), u".txt"), QStringLiteral("Report.final.txt"));
    EXPECT_EQ(proposedName(QStringLiteral("/x/report.pdf"), u"_rotated.pdf"), QStringLiteral("report_rotated.pdf"));
    EXPECT_EQ(proposedName(QStringLiteral("/x/scan"), u"_pages.pdf"), QStringLiteral("scan_pages.pdf"));
    EXPECT_EQ(skippedFilesText(1), QStringLiteral("1 file could not be read and were skipped."));
    EXPECT_EQ(skippedFilesText(2), QStringLiteral("2 files could not be read and were skipped."));
    EXPECT_EQ(fileCountText(0), QStringLiteral("0 files"));
    EXPECT_EQ(pageCountText(1), QStringLiteral("(1 pages)"));
}
