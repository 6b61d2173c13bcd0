#pragma once

#include <QString>

// A folder only this user can enter: created with mode 0700 when missing; when it is already there it
// must be a real folder (not a link) owned by this user. Another user who made it first, or a link put
// in its place, is refused, so no one else can read what goes in it or plant a file of their own.
// An existing folder of ours with a looser mode is tightened with `TightenMode::yes`, refused with
// `TightenMode::no` (where a loose mode means someone may already have put something inside).
enum class TightenMode { no, yes };
bool makePrivateFolder(const QString& path, TightenMode tighten);
