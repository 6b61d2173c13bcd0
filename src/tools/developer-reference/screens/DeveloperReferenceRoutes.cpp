#include "tools/developer-reference/screens/DeveloperReferenceRoutes.h"

#include "tools/developer-reference/screens/HTTPStatusView.h"

QList<ToolRoute> developerReferenceRoutes()
{
    return {
        {QStringLiteral("HTTP Status Codes"), makeToolScreen<HTTPStatusView>},
    };
}
