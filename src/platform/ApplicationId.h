#pragma once

#include <QString>

// The reverse-DNS name the desktop knows the program by: the installed desktop entry and icon carry it,
// and so does every window (its Wayland application id), so the desktop ties them together.
QString applicationId();
