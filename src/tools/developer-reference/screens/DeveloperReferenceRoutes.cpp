/*
 * Pairs each catalog name with a factory that builds that tool's screen, so the catalog can build
 * a screen from its name alone.
 */
#include "tools/developer-reference/screens/DeveloperReferenceRoutes.h"

#include "tools/developer-reference/screens/AspectRatioView.h"
#include "tools/developer-reference/screens/ChmodCalculatorView.h"
#include "tools/developer-reference/screens/DNSLookupView.h"
#include "tools/developer-reference/screens/HTTPStatusView.h"
#include "tools/developer-reference/screens/IPAddressView.h"

QList<ToolRoute> developerReferenceRoutes()
{
    // Five routes, returned in this order; each gives makeToolScreen for one view type as the
    // factory.
    return {
        {QStringLiteral("HTTP Status Codes"), makeToolScreen<HTTPStatusView>},
        {QStringLiteral("Aspect Ratio"), makeToolScreen<AspectRatioView>},
        {QStringLiteral("Chmod Calc"), makeToolScreen<ChmodCalculatorView>},
        {QStringLiteral("IP Address"), makeToolScreen<IPAddressView>},
        {QStringLiteral("DNS Lookup"), makeToolScreen<DNSLookupView>},
    };
}
