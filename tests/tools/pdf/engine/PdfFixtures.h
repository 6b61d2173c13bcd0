#pragma once

// Small PDFs made by the tests themselves, and the command-line tools that check outputs.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <optional>

namespace pdf_fixtures {

// A file of the objects (numbered from 1, the catalog first) with its cross-reference table.
inline QByteArray pdfFile(const QByteArray& header, const QList<QByteArray>& objects)
{
    QByteArray out = header;
    QList<qsizetype> offsets;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        offsets.append(out.size());
        out += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = out.size();
    out += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (qsizetype offset : offsets)
        out += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    out += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
           + QByteArray::number(xref) + "\n%%EOF\n";
    return out;
}

// One page per entry; each line of an entry is drawn as its own line of Helvetica text, an empty entry
// gives a page without text. `pagesRotation` sets /Rotate on the page tree (inherited by every page).
inline QByteArray textPdf(const QStringList& pages, std::optional<int> pagesRotation = std::nullopt)
{
    QList<QByteArray> objects;
    const qsizetype pageCount = pages.size();
    // 1: catalog, 2: pages, 3: font, then page and content pairs.
    objects.append("<< /Type /Catalog /Pages 2 0 R >>");
    QByteArray kids;
    for (qsizetype i = 0; i < pageCount; ++i)
        kids += QByteArray::number(4 + 2 * i) + " 0 R ";
    QByteArray pagesObject = "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(pageCount);
    if (pagesRotation)
        pagesObject += " /Rotate " + QByteArray::number(*pagesRotation);
    objects.append(pagesObject + " >>");
    objects.append("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
    for (qsizetype i = 0; i < pageCount; ++i) {
        objects.append("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 3 0 R >> >> "
                       "/Contents " + QByteArray::number(5 + 2 * i) + " 0 R >>");
        QByteArray stream;
        if (!pages[i].isEmpty()) {
            stream = "BT /F1 12 Tf 14 TL 72 720 Td";
            for (const QString& line : pages[i].split(QLatin1Char('\n')))
                stream += " (" + line.toLatin1() + ") Tj T*";
            stream += " ET";
        }
        objects.append("<< /Length " + QByteArray::number(stream.size()) + " >>\nstream\n" + stream + "\nendstream");
    }
    return pdfFile("%PDF-1.4\n", objects);
}

// Pages drawn by the content streams given, as a typesetter writes them: fonts /F1 Times-Roman,
// /F2 Times-Italic, /F3 Helvetica-Bold and /F4 Courier in WinAnsi (so "\\351" is é), every content
// stream compressed.
inline QByteArray typesetPdf(const QList<QByteArray>& contents)
{
    QList<QByteArray> objects;
    // 1: catalog, 2: pages, 3: resources, 4-7: fonts, then page and content pairs.
    objects.append("<< /Type /Catalog /Pages 2 0 R >>");
    QByteArray kids;
    for (qsizetype i = 0; i < contents.size(); ++i)
        kids += QByteArray::number(8 + 2 * i) + " 0 R ";
    objects.append("<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(contents.size()) + " >>");
    objects.append("<< /Font << /F1 4 0 R /F2 5 0 R /F3 6 0 R /F4 7 0 R >> >>");
    for (const char* font : {"Times-Roman", "Times-Italic", "Helvetica-Bold", "Courier"})
        objects.append(QByteArray("<< /Type /Font /Subtype /Type1 /BaseFont /") + font + " /Encoding /WinAnsiEncoding >>");
    for (qsizetype i = 0; i < contents.size(); ++i) {
        objects.append("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources 3 0 R /Contents "
                       + QByteArray::number(9 + 2 * i) + " 0 R >>");
        // qCompress writes the length in four bytes, then a zlib stream: the stream is what Flate reads.
        const QByteArray stream = qCompress(contents[i]).mid(4);
        objects.append("<< /Length " + QByteArray::number(stream.size()) + " /Filter /FlateDecode >>\nstream\n" + stream
                       + "\nendstream");
    }
    return pdfFile("%PDF-1.5\n", objects);
}

inline QString writeFile(const QDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

// Pages named "P1", "P2", ... so their order can be read back.
inline QStringList numberedPages(int count, const QString& prefix = QStringLiteral("P"))
{
    QStringList pages;
    for (int i = 1; i <= count; ++i)
        pages.append(prefix + QString::number(i));
    return pages;
}

// Forty two-line pages with every seventh one empty, so a page without text must keep its place.
inline QStringList everySeventhPageEmpty()
{
    QStringList pages;
    for (int page = 1; page <= 40; ++page)
        pages.append(page % 7 == 0 ? QString() : QStringLiteral("Page %1\nsecond line of %1").arg(page));
    return pages;
}

struct ToolRun {
    int exitCode = -1;
    QByteArray output;
};

inline ToolRun run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput()};
}

// A copy with its objects packed into compressed object streams, as most writers save today.
inline QString objectStreamCopy(const QString& source, const QString& target)
{
    run(QStringLiteral("qpdf"), {QStringLiteral("--object-streams=generate"), source, target});
    return target;
}

// A copy that needs a password to open.
inline QString encryptedCopy(const QString& source, const QString& target)
{
    run(QStringLiteral("qpdf"), {QStringLiteral("--encrypt"), QStringLiteral("user"), QStringLiteral("owner"),
                                 QStringLiteral("256"), QStringLiteral("--"), source, target});
    return target;
}

// The text of each page by the reference extractor, trimmed.
inline QStringList pageTextsOf(const QString& path)
{
    const QString text = QString::fromUtf8(run(QStringLiteral("pdftotext"), {path, QStringLiteral("-")}).output);
    QStringList pages = text.split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    for (QString& page : pages)
        page = page.trimmed();
    return pages;
}

// Each page's effective rotation as the reference reader reports it.
inline QList<int> rotationsOf(const QString& path)
{
    const QString info = QString::fromUtf8(
        run(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                        QStringLiteral("100000"), path}).output);
    QList<int> rotations;
    for (const QString& line : info.split(QLatin1Char('\n'))) {
        if (line.startsWith(QStringLiteral("Page")) && line.contains(QStringLiteral("rot:")))
            rotations.append(line.section(QStringLiteral("rot:"), 1).trimmed().toInt());
    }
    return rotations;
}

}  // namespace pdf_fixtures
