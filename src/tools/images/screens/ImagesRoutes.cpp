#include "tools/images/screens/ImagesRoutes.h"

QList<ToolRoute> imagesRoutes()
{
    return {};
}
