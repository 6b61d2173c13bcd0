#pragma once

#include <QString>

// What the build says about the program: its name, its version and the address of its update feed
// (empty unless the build was given one).
namespace BuildInfo {
QString name();
QString version();
QString feedUrl();
}  // namespace BuildInfo
