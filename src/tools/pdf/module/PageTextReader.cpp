#include "tools/pdf/module/PageTextReader.h"

#include <QBuffer>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QTemporaryFile>
#include <QThread>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <csignal>
#include <ctime>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <vector>

// Whether the leak checker is built in (gcc and clang say so differently).
#if defined(__SANITIZE_ADDRESS__)
#define FARROWBY_LEAK_CHECKER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FARROWBY_LEAK_CHECKER 1
#endif
#endif
#ifdef FARROWBY_LEAK_CHECKER
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// The text library keeps what it allocated for a file it then fails to load, and for every page it
// finds no text on (a few KB each, never given back). That is its fault and beyond reach here; under
// the leak checker those calls are not counted, so the checker still catches ours.
template <typename Call>
auto uncounted(Call call)
{
#ifdef FARROWBY_LEAK_CHECKER
    __lsan::ScopedDisabler notCounted;
#endif
    return call();
}

using Pages = QList<std::optional<QString>>;

// One share of the pages: those whose index modulo `parts` is `part`.
struct Share {
    int part = 0;
    int parts = 1;
};

constexpr quint32 shareMark = 0x46505431;
constexpr quint32 endMark = 0x46505445;

// Below this many pages per share, starting a copy costs more than it saves.
constexpr int pagesPerShare = 32;
constexpr int maxShares = 8;
// Files larger than this are read from disk as they are needed rather than held in memory, and in
// one process.
constexpr qint64 maxBytesInMemory = qint64(512) * 1024 * 1024;

std::optional<QString> pageText(QPdfDocument& document, int page)
{
    const QPdfSelection selection = uncounted([&] { return document.getAllText(page); });
    if (!selection.isValid())
        return std::nullopt;
    return selection.text();
}

void readShareHere(QPdfDocument& document, Share share, Pages& pages)
{
    for (int page = share.part; page < int(pages.size()); page += share.parts)
        pages[page] = pageText(document, page);
}

// What a copy hands back: the page count, its share's pages in order (a length, -1 for a page without
// text, then the UTF-16 text) and an end mark, so a copy cut off halfway is noticed. Built by hand
// rather than with Qt's streams: those make QObjects, whose teardown takes locks that another thread
// may have held at the moment of the copy.
template <typename T>
void append(QByteArray& bytes, T value)
{
    bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}

template <typename T>
bool take(const QByteArray& bytes, qsizetype& at, T& value)
{
    if (bytes.size() - at < qsizetype(sizeof value))
        return false;
    std::memcpy(&value, bytes.constData() + at, sizeof value);
    at += qsizetype(sizeof value);
    return true;
}

QByteArray shareBytes(QPdfDocument& document, Share share)
{
    QByteArray bytes;
    const int count = document.pageCount();
    append(bytes, shareMark);
    append(bytes, qint32(count));
    for (int page = share.part; page < count; page += share.parts) {
        const std::optional<QString> text = pageText(document, page);
        append(bytes, qint64(text ? text->size() : -1));
        if (text)
            bytes.append(reinterpret_cast<const char*>(text->utf16()), text->size() * qsizetype(sizeof(char16_t)));
    }
    append(bytes, endMark);
    return bytes;
}

bool readShare(const QByteArray& bytes, Share share, Pages& pages)
{
    qsizetype at = 0;
    quint32 mark = 0;
    qint32 count = -1;
    if (!take(bytes, at, mark) || !take(bytes, at, count) || mark != shareMark || count != pages.size())
        return false;
    Pages read;
    for (int page = share.part; page < count; page += share.parts) {
        qint64 length = 0;
        if (!take(bytes, at, length) || length < -1 || length > (bytes.size() - at) / qint64(sizeof(char16_t)))
            return false;
        if (length < 0) {
            read.append(std::nullopt);
            continue;
        }
        QString text(qsizetype(length), Qt::Uninitialized);
        std::memcpy(text.data(), bytes.constData() + at, std::size_t(length) * sizeof(char16_t));
        at += qsizetype(length) * qsizetype(sizeof(char16_t));
        read.append(std::move(text));
    }
    if (!take(bytes, at, mark) || mark != endMark || at != bytes.size())
        return false;
    qsizetype next = 0;
    for (int page = share.part; page < count; page += share.parts)
        pages[page] = std::move(read[next++]);
    return true;
}

