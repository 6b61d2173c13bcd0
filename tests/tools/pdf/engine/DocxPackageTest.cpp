/*
 * Checks the DOCX writer byte for byte and against outside tools. The three-letter test pins the
 * size of each package part and walks the ZIP end record, local headers and central directory by
 * their fixed offsets. The escaping test compares docxDocumentXml with head, one paragraph per
 * line and tail. The limits test covers zipArchive's empty and refused inputs. The last test
 * writes a package to disk and has unzip and xmllint accept it.
 */
#include "tools/pdf/engine/DocxPackage.h"

#include "tools/pdf/engine/PdfFixtures.h"

#include "common/Crc32.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtEndian>

using namespace pdf;

namespace {

// Reads a little-endian value at a byte offset; ZIP stores every field in this byte order.
quint32 read32(const QByteArray& bytes, qsizetype at) { return qFromLittleEndian<quint32>(bytes.constData() + at); }
quint16 read16(const QByteArray& bytes, qsizetype at) { return qFromLittleEndian<quint16>(bytes.constData() + at); }

const QByteArray head = QByteArrayLiteral(
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">\n<w:body>");
const QByteArray tail = QByteArrayLiteral("</w:body>\n</w:document>");

// Builds the expected body: one paragraph per line, each a single run whose text keeps its spaces.
QByteArray paragraphs(const QList<QByteArray>& lines)
{
    QByteArray out;
    for (const QByteArray& line : lines)
        out += "<w:p><w:r><w:t xml:space=\"preserve\">" + line + "</w:t></w:r></w:p>";
    return out;
}

}  // namespace

TEST(DocxPackageTest, ThreeLettersGiveTheExactArchive)
{
    EXPECT_EQ(docxContentTypes().size(), 434);
    EXPECT_EQ(docxRelationships().size(), 300);
    EXPECT_EQ(head.size(), 148);
    const QByteArray document = docxDocumentXml(u"abc");
    EXPECT_EQ(document.size(), 228);
    EXPECT_EQ(document, head + paragraphs({"abc"}) + tail);

    const std::optional<QByteArray> zip = docxPackage(u"abc");
    ASSERT_TRUE(zip);
    ASSERT_EQ(zip->size(), 1306);
    // The end-of-central-directory record is the last 22 bytes, since there is no archive comment.
    // The entry counts sit at +8 and +10, the directory size at +12 and the directory offset at
    // +16.
    const qsizetype end = zip->size() - 22;
    EXPECT_EQ(read32(*zip, end), 0x06054B50u);
    EXPECT_EQ(read16(*zip, end + 8), 3);
    EXPECT_EQ(read16(*zip, end + 10), 3);
    EXPECT_EQ(read32(*zip, end + 12), 185u);
    EXPECT_EQ(read32(*zip, end + 16), 1099u);
    // Local headers at 0, 483 and 824, named in package order, and the directory points at them.
    const QList<qsizetype> offsets{0, 483, 824};
    const QList<QByteArray> names{"[Content_Types].xml", "_rels/.rels", "word/document.xml"};
    qsizetype central = 1099;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(read32(*zip, offsets[i]), 0x04034B50u);
        EXPECT_EQ(zip->mid(offsets[i] + 30, names[i].size()), names[i]);
        EXPECT_EQ(read32(*zip, central), 0x02014B50u);
        EXPECT_EQ(read32(*zip, central + 42), quint32(offsets[i]));
        EXPECT_EQ(read32(*zip, central + 16), read32(*zip, offsets[i] + 14));
        // Each directory entry is 46 bytes plus the name, with no extra field or comment: 3 × 46 +
        // 47 = 185, and 1099 + 185 + 22 = 1306.
        central += 46 + names[i].size();
    }
    const QByteArray types = docxContentTypes();
    // The CRC at offset 14 of the first local header must equal the CRC-32 of the content types
    // part.
    EXPECT_EQ(read32(*zip, 14), crc32(std::span(reinterpret_cast<const std::uint8_t*>(types.constData()), size_t(types.size()))));
}

