/*
 * Checks the JWT screen against fake services from EncoderScreenTest, whose clock stands at 12:00
 * UTC in Berlin. Tokens are built from JSON payloads and either typed or set directly. The test
 * then reads the header and payload panes, the expiry line with its tone, and the warning row for
 * malformed input.
 */
#include "tools/developer-encoders/screens/JWTDecoderView.h"

#include "EncoderScreenTesting.h"
#include "toolkit/InlineCopyButton.h"
#include "toolkit/PlainTextButton.h"
#include "toolkit/TextView.h"
#include "toolkit/ToneLabel.h"
#include "toolkit/ToolHeader.h"

#include <QLineEdit>

namespace {
class JWTDecoderViewTest : public EncoderScreenTest {};

// Base64url without '=' padding, the form used for JWT segments.
QString base64Url(const QByteArray& json)
{
    return QString::fromLatin1(json.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// Three dot-joined segments: a fixed header, the given payload, and a constant signature segment.
// Only the payload differs between cases.
QString token(const QByteArray& payload)
{
    return base64Url(R"({"alg":"HS256","typ":"JWT"})") + QLatin1Char('.') + base64Url(payload) + QStringLiteral(".c2ln");
}
}  // namespace

TEST_F(JWTDecoderViewTest, DecodesAPastedTokenAndTellsItsExpiry)
{
    auto view = open<JWTDecoderView>(QStringLiteral("JWT Decoder"));
    EXPECT_TRUE(view->tokenField()->hasFocus());
    EXPECT_FALSE(view->clearButton()->isEnabled());
    EXPECT_FALSE(view->headerCopyButton()->isVisible());
    EXPECT_EQ(view->expiryLabel()->accessibleName(), QStringLiteral("Expiry: Expiry information will appear here"));

    // The clock stands at 2025-03-14 12:00 UTC; this claim lies an hour before it.
    typeHere(QStringLiteral("  ") + token(R"({"sub":"a/b","exp":1741950000})"));
    EXPECT_FALSE(view->warningRow()->isVisible());
    // The payload is indented by two spaces, and the '/' comes out escaped as "\/".
    EXPECT_EQ(view->payloadPane()->text(), QStringLiteral("{\n  \"sub\": \"a\\/b\",\n  \"exp\": 1741950000\n}"));
    EXPECT_EQ(view->payloadPane()->accessibleName(), QStringLiteral("Payload"));
    EXPECT_EQ(view->payloadPane()->accessibleDescription(), view->payloadPane()->text());
    EXPECT_EQ(view->expiryLabel()->accessibleName(), QStringLiteral("Expiry: Expired Fri Mar 14 2025 12:00:00 PM"));
    EXPECT_EQ(view->expiryLabel()->tone(), TextTone::red);

    // The header copy button copies the pretty-printed header JSON.
    view->headerCopyButton()->click();
    EXPECT_EQ(clipboard.string(), QStringLiteral("{\n  \"alg\": \"HS256\",\n  \"typ\": \"JWT\"\n}"));

    // An hour after now: still valid.
    view->tokenField()->setText(token(R"({"exp":1741957200.5})"));
    EXPECT_EQ(view->expiryLabel()->text(), QStringLiteral("Valid until Fri Mar 14 2025 2:00:00 PM"));
    EXPECT_EQ(view->expiryLabel()->tone(), TextTone::green);
    // An exp given as a string counts as no claim at all.
    view->tokenField()->setText(token(R"({"exp":"1741957200"})"));
    EXPECT_EQ(view->expiryLabel()->text(), QStringLiteral("No expiry claim"));

    view->clearButton()->click();
    EXPECT_TRUE(view->tokenField()->text().isEmpty());
    EXPECT_TRUE(view->tokenField()->hasFocus());
    EXPECT_TRUE(view->payloadPane()->text().isEmpty());
    EXPECT_FALSE(view->clearButton()->isEnabled());
}

TEST_F(JWTDecoderViewTest, MalformedTokensExplainThemselves)
{
    auto view = open<JWTDecoderView>(QStringLiteral("JWT Decoder"));
    // Two or four segments raise the warning and leave both panes empty. Blank input, or a token
    // with a space inside, shows "-" without a warning. In every case the expiry stays at its
    // placeholder, payload copy stays hidden, and clear stays enabled because the field is not
    // empty.
    struct Case {
        QString token;
        bool warning;
        QString panes;
    } const cases[] = {
        {QStringLiteral("a.b"), true, QString()},
        {QStringLiteral("a.b.c.d"), true, QString()},
        {QStringLiteral("   "), false, QStringLiteral("-")},
        {QStringLiteral("eyJ hbGciOiJIUzI1NiJ9.e30.sig"), false, QStringLiteral("-")},
    };
    for (const Case& c : cases) {
        view->tokenField()->setText(c.token);
        EXPECT_EQ(view->warningRow()->isVisible(), c.warning) << c.token.toStdString();
        EXPECT_EQ(view->headerPane()->text(), c.panes) << c.token.toStdString();
        EXPECT_EQ(view->payloadPane()->text(), c.panes) << c.token.toStdString();
        EXPECT_FALSE(view->payloadCopyButton()->isVisible());
        EXPECT_EQ(view->expiryLabel()->text(), QStringLiteral("Expiry information will appear here"));
        EXPECT_TRUE(view->clearButton()->isEnabled());
    }
}
