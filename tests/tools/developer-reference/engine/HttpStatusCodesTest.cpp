/*
 * Tests the HTTP status reference table. statusGroups filters the whole table by a query and
 * splits the matches into one titled group per hundreds class, in table order. codesOf flattens
 * those groups back into a list of codes, so comparing lists checks both which codes matched and
 * their order. badgeClass maps any integer to one of the five classes.
 */
#include "tools/developer-reference/engine/HttpStatusCodes.h"

#include <gtest/gtest.h>

namespace {

QList<int> codesOf(const QList<StatusGroup>& groups)
{
    // Codes are appended group by group, then in each group's order, so the flat list keeps the
    // order statusGroups produced.
    QList<int> codes;
    for (const StatusGroup& group : groups)
        for (const HTTPStatus& status : group.statuses)
            codes.append(status.id);
    return codes;
}

TEST(HttpStatusCodes, EmptyQueryShowsEveryClassInTableOrder)
{
    const QList<StatusGroup> groups = statusGroups(QString());
    ASSERT_EQ(groups.size(), 5);
    // The per-class counts add up to 4 + 10 + 8 + 29 + 11 = 62 codes.
    const QList<std::pair<QString, qsizetype>> expected = {{u"1xx Informational"_qs, 4}, {u"2xx Success"_qs, 10},
        {u"3xx Redirection"_qs, 8}, {u"4xx Client Errors"_qs, 29}, {u"5xx Server Errors"_qs, 11}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(groups[i].title, expected[i].first);
        EXPECT_EQ(groups[i].statuses.size(), expected[i].second);
    }
    const QList<int> codes = codesOf(groups);
    EXPECT_EQ(codes.size(), 62);
    EXPECT_TRUE(std::is_sorted(codes.begin(), codes.end()));
    for (const HTTPStatus& status : allStatuses())
        EXPECT_FALSE(status.description.isEmpty()) << status.id;
}

TEST(HttpStatusCodes, QueriesMatchCodeTextThenNameThenDescription)
{
    const struct {
        QString query;
        QList<int> codes;
    } cases[] = {
        {u"teapot"_qs, {418}},
        {u"TeaPot"_qs, {418}},
        {u"403"_qs, {401, 403}},   // 401's description mentions 403
        {u"199"_qs, {418}},        // only 1998 in a description
        {u"xyz"_qs, {}},
        {u"40"_qs, {400, 401, 402, 403, 404, 405, 406, 407, 408, 409}},
        {u"gateway"_qs, {502, 504}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(codesOf(statusGroups(c.query)), c.codes) << c.query.toStdString();
    EXPECT_EQ(statusGroups(u"teapot"_qs).first().title, u"4xx Client Errors"_qs);
    // The count text is not made singular for one code.
    EXPECT_EQ(codeCountText(1), u"1 codes"_qs);
}

TEST(HttpStatusCodes, QueryIsNotTrimmedAndKeepsDiacritics)
{
    // A lone space is text, not an empty query: it finds the spaces in every description.
    EXPECT_EQ(codesOf(statusGroups(u" "_qs)).size(), 62);
    // Two spaces in a row occur in no description, and " 404" fails because the leading space is
    // kept.
    EXPECT_EQ(codesOf(statusGroups(u"  "_qs)), QList<int>{});
    EXPECT_TRUE(codesOf(statusGroups(u" 404"_qs)).isEmpty());
    EXPECT_TRUE(codesOf(statusGroups(u"forbïdden"_qs)).isEmpty());
}

TEST(HttpStatusCodes, BadgeClassFollowsTheHundreds)
{
    EXPECT_EQ(badgeClass(100), StatusClass::informational);
    EXPECT_EQ(badgeClass(226), StatusClass::success);
    EXPECT_EQ(badgeClass(399), StatusClass::redirection);
    EXPECT_EQ(badgeClass(451), StatusClass::clientError);
    EXPECT_EQ(badgeClass(599), StatusClass::serverError);
    // Values outside 100–599, such as 600 and 42, fall back to the informational class.
    EXPECT_EQ(badgeClass(600), StatusClass::informational);
    EXPECT_EQ(badgeClass(42), StatusClass::informational);
}

}  // namespace
