// The text engines as one-shot programs, for timing a whole process on a file beside the command-line
// tool a user would otherwise run: `stats FILE` (as `wc -l -w -m FILE`) prints the counts, `dedupe FILE`
// (as `sort -u FILE`) writes the lines without their repeats.
#include "tools/text/engine/LargeText.h"
#include "tools/text/engine/RemoveDuplicates.h"
#include "tools/text/engine/TextStatistics.h"

#include <QFile>
#include <QString>
#include <QStringEncoder>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <optional>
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
        for (std::size_t written = 0; written < m_used;) {
            const ssize_t n = ::write(STDOUT_FILENO, m_bytes.data() + written, m_used - written);
            if (n < 0)
                return false;
            written += static_cast<std::size_t>(n);
        }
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

}  // namespace

int main(int argc, char* argv[])
{
    if (argc != 3 || (std::strcmp(argv[1], "stats") != 0 && std::strcmp(argv[1], "dedupe") != 0)) {
        std::fprintf(stderr, "usage: %s stats|dedupe FILE\n", argv[0]);
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[2]));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        std::fprintf(stderr, "cannot read %s\n", argv[2]);
        return 1;
    }
    return std::strcmp(argv[1], "stats") == 0 ? printStatistics(file) : writeWithoutDuplicates(file);
}
