#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <cstddef>
#include <functional>

class QIODevice;

// Decodes UTF-8 (malformed sequences become U+FFFD, as QString::fromUtf8 does) into a string whose
// storage, when large, is backed by huge pages: a 10 MB file becomes 20 MB of UTF-16, and faulting that
// in 4 KB at a time costs more than reading and counting the text.
QString decodeLargeUtf8(QByteArrayView bytes);

// Reads UTF-8 from a file to its end and hands the text over in pieces of about blockSize bytes, decoded
// exactly as QString::fromUtf8 decodes the whole. Every piece but the last ends with a line feed, so no
// character is split between two, and one small buffer serves the whole file. False when reading fails.
bool readUtf8Pieces(QIODevice& file, const std::function<void(QStringView piece)>& piece,
                    qsizetype blockSize = 64 * 1024);

// Asks for huge pages over the whole 2 MB pages inside [begin, begin + bytes), before anything is
// written there. Only advice: where the system has none to give, the small pages serve as before.
void adviseHugePages(void* begin, std::size_t bytes);
