#include "tools/developer-reference/screens/DeveloperReferenceRoutes.h"

QList<ToolRoute> developerReferenceRoutes()
{
    return {
    };
}
