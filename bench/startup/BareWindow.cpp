// The floor to compare start-up with: a Qt Widgets program that shows one empty window. With --idle
// it stays open, for measuring the memory and threads of a program at rest.
#include "FirstFrame.h"

#include <QApplication>
#include <QWidget>

#include <cstring>

int main(int argc, char* argv[])
{
    const bool idle = argc > 1 && std::strcmp(argv[1], "--idle") == 0;
    QApplication app(argc, argv);
    QWidget window;
    window.resize(780, 520);
    if (!idle)
        exitAfterFirstFrame(&window);
    window.show();
    return app.exec();
}
