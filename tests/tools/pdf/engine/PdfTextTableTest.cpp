// The text PDF to Text shows, held to what the tool has always shown for these documents: the same
// characters, line breaks, page separators and page count, whatever library reads the pages.
#include "tools/pdf/engine/PdfBackend.h"
#include "tools/pdf/engine/PdfFixtures.h"
#include "tools/pdf/engine/PdfText.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace pdf_fixtures;

namespace {

QString expectedEverySeventhPageEmpty()
{
    QString text;
    for (int page = 1; page <= 40; ++page) {
        if (page % 7 == 0)
            continue;
        if (!text.isEmpty())
            text += QStringLiteral("\n\n--- Page %1 ---\n\n").arg(page);
        text += QStringLiteral("Page %1\nsecond line of %1").arg(page);
    }
    return text;
}

// A heading, body lines whose word gaps are displacements in kerned TJ arrays, a font change in the
// middle of a line, WinAnsi letters and quotes, a footer.
const QByteArray typesetPage =
    "BT /F3 16 Tf 72 720 Td [(Chapter 1) -250 (The V) 60 (oyage)] TJ ET\n"
    "BT /F1 10.5 Tf 13 TL 72 690 Td\n"
    "[(T) 70 (o) -333 (be) -333 (or) -333 (not) -333 (to) -333 (be,) -333 (caf\\351) -333 (na\\357ve.)] TJ T*\n"
    "[(A) 80 (V) -333 (W) 60 (aves ) 15 (and ) ] TJ /F2 10.5 Tf [(italic w) 10 (ords)] TJ /F1 10.5 Tf ( again) Tj T*\n"
    "(\\223Quoted\\224 \\226 M\\374ller, 1,250 \\(see below\\)) Tj T*\n"
    "ET\n"
    "BT /F1 8 Tf 300 40 Td (1) Tj ET\n";

// Two columns side by side, each its own text block.
const QByteArray twoColumnPage =
    "BT /F1 10 Tf 12 TL 72 720 Td (Left column line one) Tj T* (Left column line two) Tj ET\n"
    "BT /F1 10 Tf 12 TL 320 720 Td (Right column line one) Tj T* (Right column line two) Tj ET\n";

// Code in a fixed-width font, indented with spaces.
const QByteArray codePage =
    "BT /F4 9 Tf 11 TL 90 700 Td (for \\(int i = 0; i < n; ++i\\) {) Tj T* (    total += values[i];) Tj T* (}) Tj ET\n";

// A word broken over two lines with a hyphen.
const QByteArray hyphenPage =
    "BT /F1 10 Tf 12 TL 72 720 Td (Distinguished Encoding Rules manip-) Tj T* (ulation of the structures.) Tj ET\n";

struct Case {
    const char* name;
    QByteArray pdf;
    bool objectStreams;
    qint64 pageCount;
    QString text;
};

}  // namespace

TEST(PdfTextTableTest, ShowsWhatItAlwaysShowed)
{
    const Case cases[] = {
        {"lines and a page without text", textPdf({QStringLiteral("Hello\nWorld"), QString(), QStringLiteral("Third")}), false, 3,
         QStringLiteral("Hello\nWorld\n\n--- Page 3 ---\n\nThird")},
        {"first page without text", textPdf({QString(), QStringLiteral("Alpha & <beta>"), QStringLiteral("Gamma")}), false, 3,
         QStringLiteral("Alpha & <beta>\n\n--- Page 3 ---\n\nGamma")},
        {"every seventh page without text", textPdf(everySeventhPageEmpty()), false, 40, expectedEverySeventhPageEmpty()},
        {"inherited rotation", textPdf(numberedPages(3), 90), false, 3,
         QStringLiteral("P1\n\n--- Page 2 ---\n\nP2\n\n--- Page 3 ---\n\nP3")},
        {"no pages", textPdf({}), false, 0, QString()},
        {"typeset, in object streams", typesetPdf({typesetPage, twoColumnPage}), true, 2,
         QStringLiteral("Chapter 1 The Voyage\nTo be or not to be, caf\u00e9 na\u00efve.\nAV Waves and italic words again\n"
                        "\u201cQuoted\u201d \u2013 M\u00fcller, 1,250 (see below)\n1"
                        "\n\n--- Page 2 ---\n\n"
                        "Left column line one\nLeft column line two\nRight column line one\nRight column line two")},
        // The hyphen and the line break stay as the page shows them, never a noncharacter in their place.
        {"hyphen at a line end", typesetPdf({hyphenPage}), false, 1,
         QStringLiteral("Distinguished Encoding Rules manip-\nulation of the structures.")},
        // Spaces that only indent a line are not text: the line starts at its first word.
        {"indented code", typesetPdf({codePage}), false, 1,
         QStringLiteral("for (int i = 0; i < n; ++i) {\ntotal += values[i];\n}")},
    };
    QTemporaryDir dir;
    int index = 0;
    for (const Case& c : cases) {
        QString path = writeFile(QDir(dir.path()), QStringLiteral("%1.pdf").arg(index++), c.pdf);
        if (c.objectStreams)
            path = objectStreamCopy(path, path + QStringLiteral(".packed.pdf"));
        // What the screen makes of the reading: a document that cannot be read shows as one without pages.
        const std::optional<pdf::PageTexts> texts = pdf::Backend::shared().readText(path);
        EXPECT_EQ(texts ? texts->pageCount : 0, c.pageCount) << c.name;
        const QString text = texts ? pdf::joinPageTexts(texts->pages) : QString();
        EXPECT_EQ(text, c.text) << c.name << "\n" << text.toStdString();
    }
}
