#include "tools/developer-encoders/screens/DeveloperEncodersRoutes.h"

#include "tools/developer-encoders/screens/ASCIIUnicodeView.h"
#include "tools/developer-encoders/screens/Base64View.h"
#include "tools/developer-encoders/screens/CronExplainerView.h"
#include "tools/developer-encoders/screens/HTMLEntityView.h"
#include "tools/developer-encoders/screens/HashGeneratorView.h"

QList<ToolRoute> developerEncodersRoutes()
{
    return {
        {QStringLiteral("Hash Generator"), makeToolScreen<HashGeneratorView>},
        {QStringLiteral("Base64 Codec"), makeToolScreen<Base64View>},
        {QStringLiteral("Cron Explainer"), makeToolScreen<CronExplainerView>},
        {QStringLiteral("ASCII / Unicode"), makeToolScreen<ASCIIUnicodeView>},
        {QStringLiteral("HTML Entities"), makeToolScreen<HTMLEntityView>},

    };
}
