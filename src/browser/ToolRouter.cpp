/*
 * Turns a catalog Tool into the widget that shows it, by looking its name up in a fixed table of
 * name-to-factory rows. A row with a factory builds that tool's screen; a row whose factory is
 * null, or a name with no row at all, gets a PlaceholderToolView instead. The back callback is
 * passed through unchanged to whichever widget is built. The table's names have to match the
 * catalog's names character for character, because matching is plain QString equality with no
 * trimming or case folding.
 */
#include "browser/ToolRouter.h"

#include "toolkit/PlaceholderToolView.h"
#include "tools/text/screens/CommaColumnView.h"
#include "tools/text/screens/EmojiSearchView.h"
#include "tools/text/screens/LineNumbersView.h"
#include "tools/text/screens/LoremIpsumView.h"
#include "tools/text/screens/RemoveDuplicateLinesView.h"
#include "tools/text/screens/SortLinesView.h"
#include "tools/text/screens/TrimWhitespaceView.h"
#include "tools/text/screens/WordCounterView.h"
#include "tools/text/screens/CaseConverterView.h"
#include "tools/text/screens/FindReplaceView.h"
#include "tools/text/screens/SlugifyView.h"
#include "tools/text/screens/PasswordGeneratorView.h"
#include "tools/text/screens/PasswordStrengthView.h"

