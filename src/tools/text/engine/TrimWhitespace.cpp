#include "tools/text/engine/TrimWhitespace.h"

#include "common/Unicode.h"
#include "tools/text/engine/TextLines.h"

namespace TrimWhitespace {

Result trimLines(QStringView text)
{
    Result result;
    // Kept lines are compacted to the front of the same list; the write index never passes the read one.
    std::vector<QStringView> kept = TextLines::split(text);
    std::size_t keptCount = 0;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const QStringView line = kept[i];
        const QStringView trimmed = unicode::trimHorizontalWhiteSpace(line);
        if (trimmed.isEmpty()) {
            ++result.blank;
            continue;
        }
        if (trimmed.size() != line.size())
            ++result.trimmed;
        kept[keptCount++] = trimmed;
    }
    kept.resize(keptCount);
    result.text = TextLines::join(kept);
    return result;
}

QString header(QStringView text, const Result& result)
{
    if (text.isEmpty())
        return QStringLiteral("Trimmed output");
    return QStringLiteral("%1 trimmed · %2 blank removed").arg(result.trimmed).arg(result.blank);
}

}  // namespace TrimWhitespace
