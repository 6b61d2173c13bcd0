#include "tools/data/screens/DataPreviewWebLoader.h"

#include "platform/core/ModuleLoader.h"
#include "tools/data/screens/DataPreviewWebBackend.h"

#include <QCoreApplication>
#include <QOpenGLContext>

#include <unistd.h>

// The global share context is what Qt::AA_ShareOpenGLContexts would have made at start. The program
// does not pay for it at start; it is made here, just before the web engine is loaded, which looks
// for it when its library is mapped.
QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);
Q_GUI_EXPORT QOpenGLContext* qt_gl_global_share_context();
QT_END_NAMESPACE

namespace {

bool g_loaded = false;

void provideShareContext()
{
    if (qt_gl_global_share_context())
        return;
    // Lives for the rest of the process, as the one made at start would.
    auto* context = new QOpenGLContext(QCoreApplication::instance());
    context->create();
    qt_gl_set_global_share_context(context);
}

DataPreviewWebFactory loadFactory()
{
    provideShareContext();
    auto factory = reinterpret_cast<DataPreviewWebFactory>(
        loadModuleEntry(QStringLiteral("libfarrowby_webpreview"), dataPreviewWebFactoryName));
    g_loaded = factory != nullptr;
    return factory;
}

}  // namespace

namespace DataPreviewWebLoader {

bool sandboxCanStart()
{
    // The engine's sandbox refuses to start for root and ends the whole process when asked to. Pasted
    // HTML is never rendered without it unless the user switched it off on purpose.
    return geteuid() != 0 || qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX") ||
           qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS").contains(QStringLiteral("--no-sandbox"));
}

std::unique_ptr<DataPreviewWebBackend> create(QWidget* parent)
{
    if (!sandboxCanStart())
        return nullptr;
    static const DataPreviewWebFactory factory = loadFactory();
    if (!factory)
        return nullptr;
    return std::unique_ptr<DataPreviewWebBackend>(factory(parent));
}

bool isLoaded() { return g_loaded; }

}  // namespace DataPreviewWebLoader
