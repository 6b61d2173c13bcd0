/*
 * Lists the text tools' screens as routes, each pairing a name with a factory for its view. The
 * order of the list is the order in which the routes are handed back. Nothing is built here,
 * because each entry stores makeToolScreen instantiated for its view rather than calling it.
 */
#include "tools/text/screens/TextRoutes.h"

#include "tools/text/screens/CaseConverterView.h"
#include "tools/text/screens/CommaColumnView.h"
#include "tools/text/screens/EmojiSearchView.h"
#include "tools/text/screens/FindReplaceView.h"
#include "tools/text/screens/LineNumbersView.h"
#include "tools/text/screens/LoremIpsumView.h"
#include "tools/text/screens/PasswordGeneratorView.h"
#include "tools/text/screens/PasswordStrengthView.h"
#include "tools/text/screens/RemoveDuplicateLinesView.h"
#include "tools/text/screens/SlugifyView.h"
#include "tools/text/screens/SortLinesView.h"
#include "tools/text/screens/TrimWhitespaceView.h"
#include "tools/text/screens/WordCounterView.h"

QList<ToolRoute> textRoutes()
{
    // A screen is constructed only when its route's factory is called. Adding a tool means one
    // line here plus its view include.
    return {
        {QStringLiteral("Word Counter"), makeToolScreen<WordCounterView>},
        {QStringLiteral("Case Converter"), makeToolScreen<CaseConverterView>},
        {QStringLiteral("Remove Duplicates"), makeToolScreen<RemoveDuplicateLinesView>},
        {QStringLiteral("Sort Lines"), makeToolScreen<SortLinesView>},
        {QStringLiteral("Trim Whitespace"), makeToolScreen<TrimWhitespaceView>},
        {QStringLiteral("Find & Replace"), makeToolScreen<FindReplaceView>},
        {QStringLiteral("Slugify"), makeToolScreen<SlugifyView>},
        {QStringLiteral("Lorem Ipsum"), makeToolScreen<LoremIpsumView>},
        {QStringLiteral("Line Numbers"), makeToolScreen<LineNumbersView>},
        {QStringLiteral("Comma ↔ Column"), makeToolScreen<CommaColumnView>},
        {QStringLiteral("Emoji Search"), makeToolScreen<EmojiSearchView>},
        {QStringLiteral("Password Generator"), makeToolScreen<PasswordGeneratorView>},
        {QStringLiteral("Password Strength"), makeToolScreen<PasswordStrengthView>},
    };
}
