#include "common/FileNames.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using common::fittedFileName;

// A source name near the file system's limit gets a proposal that can still be saved: the stem gives way
// to the suffix, a whole character at a time, and a short name is left as it is.
TEST(FileNames, AProposalAlwaysFitsAFileName)
{
    const QString e = QStringLiteral("e\u0301");  // one character of three bytes
    const struct {
        const char* what;
        QString stem;
        QString suffix;
        QString expected;
    } cases[] = {
        {"short", QStringLiteral("report"), QStringLiteral("_pages.pdf"), QStringLiteral("report_pages.pdf")},
        {"exactly full", QString(245, 'a'), QStringLiteral("_pages.pdf"), QString(245, 'a') + "_pages.pdf"},
        {"one byte over", QString(246, 'a'), QStringLiteral("_pages.pdf"), QString(245, 'a') + "_pages.pdf"},
        {"a 250-byte source", QString(250, 'a'), QStringLiteral("_pages.pdf"), QString(245, 'a') + "_pages.pdf"},
        {"accents are not split", QString(243, 'a') + e + e, QStringLiteral("_pages.pdf"),
         QString(243, 'a') + "_pages.pdf"},
    };
    for (const auto& c : cases) {
        const QString name = fittedFileName(c.stem, c.suffix);
        EXPECT_EQ(name, c.expected) << c.what;
        EXPECT_LE(QFile::encodeName(name).size(), common::maxFileNameBytes) << c.what;
    }

    QTemporaryDir dir;
    QFile file(dir.filePath(fittedFileName(QString(250, 'x'), QStringLiteral("_stripped.png"))));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
}
