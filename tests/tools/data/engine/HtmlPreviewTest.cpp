/*
 * Tests the HTML preview helpers: the sample document and its line counter, the rule that lets a
 * preview load or navigate only to its own document URL, and the browser copy. The browser copy
 * writes the HTML to a file in a private per-user directory. The BrowserCopy fixture points
 * XDG_RUNTIME_DIR and XDG_CACHE_HOME into a temporary directory and restores them afterwards.
 * FixedRandom supplies predictable bytes, or fails on request, so both file naming and its failure
 * path can be checked.
 */
#include "tools/data/engine/HtmlPreviewBrowserCopy.h"
#include "tools/data/engine/HtmlPreviewDocument.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstring>
#include <sys/stat.h>

namespace {

using namespace HtmlPreview;

TEST(HtmlPreview, SampleDocumentAndLineCounter)
{
    const QString sample = sampleDocument();
    EXPECT_EQ(lineCount(sample), 13);
    EXPECT_TRUE(sample.startsWith("<!DOCTYPE html>\n<html>\n"));
    EXPECT_TRUE(sample.contains("    <h1>Hello, Farrowby!</h1>\n"));
    EXPECT_TRUE(sample.endsWith("  </body>\n</html>"));
    // lineCount is the number of line breaks plus one. Empty text is therefore one line, a
    // trailing newline adds an empty last line, and CR LF counts as a single break.
    EXPECT_EQ(lineCount(u""), 1);
    EXPECT_EQ(lineCount(u"a\n"), 2);
    EXPECT_EQ(lineCount(u"a\r\nb"), 2);
    EXPECT_EQ(lineCounterText(13), "Lines: 13");
}

TEST(HtmlPreview, OnlyTheDocumentItselfLoads)
{
    // Each document number gives its own URL in the preview scheme, so the page for document 7
    // matches neither document 6 nor document 8.
    const QUrl document = documentUrl(7);
    EXPECT_EQ(document.scheme(), documentScheme());
    EXPECT_NE(documentUrl(8), document);
    // A fragment on the document's own URL is still allowed for navigation. Other schemes, other
    // preview URLs, data and about URLs, and the empty URL are refused for both requests and
    // navigation.
    EXPECT_TRUE(allowsRequest(document, document));
    EXPECT_TRUE(allowsNavigation(document, document));
    EXPECT_TRUE(allowsNavigation(QUrl(document.toString() + "#section"), document));
    for (const char* other : {"https://example.com/a.png", "http://127.0.0.1/x.css", "file:///etc/passwd",
                              "farrowby-preview:image.png", "farrowby-preview:document-6", "data:text/html,x",
                              "about:blank", ""}) {
        const QUrl url(QString::fromLatin1(other));
        EXPECT_FALSE(allowsRequest(url, document)) << other;
        EXPECT_FALSE(allowsNavigation(url, document)) << other;
    }
}

// fill writes one byte value over the whole buffer and raises it by one on each call, so
// successive writes get different names. The first call fills with 1, and the unsigned char wraps
// after 255. With failing set, it returns false and leaves the buffer untouched.
class FixedRandom final : public SecureRandom {
public:
    bool fill(void* data, std::size_t size) override
    {
        if (failing)
            return false;
        std::memset(data, ++counter, size);
        return true;
    }
    bool failing = false;
    unsigned char counter = 0;
};

class BrowserCopy : public ::testing::Test {
protected:
    // Both variables are saved before being overwritten so TearDown can put them back. Only the
    // run directory is created here; the cache directory is left for the code under test to make.
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        savedRuntime = qgetenv("XDG_RUNTIME_DIR");
        savedCache = qgetenv("XDG_CACHE_HOME");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(home.filePath("run")));
        qputenv("XDG_CACHE_HOME", QFile::encodeName(home.filePath("cache")));
        QDir().mkpath(home.filePath("run"));
    }
    void TearDown() override
    {
        qputenv("XDG_RUNTIME_DIR", savedRuntime);
        qputenv("XDG_CACHE_HOME", savedCache);
    }
    static int modeOf(const QString& path)
    {
        // Returns the permission bits, including setuid, setgid and sticky, or -1 if stat fails.
        struct stat info {};
        return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
    }
    QTemporaryDir home;
    QByteArray savedRuntime;
    QByteArray savedCache;
    FixedRandom random;
};

TEST_F(BrowserCopy, WritesIntoAPrivateDirectoryAndRemovesTheLastFile)
{
    HtmlPreviewBrowserCopy copy;
    // The é must reach the file as its two UTF-8 bytes. The file must sit directly in a
    // subdirectory of the runtime directory whose mode is 0700.
    const std::optional<QString> first = copy.write(QStringLiteral("<p>\u00E9</p>"), random);
    ASSERT_TRUE(first);
    const QString folder = home.filePath("run/farrowby-preview");
    EXPECT_EQ(QFileInfo(*first).absolutePath(), folder);
    EXPECT_EQ(modeOf(folder), 0700);
    QFile file(*first);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("<p>\xC3\xA9</p>"));

    // A second write on the same object removes the file from the first, so only the newest copy
    // stays on disk.
    const std::optional<QString> second = copy.write(QStringLiteral("<p>2</p>"), random);
    ASSERT_TRUE(second);
    EXPECT_NE(*second, *first);
    EXPECT_FALSE(QFile::exists(*first));
    EXPECT_TRUE(QFile::exists(*second));
}

TEST_F(BrowserCopy, UsesTheCacheWithoutARuntimeDirectoryAndTightensItsMode)
{
    // Without a runtime directory the copy goes under the cache directory. An existing directory
    // with 0755 permissions is tightened to 0700 rather than refused.
    qunsetenv("XDG_RUNTIME_DIR");
    const QString folder = home.filePath("cache/farrowby-preview");
    ASSERT_TRUE(QDir().mkpath(folder));
    ::chmod(QFile::encodeName(folder).constData(), 0755);
    HtmlPreviewBrowserCopy copy;
    const std::optional<QString> path = copy.write(QStringLiteral("x"), random);
    ASSERT_TRUE(path);
    EXPECT_EQ(QFileInfo(*path).absolutePath(), folder);
    EXPECT_EQ(modeOf(folder), 0700);
}

TEST_F(BrowserCopy, RefusesALinkedDirectoryAndAFailedRandomName)
{
    ASSERT_TRUE(QDir().mkpath(home.filePath("elsewhere")));
    // When the target directory is a symbolic link, write returns no path and leaves the linked
    // directory empty. Once the link is gone, a failing random source also makes write return no
    // path.
    ASSERT_TRUE(QFile::link(home.filePath("elsewhere"), home.filePath("run/farrowby-preview")));
    HtmlPreviewBrowserCopy copy;
    EXPECT_FALSE(copy.write(QStringLiteral("x"), random));
    EXPECT_TRUE(QDir(home.filePath("elsewhere")).isEmpty());

    ASSERT_TRUE(QFile::remove(home.filePath("run/farrowby-preview")));
    random.failing = true;
    EXPECT_FALSE(copy.write(QStringLiteral("x"), random));
}

}  // namespace