bool writeAll(int fd, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, std::size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        left -= written;
    }
    return true;
}

// A copy of this process reading one share into `file`. The copy has only this thread, and touches
// nothing but the document (which no other thread uses: text is read one document at a time) and
// memory of its own, then leaves without running any teardown.
pid_t startCopy(QPdfDocument& document, Share share, QTemporaryFile& file)
{
    const int fd = file.handle();
    const pid_t pid = ::fork();
    if (pid == 0) {
        const bool written = writeAll(fd, shareBytes(document, share));
        ::_exit(written ? 0 : 1);
    }
    return pid;
}

// Waits for a copy until `deadline`; one that has not finished by then is stopped.
bool copyFinished(pid_t pid, const QDeadlineTimer& deadline)
{
    for (;;) {
        int status = 0;
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid)
            return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (done < 0 && errno != EINTR)
            return false;
        if (deadline.hasExpired()) {
            ::kill(pid, SIGKILL);
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            return false;
        }
        const timespec pause{0, 1'000'000};
        ::nanosleep(&pause, nullptr);
    }
}

// As many shares as there are idle cores (the load average counts what already runs). On a busy
// machine the copies would only take turns with the work already there, and each pays for the pages
// it shares with this process, so then the document is read here alone. A caller may name the
// number; never fewer pages per share than pays for a copy.
int sharesFor(int pageCount, int requested)
{
    if (requested > 0)
        return std::clamp(std::min(requested, pageCount), 1, maxShares);
    double load = 0;
    const int idle = ::getloadavg(&load, 1) == 1 ? QThread::idealThreadCount() - int(std::lround(load)) + 1
                                                 : QThread::idealThreadCount();
    return std::clamp(std::min(idle, pageCount / pagesPerShare), 1, maxShares);
}

}  // namespace

std::optional<pdf::PageTexts> readPageTexts(const QString& path, int processes)
{
    // The document is read from memory, so the copies never share a file position with this process.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QPdfDocument document;
    const bool inMemory = file.size() <= maxBytesInMemory;
    if (inMemory) {
        bytes = file.readAll();
        file.close();
        if (bytes.isEmpty() || !buffer.open(QIODevice::ReadOnly))
            return std::nullopt;
        uncounted([&] { document.load(&buffer); });
        if (document.status() != QPdfDocument::Status::Ready)
            return std::nullopt;
    } else {
        file.close();
        // A password-protected file fails here like a damaged one: the tool asks for no password.
        if (uncounted([&] { return document.load(path); }) != QPdfDocument::Error::None)
            return std::nullopt;
    }

    pdf::PageTexts texts;
    texts.pageCount = document.pageCount();
    texts.pages.resize(document.pageCount());
    const int shares = inMemory ? sharesFor(document.pageCount(), processes) : 1;

    struct Copy {
        std::unique_ptr<QTemporaryFile> file;  // private to this user
        pid_t pid = -1;
    };
    std::vector<Copy> copies;
    for (int part = 1; part < shares; ++part) {
        Copy copy{std::make_unique<QTemporaryFile>(), -1};
        if (copy.file->open())
            copy.pid = startCopy(document, {part, shares}, *copy.file);
        copies.push_back(std::move(copy));
    }

    QElapsedTimer own;
    own.start();
    readShareHere(document, {0, shares}, texts.pages);
    // The copies read shares as large as this one; one that takes far longer than this process did
    // is stuck, and its share is read here instead.
    const QDeadlineTimer deadline(std::max<qint64>(10'000, 4 * own.elapsed()));

    for (int part = 1; part < shares; ++part) {
        Copy& copy = copies[std::size_t(part - 1)];
        bool delivered = false;
        if (copy.pid > 0 && copyFinished(copy.pid, deadline)) {
            copy.file->seek(0);
            delivered = readShare(copy.file->readAll(), {part, shares}, texts.pages);
        }
        if (!delivered)
            readShareHere(document, {part, shares}, texts.pages);
    }
    return texts;
}