namespace {

// One instantiation per screen type. Each one has exactly the signature of ToolRoute::make, so
// `make<SomeView>` decays to the plain function pointer a table row stores. The only requirement
// on View is a constructor that takes the back callback.
template <typename View>
QWidget* make(std::function<void()> onBack)
{
    // The widget is created without a parent. Whoever receives it from toolView decides where it
    // lives.
    return new View(std::move(onBack));
}

// Every tool's screen by exact name. A row without a factory yet shows the placeholder.
const QList<ToolRoute>& routes()
{
    // A function-local static, so it is built once on first use under C++'s thread-safe static
    // initialisation and shared by table() and toolView(). Rows are searched in order, so if a
    // name appeared twice only the first row would ever be used.
    static const QList<ToolRoute> table = {
        {QStringLiteral("Word Counter"), make<WordCounterView>},
        {QStringLiteral("Case Converter"), make<CaseConverterView>},
        {QStringLiteral("Remove Duplicates"), make<RemoveDuplicateLinesView>},
        {QStringLiteral("Sort Lines"), make<SortLinesView>},
        {QStringLiteral("Trim Whitespace"), make<TrimWhitespaceView>},
        {QStringLiteral("Find & Replace"), make<FindReplaceView>},
        {QStringLiteral("Slugify"), make<SlugifyView>},
        {QStringLiteral("Lorem Ipsum"), make<LoremIpsumView>},
        {QStringLiteral("Line Numbers"), make<LineNumbersView>},
        {QStringLiteral("Comma ↔ Column"), make<CommaColumnView>},
        {QStringLiteral("Emoji Search"), make<EmojiSearchView>},
        {QStringLiteral("JSON Formatter"), nullptr},  // JSONFormatterView
        {QStringLiteral("Base64 Codec"), nullptr},  // Base64View
        {QStringLiteral("URL Codec"), nullptr},  // URLCodecView
        {QStringLiteral("JWT Decoder"), nullptr},  // JWTDecoderView
        {QStringLiteral("Hash Generator"), nullptr},  // HashGeneratorView
        {QStringLiteral("UUID Generator"), nullptr},  // UUIDGeneratorView
        {QStringLiteral("Regex Tester"), nullptr},  // RegexTesterView
        {QStringLiteral("Cron Explainer"), nullptr},  // CronExplainerView
        {QStringLiteral("HTML Entities"), nullptr},  // HTMLEntityView
        {QStringLiteral("YAML ↔ JSON"), nullptr},  // YAMLJSONView
        {QStringLiteral("CSV ↔ JSON"), nullptr},  // CSVJSONView
        {QStringLiteral("Markdown Preview"), nullptr},  // MarkdownPreviewView
        {QStringLiteral("SQL Formatter"), nullptr},  // SQLFormatterView
        {QStringLiteral("JSON Diff"), nullptr},  // JSONDiffView
        {QStringLiteral("String Escape"), nullptr},  // StringEscapeView
        {QStringLiteral("Chmod Calc"), nullptr},  // ChmodCalculatorView
        {QStringLiteral("ASCII / Unicode"), nullptr},  // ASCIIUnicodeView
        {QStringLiteral("HTTP Status Codes"), nullptr},  // HTTPStatusView
        {QStringLiteral("CSS Tools"), nullptr},  // CSSToolsView
        {QStringLiteral("JS Minifier"), nullptr},  // JSMinifierView
        {QStringLiteral("Aspect Ratio"), nullptr},  // AspectRatioView
        {QStringLiteral("IP Address"), nullptr},  // IPAddressView
        {QStringLiteral("DNS Lookup"), nullptr},  // DNSLookupView
        {QStringLiteral("HTML Preview"), nullptr},  // HTMLPreviewView
        {QStringLiteral("Calculator"), nullptr},  // BasicCalculatorView
        {QStringLiteral("Percent Change"), nullptr},  // PercentChangeView
        {QStringLiteral("Percent Of"), nullptr},  // PercentOfView
        {QStringLiteral("Percent Difference"), nullptr},  // PercentDifferenceView
        {QStringLiteral("Unit Converter"), nullptr},  // UnitConverterView
        {QStringLiteral("Days Between"), nullptr},  // DaysBetweenView
        {QStringLiteral("Age Calculator"), nullptr},  // AgeCalculatorView
        {QStringLiteral("Unix Timestamp"), nullptr},  // UnixTimestampView
        {QStringLiteral("Number Bases"), nullptr},  // NumberBaseView
        {QStringLiteral("Roman Numerals"), nullptr},  // RomanNumeralView
        {QStringLiteral("Image Resizer"), nullptr},  // ImageResizerView
        {QStringLiteral("Format Converter"), nullptr},  // FormatConverterView
        {QStringLiteral("Image Compressor"), nullptr},  // ImageCompressorView
        {QStringLiteral("Black & White"), nullptr},  // ColorToBlackWhiteView
        {QStringLiteral("Flip & Rotate"), nullptr},  // FlipRotateView
        {QStringLiteral("Strip EXIF"), nullptr},  // StripEXIFView
        {QStringLiteral("Crop Image"), nullptr},  // CropImageView
        {QStringLiteral("Watermark"), nullptr},  // WatermarkView
        {QStringLiteral("Color Converter"), nullptr},  // ColorConverterView
        {QStringLiteral("Color Picker"), nullptr},  // ColorPickerToolView
        {QStringLiteral("Contrast Checker"), nullptr},  // ContrastCheckerView
        {QStringLiteral("Tint & Shade"), nullptr},  // TintShadeView
        {QStringLiteral("Gradient Generator"), nullptr},  // GradientGeneratorView
        {QStringLiteral("Random Color"), nullptr},  // RandomColorView
        {QStringLiteral("Complementary Colors"), nullptr},  // ComplementaryColorsView
        {QStringLiteral("Color Palette"), nullptr},  // PaletteGeneratorView
        {QStringLiteral("Color Opposite"), nullptr},  // ColorOppositeView
        {QStringLiteral("Stopwatch"), nullptr},  // StopwatchView
        {QStringLiteral("Timer"), nullptr},  // TimerToolView
        {QStringLiteral("World Clock"), nullptr},  // WorldClockView
        {QStringLiteral("Time Zone Converter"), nullptr},  // TimeZoneConverterView
        {QStringLiteral("Pomodoro Timer"), nullptr},  // PomodoroTimerView
        {QStringLiteral("Date Calculator"), nullptr},  // DateCalculatorView
        {QStringLiteral("PDF to Text"), nullptr},  // PDFTextExtractorView
        {QStringLiteral("Merge PDFs"), nullptr},  // MergePDFsView
        {QStringLiteral("Split PDF"), nullptr},  // SplitPDFView
        {QStringLiteral("Rotate PDF"), nullptr},  // RotatePDFView
        {QStringLiteral("QR Code Generator"), nullptr},  // QRCodeGeneratorView
        {QStringLiteral("Password Generator"), make<PasswordGeneratorView>},
        {QStringLiteral("Password Strength"), make<PasswordStrengthView>},
        {QStringLiteral("Random Number"), nullptr},  // RandomNumberView
        {QStringLiteral("Dice Roller"), nullptr},  // DiceRollerView
        {QStringLiteral("Coin Flip"), nullptr},  // CoinFlipView
    };
    // Returned by reference. Callers get the one table rather than a copy per call.
    return table;
}

}  // namespace

// Exposes the same rows toolView searches, so other code can list or check the routes without
// duplicating them.
const QList<ToolRoute>& ToolRouter::table() { return routes(); }

// Linear search by exact name, which is cheap enough for a table this size. For example, "Word
// Counter" finds its row and builds a WordCounterView, while "JSON Formatter" finds a null factory
// and falls through to the placeholder. A name with no row, such as "Foo", also ends at the
// placeholder.
QWidget* ToolRouter::toolView(const Tool& tool, std::function<void()> onBack)
{
    // The loop walks the shared static table, so no copy is made per lookup.
    for (const ToolRoute& route : routes()) {
        if (route.name != tool.name)
            continue;
        // onBack is moved into whichever single widget is built. Both return paths use it at most
        // once.
        if (route.make)
            return route.make(std::move(onBack));
        // The first row with a matching name decides the outcome. A null factory stops the search
        // here instead of looking for a later row with the same name.
        break;
    }
    // Reached both when the name is unknown and when its row has no factory. The placeholder
    // receives the whole Tool, not just its name.
    return new PlaceholderToolView(tool, std::move(onBack));
}
