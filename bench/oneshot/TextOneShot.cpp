// The text engines as one-shot programs, for timing a whole process on a file beside the command-line
// tool a user would otherwise run: `stats FILE` (as `wc -l -w -m FILE`) prints the counts, `dedupe FILE`
// (as `sort -u FILE`) writes the lines without their repeats.
#include "tools/text/engine/LargeText.h"
#include "tools/text/engine/RemoveDuplicates.h"
#include "tools/text/engine/TextStatistics.h"

#include <QFile>
#include <QString>

#include <cstdio>
#include <cstring>

int main(int argc, char* argv[])
{
    if (argc != 3 || (std::strcmp(argv[1], "stats") != 0 && std::strcmp(argv[1], "dedupe") != 0)) {
        std::fprintf(stderr, "usage: %s stats|dedupe FILE\n", argv[0]);
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[2]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[2]);
        return 1;
    }
    // Mapped rather than copied: the page cache's pages are read in place.
    const qint64 size = file.size();
    const uchar* mapped = size > 0 ? file.map(0, size) : nullptr;
    const QString text = mapped ? decodeLargeUtf8(QByteArrayView(mapped, size)) : decodeLargeUtf8(file.readAll());
    if (std::strcmp(argv[1], "stats") == 0) {
        const TextStatistics stats = textStatistics(text);
        std::printf("%lld lines %lld words %lld characters\n", static_cast<long long>(stats.lines),
                    static_cast<long long>(stats.words), static_cast<long long>(stats.characters));
        return 0;
    }
    const QByteArray out = RemoveDuplicates::removeDuplicates(text).output.toUtf8();
    return std::fwrite(out.constData(), 1, static_cast<std::size_t>(out.size()), stdout) == static_cast<std::size_t>(out.size()) ? 0 : 1;
}
