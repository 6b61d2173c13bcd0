#include "shell/Program.h"

#include "theme/Style.h"
#include "platform/ApplicationId.h"
#include "platform/SingleInstance.h"
#include "platform/UserDefaults.h"
#include "shell/FarrowbyApp.h"
#include "shell/MainWindow.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QThreadPool>

int runProgram(int argc, char* argv[], std::function<void(QWidget*)> watchMainWindow)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Farrowby"));
    QApplication::setOrganizationName(QStringLiteral("Farrowby"));
    QApplication::setDesktopFileName(applicationId());
    QApplication::setQuitOnLastWindowClosed(false);
    // Qt's image readers complain on the terminal about damaged files; the program writes no log, and
    // the image tools already answer a damaged file themselves.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.gui.imageio*=false\n"));
    // Workers of the shared pool would idle for half a minute after their last job; ours end after a
    // second, so a program at rest keeps none.
    QThreadPool::globalInstance()->setExpiryTimeout(1000);

    // A second start only wakes the running program.
    SingleInstance instance;
    if (!instance.claim())
        return 0;

    Style::applyApplicationFont(app);
    FarrowbyApp farrowby(UserDefaults::standard());
    QObject::connect(&instance, &SingleInstance::activationRequested, &farrowby, [&farrowby] { farrowby.openMainWindow(); });
    if (watchMainWindow)
        watchMainWindow(&farrowby.mainWindow());
    return app.exec();
}
