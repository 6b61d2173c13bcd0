/*
 * Lists the developer encoders' screens as routes, each pairing a catalog name with makeToolScreen
 * instantiated for that screen's view class.
 */
#include "tools/developer-encoders/screens/DeveloperEncodersRoutes.h"

#include "tools/developer-encoders/screens/ASCIIUnicodeView.h"
#include "tools/developer-encoders/screens/Base64View.h"
#include "tools/developer-encoders/screens/CronExplainerView.h"
#include "tools/developer-encoders/screens/HTMLEntityView.h"
#include "tools/developer-encoders/screens/HashGeneratorView.h"
#include "tools/developer-encoders/screens/JWTDecoderView.h"
#include "tools/developer-encoders/screens/QRCodeGeneratorView.h"
#include "tools/developer-encoders/screens/RegexTesterView.h"
#include "tools/developer-encoders/screens/StringEscapeView.h"
#include "tools/developer-encoders/screens/URLCodecView.h"
#include "tools/developer-encoders/screens/UUIDGeneratorView.h"

QList<ToolRoute> developerEncodersRoutes()
{
    // The caller receives the routes in this order. Each string must stay the catalog name of its
    // screen, because the route pairs that exact name with the view that builds it.
    return {
        {QStringLiteral("Hash Generator"), makeToolScreen<HashGeneratorView>},
        {QStringLiteral("Base64 Codec"), makeToolScreen<Base64View>},
        {QStringLiteral("Cron Explainer"), makeToolScreen<CronExplainerView>},
        {QStringLiteral("ASCII / Unicode"), makeToolScreen<ASCIIUnicodeView>},
        {QStringLiteral("HTML Entities"), makeToolScreen<HTMLEntityView>},
        {QStringLiteral("Regex Tester"), makeToolScreen<RegexTesterView>},
        {QStringLiteral("JWT Decoder"), makeToolScreen<JWTDecoderView>},
        {QStringLiteral("URL Codec"), makeToolScreen<URLCodecView>},
        {QStringLiteral("QR Code Generator"), makeToolScreen<QRCodeGeneratorView>},
        {QStringLiteral("UUID Generator"), makeToolScreen<UUIDGeneratorView>},
        {QStringLiteral("String Escape"), makeToolScreen<StringEscapeView>},
    };
}
