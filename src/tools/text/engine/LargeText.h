#pragma once

#include <QByteArrayView>
#include <QString>

// Decodes UTF-8 (malformed sequences become U+FFFD, as QString::fromUtf8 does) into a string whose
// storage, when large, is backed by huge pages: a 10 MB file becomes 20 MB of UTF-16, and faulting that
// in 4 KB at a time costs more than reading and counting the text.
QString decodeLargeUtf8(QByteArrayView bytes);
