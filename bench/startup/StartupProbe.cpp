// Starts the real program and ends it once its main window has shown its first frame, so start-up can
// be measured on its own (for instance by counting instructions under callgrind).
#include "FirstFrame.h"
#include "shell/Program.h"

int main(int argc, char* argv[])
{
    return runProgram(argc, argv, [](QWidget* window) { exitAfterFirstFrame(window); });
}
