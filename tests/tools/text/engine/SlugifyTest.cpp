/*
 * Checks slugify, normalizedDomain and fullURL against tables of inputs and expected strings. Per
 * the rows, slugs are lower case, lose accents and symbols, and join words with single hyphens.
 * Letters and digits from other scripts are kept. normalizedDomain trims white space, scheme
 * prefixes and trailing slashes, and fullURL joins a domain and slug under https.
 */
#include "tools/text/engine/Slugify.h"
#include "TextEngineTesting.h"

#include <gtest/gtest.h>

TEST(Slugify, SlugTable)
{
    // Line feeds and tabs are dropped rather than turned into hyphens, and dots vanish, so "1.2.3"
    // becomes "123". An emoji on its own gives an empty slug.
    struct Case {
        const char16_t* text;
        const char16_t* slug;
    } cases[] = {
        {u"", u""},
        {u"Hello, World!", u"hello-world"},
        {u" --Hello__World-- ", u"hello-world"},
        {u"Cr\u00E8me Br\u00FBl\u00E9e", u"creme-brulee"},
        {u"Cre\u0300me", u"creme"},
        {u"Step 1.2.3 notes", u"step-123-notes"},
        {u"two\nwords", u"twowords"},
        {u"two\twords", u"twowords"},
        {u"A++ & B#", u"a-b"},
        {u"\u041F\u0440\u0438\u0432\u0435\u0442 \u043C\u0438\u0440", u"\u043F\u0440\u0438\u0432\u0435\u0442-\u043C\u0438\u0440"},
        {u"\u65E5\u672C\u8A9E \u30C6\u30AD\u30B9\u30C8", u"\u65E5\u672C\u8A9E-\u30C6\u30AD\u30B9\u30C8"},
        {u"\u00BD cup", u"\u00BD-cup"},
        {u"\u0663 \u0968", u"\u0663-\u0968"},
        {u"\U0001F600", u""},
        {u"\U0001F600 Party", u"party"},
        {u"---", u""},
        {u"ALL CAPS \u00D8RE", u"all-caps-\u00F8re"},
        {u"a \U0001F600 b", u"a-b"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(slugify(u(c.text)), u(c.slug)) << QString::fromUtf16(c.text).toStdString();
}

TEST(Slugify, NormalizedDomainTable)
{
    struct Case {
        const char16_t* domain;
        const char16_t* normalized;
    } cases[] = {
        {u"", u""},
        {u"  HTTPS://Example.COM//  ", u"Example.COM"},
        {u"http://example.com", u"example.com"},
        {u"https://http://example.com", u"example.com"},
        {u"http://https://example.com", u"https://example.com"},
        {u"example.com/blog/", u"example.com/blog"},
        {u"ftp://example.com", u"ftp://example.com"},
        {u"https://", u""},
        {u"/", u""},
        {u"\n example.com \t", u"example.com"},
        {u"exa mple.com", u"exa mple.com"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(normalizedDomain(u(c.domain)), u(c.normalized)) << QString::fromUtf16(c.domain).toStdString();
}

TEST(Slugify, FullURL)
{
    EXPECT_EQ(fullURL(normalizedDomain(u"  HTTPS://Example.com//"), u"my-post"), u"https://Example.com/my-post");
    EXPECT_EQ(fullURL(u"example.com/blog", u"my-post"), u"https://example.com/blog/my-post");
    EXPECT_EQ(fullURL(u"ftp://example.com", u"x"), u"https://ftp://example.com/x");
    EXPECT_EQ(fullURL(u"example.com", u""), u"");
    EXPECT_EQ(fullURL(u"", u"my-post"), u"");
}
