#pragma once

#include <functional>

class QWidget;

// Runs the whole program. `watchMainWindow`, when given, receives the main window as soon as it exists
// (the start-up probe uses it to stop at the first frame).
int runProgram(int argc, char* argv[], std::function<void(QWidget*)> watchMainWindow = {});
