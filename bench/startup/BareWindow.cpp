// The floor to compare start-up with: a Qt Widgets program that shows one empty window.
#include "FirstFrame.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(780, 520);
    exitAfterFirstFrame(&window);
    window.show();
    return app.exec();
}