TEST(DocxPackageTest, EscapesAndSplitsIntoParagraphs)
{
    struct Case {
        const char16_t* text;
        QList<QByteArray> lines;
    };
    // Only <, & and > are escaped, even in text that is already escaped, and quotes stay. Lines
    // split on \n alone, so \r stays in its line. Empty text or a trailing newline gives an empty
    // paragraph.
    const Case cases[] = {
        {u"a<b&c>d", {"a&lt;b&amp;c&gt;d"}},
        {u"&lt;", {"&amp;lt;"}},
        {u"\"it's\"", {"\"it's\""}},
        {u"", {""}},
        {u"one\ntwo", {"one", "two"}},
        {u"end\n", {"end", ""}},
        {u"a\r\nb\r\n", {"a\r", "b\r", ""}},
        {u"A\n\n--- Page 2 ---\n\nB", {"A", "", "--- Page 2 ---", "", "B"}},
        // Characters XML cannot carry are dropped; tab and everything else stay.
        {u"form\ffeed\x01\tx\uFFFE\uFFFF\xD800!\U0001F600", {"formfeed\tx!\xF0\x9F\x98\x80"}},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(docxDocumentXml(text), head + paragraphs(c.lines) + tail) << text.toStdString();
    }
}

TEST(DocxPackageTest, ZipLimitsAndEmptyArchive)
{
    const std::optional<QByteArray> empty = zipArchive({});
    ASSERT_TRUE(empty);
    // With no entries the archive is the end record alone: its signature and 18 zero bytes.
    EXPECT_EQ(*empty, QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0'));
    // A name with an unpaired surrogate has no UTF-8 form; a name too long for its field is refused.
    EXPECT_FALSE(zipArchive({{QString(QChar(0xDC00)), "x"}}));
    // 70000 bytes do not fit the 16-bit name length field of a ZIP header.
    EXPECT_FALSE(zipArchive({{QString(70000, QLatin1Char('n')), "x"}}));
    EXPECT_TRUE(zipArchive({{QString::fromUtf16(u"\U0001F600.txt"), "x"}}));
}

TEST(DocxPackageTest, StandardToolsAcceptThePackage)
{
    QTemporaryDir dir;
    const QString text = QStringLiteral("Title & <intro>\nsecond\fline\x01 \u00E9\u4E2D\n\n--- Page 2 ---\n\nlast\n");
    const std::optional<QByteArray> zip = docxPackage(text);
    ASSERT_TRUE(zip);
    const QString path = pdf_fixtures::writeFile(QDir(dir.path()), QStringLiteral("out.docx"), *zip);
    EXPECT_EQ(pdf_fixtures::run(QStringLiteral("unzip"), {QStringLiteral("-t"), path}).exitCode, 0);
    const QString extracted = dir.filePath(QStringLiteral("x"));
    ASSERT_EQ(pdf_fixtures::run(QStringLiteral("unzip"), {QStringLiteral("-q"), path, QStringLiteral("-d"), extracted}).exitCode, 0);
    for (const char* part : {"[Content_Types].xml", "_rels/.rels", "word/document.xml"})
        EXPECT_EQ(pdf_fixtures::run(QStringLiteral("xmllint"), {QStringLiteral("--noout"),
                                                                 extracted + QLatin1Char('/') + QLatin1String(part)}).exitCode, 0)
            << part;

    // Reading the paragraphs back gives the lines of the text without the dropped characters.
    QFile document(extracted + QStringLiteral("/word/document.xml"));
    ASSERT_TRUE(document.open(QIODevice::ReadOnly));
    QXmlStreamReader reader(&document);
    QStringList lines;
    while (!reader.atEnd())
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == QStringLiteral("t"))
            lines.append(reader.readElementText());
    EXPECT_FALSE(reader.hasError());
    // The text ends in a newline, so the last paragraph is empty, and joining the paragraphs
    // restores that newline.
    EXPECT_EQ(lines.join(QLatin1Char('\n')), withoutXmlForbiddenCharacters(text));
}
