#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

// A minimal word-processing document: three fixed XML parts in a stored (uncompressed) ZIP archive.
namespace pdf {

struct ZipEntry {
    QString name;
    QByteArray contents;
};

// The archive, byte for byte: local headers with names and contents in order, the central directory,
// the end record; no compression, data descriptors, extras, comments or ZIP64. Nothing when a name has
// no UTF-8 form or a size, offset or count does not fit its field. Any thread.
std::optional<QByteArray> zipArchive(const QList<ZipEntry>& entries);

QByteArray docxContentTypes();
QByteArray docxRelationships();
// The document part: one paragraph per line (lines end at LF; a CR stays in its line).
QByteArray docxDocumentXml(QStringView text);
// The whole package for the text; nothing when it cannot be packed.
std::optional<QByteArray> docxPackage(QStringView text);

// The text without the characters XML 1.0 cannot carry (C0 controls but tab, LF and CR; U+FFFE,
// U+FFFF; unpaired surrogates), so every export opens in a word processor.
QString withoutXmlForbiddenCharacters(QStringView text);

}  // namespace pdf
