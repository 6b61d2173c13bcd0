#include "tools/text/engine/RemoveDuplicates.h"

#include "common/Unicode.h"
#include "tools/text/engine/TextLines.h"

#include <QHash>

#include <deque>
#include <unordered_set>

namespace RemoveDuplicates {
namespace {

struct ViewHash {
    std::size_t operator()(QStringView s) const noexcept { return qHash(s); }
};

// Below U+0300 nothing combines with what precedes it, so such a line is already in composed form.
bool isPlainlyComposed(QStringView line)
{
    for (const QChar c : line) {
        if (c.unicode() >= 0x300)
            return false;
    }
    return true;
}

}  // namespace

Result removeDuplicates(QStringView text)
{
    const std::vector<QStringView> lines = TextLines::split(text);

    // Lines compare by their composed form; lines not already composed get one, kept alive here.
    std::deque<QString> composedForms;
    std::unordered_set<QStringView, ViewHash> seen;
    seen.reserve(lines.size());
    std::vector<QStringView> kept;
    kept.reserve(lines.size());
    for (const QStringView line : lines) {
        QStringView key = line;
        if (!isPlainlyComposed(line)) {
            QString composed = unicode::toNFC(line);
            if (composed != line) {
                composedForms.push_back(std::move(composed));
                key = composedForms.back();
            }
        }
        if (seen.insert(key).second)
            kept.push_back(line);
    }
    return {TextLines::join(kept), static_cast<qint64>(lines.size() - kept.size())};
}

QString header(qint64 removed)
{
    if (removed == 0)
        return QStringLiteral("No duplicates found");
    if (removed == 1)
        return QStringLiteral("1 duplicate removed");
    return QString::number(removed) + QStringLiteral(" duplicates removed");
}

}  // namespace RemoveDuplicates
