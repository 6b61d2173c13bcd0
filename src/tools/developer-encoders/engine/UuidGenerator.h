#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <vector>

class Clock;
class SecureRandom;

// Random version-4 UUIDs and the generator's short history of them.
namespace UuidGenerator {

// The 36-character lower-case text form, without braces, of the version-4 UUID made from these 16
// random bytes (the version and variant bits are set here).
QString uuidFromBytes(const std::uint8_t (&bytes)[16]);
// A fresh version-4 UUID from the secure source.
QString makeUuid(SecureRandom& random);

struct Entry {
    QString uuid;
    QDateTime timestamp;  // when it was made
};

// The UUIDs made while the tool is open, newest first, at most ten.
class History {
public:
    static constexpr std::size_t limit = 10;

    void generateOne(const Clock& clock, SecureRandom& random);
    // Five in a row, each with its own time; the list is cut to ten only after the fifth.
    void generateFive(const Clock& clock, SecureRandom& random);
    void clear() { m_entries.clear(); }

    const std::vector<Entry>& entries() const { return m_entries; }

private:
    void add(const Clock& clock, SecureRandom& random);
    void trim();

    std::vector<Entry> m_entries;
};

// How long ago (or ahead) `timestamp` lies from `now`, in the abbreviated words of the locale:
// "5 sec. ago", "2 min. ago", "1 hr. ago", "3 days ago". Counted in whole calendar units of the
// zone `zoneId`, the largest that is not zero; a moment at or just before now reads "0 sec. ago".
QString relativeTime(const QDateTime& timestamp, const QDateTime& now, const QByteArray& zoneId);

}  // namespace UuidGenerator
