#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

#include <optional>

// Saving a picture under the name the user chose in the save panel. The panel offers PNG, but a name
// may end in another picture extension: the file then holds that format's data, never PNG data under
// ".jpg".
namespace ImageSaving {

// The format the name's extension asks for ("photo.JPG" → "jpeg"), when the program writes it; none
// for a name without an extension or with another one.
std::optional<QByteArray> formatForName(const QString& path);

// The picture in the format the name asks for (PNG otherwise); a format without transparency gets it
// over white. Empty on failure.
QByteArray encodeFor(const QString& path, const QImage& image);

// The extensions formatForName knows and the program can write here: for a save panel's
// `writableSuffixes`.
QStringList writableSuffixes();

// Writes the picture to the path in the format its name asks for (PNG otherwise). Atomic; false on
// failure.
bool saveImage(const QString& path, const QImage& image);

}  // namespace ImageSaving
