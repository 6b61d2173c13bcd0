// The engines of a few tools as one-shot programs, for timing a whole process on a file beside the
// command-line tool a user would otherwise run. Each goes through the engine entry point its screen uses:
//   stats FILE      Character Count's figures (as `wc -l -w -m FILE`)
//   dedupe FILE     Remove Duplicates' lines (as `sort -u FILE`)
//   pdftext FILE    the text PDF to Text shows and exports, through the PDF module (as `pdftotext FILE -`)
//   json FILE       JSON Formatter's pretty output (as `jq . FILE`)
//   convert IN OUT  Format Converter, to the format OUT's extension names (as `vips copy IN OUT`)
#include "common/AtomicSave.h"
#include "tools/data/engine/JSONFormatter.h"
#include "tools/images/engine/FormatConverter.h"
#include "tools/images/engine/ImageDecoder.h"
#include "tools/pdf/engine/PdfBackend.h"
#include "tools/pdf/engine/PdfText.h"
#include "tools/text/engine/LargeText.h"
#include "tools/text/engine/RemoveDuplicates.h"
#include "tools/text/engine/TextStatistics.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringEncoder>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

// The file decoded a block at a time, so that the text never has to be held whole; only the rare text
// whose count without spaces needs the whole is decoded again, whole.
int printStatistics(QFile& file)
{
    TextStatisticsCounter counter;
    if (!readUtf8Pieces(file, [&](QStringView piece) { counter.add(piece); }))
        return 1;
    std::optional<TextStatistics> stats = counter.result();
    if (!stats) {
        if (!file.seek(0))
            return 1;
        stats = textStatistics(decodeLargeUtf8(file.readAll()));
    }
    std::printf("%lld lines %lld words %lld characters\n", static_cast<long long>(stats->lines),
                static_cast<long long>(stats->words), static_cast<long long>(stats->characters));
    return 0;
}

bool writeOut(QByteArrayView bytes)
{
    for (qsizetype written = 0; written < bytes.size();) {
        const ssize_t n = ::write(STDOUT_FILENO, bytes.data() + written, std::size_t(bytes.size() - written));
        if (n < 0)
            return false;
        written += n;
    }
    return true;
}

// UTF-8 gathered in a buffer that stays in the cache and is written whenever it fills.
class Output {
public:
    bool add(QStringView text)
    {
        const auto room = static_cast<std::size_t>(m_encoder.requiredSpace(text.size()));
        if (m_bytes.size() - m_used < room && !flush())
            return false;
        if (m_bytes.size() < room)
            m_bytes.resize(room);
        m_used = static_cast<std::size_t>(m_encoder.appendToBuffer(m_bytes.data() + m_used, text) - m_bytes.data());
        return true;
    }
    bool flush()
    {
        if (!writeOut(QByteArrayView(m_bytes.data(), qsizetype(m_used))))
            return false;
        m_used = 0;
        return true;
    }

private:
    // Stateless: each line is whole, so nothing is held back between them.
    QStringEncoder m_encoder{QStringEncoder::Utf8, QStringEncoder::Flag::Stateless};
    std::vector<char> m_bytes = std::vector<char>(256 * 1024);
    std::size_t m_used = 0;
};

int writeWithoutDuplicates(QFile& file)
{
    // Mapped rather than copied: the page cache's pages are read in place.
    const qint64 size = file.size();
    const uchar* mapped = size > 0 ? file.map(0, size) : nullptr;
    const QString text = mapped ? decodeLargeUtf8(QByteArrayView(mapped, size)) : decodeLargeUtf8(file.readAll());
    Output out;
    bool ok = true;
    bool first = true;
    RemoveDuplicates::forEachFirstOccurrence(text, [&](QStringView line) {
        if (!first)
            ok = ok && out.add(u"\n");
        ok = ok && out.add(line);
        first = false;
    });
    ok = ok && out.flush();
    // The text and the table of lines go with the process: freeing them piece by piece only costs time.
    std::fflush(stdout);
    ::_exit(ok ? 0 : 1);
}

// What the screen shows and its .txt export writes.
int printPdfText(const QString& path)
{
    const std::optional<pdf::PageTexts> texts = pdf::Backend::shared().readText(path);
    if (!texts) {
        std::fprintf(stderr, "cannot read the PDF\n");
        return 1;
    }
    return writeOut(pdf::joinPageTexts(texts->pages).toUtf8()) ? 0 : 1;
}

// The screen's pretty output (members sorted, as the screen's pretty mode sorts them), from the
// engine's byte path: the same text the screen shows, without the screen's UTF-16 copies.
int printPrettyJson(QFile& file)
{
    const QByteArray input = file.readAll();
    const JSONFormatter::Formatted result = JSONFormatter::formatUtf8(input, /*sortKeys=*/true, /*pretty=*/true);
    if (!result.valid || !result.output) {
        std::fprintf(stderr, "%s\n", result.valid ? "cannot rebuild the JSON" : "Invalid JSON");
        return 1;
    }
    return writeOut(*result.output) ? 0 : 1;
}

// Opened as the Format Converter opens a file (the figures and a small copy, the file's bytes kept),
// converted at the screen's default quality by the screen's own path, saved as it saves.
int convertPicture(const QString& in, const QString& out)
{
    const std::optional<images::ImageFormat> format = images::imageFormatFromRawValue(QFileInfo(out).suffix().toLower());
    if (!format) {
        std::fprintf(stderr, "OUT must end in .jpg, .png, .heic or .gif\n");
        return 2;
    }
    images::DecodeOptions options;
    options.fitWithin = images::converterOpeningSide;
    const images::DecodedImage opened = images::decodeFile(in, options);
    if (!opened.ok()) {
        std::fprintf(stderr, "cannot decode the picture\n");
        return 1;
    }
    const std::optional<QByteArray> bytes = images::convertBytes(opened.bytes, *format, images::defaultJpegQuality);
    return bytes && saveFileAtomically(out, *bytes) ? 0 : 1;
}

int usage(const char* program)
{
    std::fprintf(stderr, "usage: %s stats|dedupe|pdftext|json FILE\n       %s convert IN OUT\n", program, program);
    return 2;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc < 3)
        return usage(argv[0]);
    const std::string command = argv[1];
    const QString path = QString::fromLocal8Bit(argv[2]);
    if (command == "convert" || command == "pdftext") {
        // The modules are found beside the program, which the application object knows.
        QCoreApplication application(argc, argv);
        if (command == "pdftext" && argc == 3)
            return printPdfText(path);
        if (command == "convert" && argc == 4)
            return convertPicture(path, QString::fromLocal8Bit(argv[3]));
        return usage(argv[0]);
    }
    if (argc != 3 || (command != "stats" && command != "dedupe" && command != "json"))
        return usage(argv[0]);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        std::fprintf(stderr, "cannot read %s\n", argv[2]);
        return 1;
    }
    if (command == "json")
        return printPrettyJson(file);
    return command == "stats" ? printStatistics(file) : writeWithoutDuplicates(file);
}
