/*
 * Holds the fixed tool catalog as one ordered table of name, icon, category, favourite flag and
 * description, and derives everything else from it. From that table come the Tool list, lookup by
 * name, and a name-to-description map. The category helpers map each ToolCategory to its display
 * text and back. Tool values are built once per run with freshly generated ids. Equality between
 * tools compares ids, so it holds only between copies that come from allTools() within one run.
 * The name is the key that stays stable across runs and is shared with the router's table.
 */
#include "catalog/Tool.h"

namespace {

// One catalog row. It carries everything a Tool has except the id, plus the description that Tool
// itself does not hold.
struct Entry {
    // The key for Tool::named, toolDescription and the router's table. It must stay unique and
    // exactly match the router's spelling.
    QString name;
    // Not unique: some icons, such as "lock.shield", "link" and "dice", are shared by two tools.
    QString icon;
    // Every row names a concrete category. None of them uses ToolCategory::all, which exists only
    // as a filter choice in allCases().
    ToolCategory category;
    // Only the starting value copied into each Tool. Four rows start as favourites: Word Counter,
    // Case Converter, JSON Formatter and Color Converter.
    bool isFavorite;
    // Kept only in the description map built by toolDescription, not in Tool.
    QString description;
};

// The single source both allTools() and toolDescription() read. Row order here is the order of the
// list allTools() returns, grouped by category from text through files.
const QList<Entry>& entries()
{
    // A function-local static, so the table is initialised once on first call and shared by every
    // later caller.
    static const QList<Entry> table = {
        {QStringLiteral("Find & Replace"), QStringLiteral("text.magnifyingglass"), ToolCategory::text, false, QStringLiteral("Finds text patterns and replaces them with something new.")},
        {QStringLiteral("Word Counter"), QStringLiteral("text.word.spacing"), ToolCategory::text, true, QStringLiteral("Counts words, characters, lines, and sentences in your text.")},
        {QStringLiteral("Case Converter"), QStringLiteral("textformat"), ToolCategory::text, true, QStringLiteral("Converts text between uppercase, lowercase, title case, and more.")},
        {QStringLiteral("Password Generator"), QStringLiteral("key.fill"), ToolCategory::text, false, QStringLiteral("Generates strong, random passwords with customizable options.")},
        {QStringLiteral("Remove Duplicates"), QStringLiteral("line.3.horizontal.decrease"), ToolCategory::text, false, QStringLiteral("Removes duplicate lines from a block of text.")},
        {QStringLiteral("Sort Lines"), QStringLiteral("arrow.up.arrow.down"), ToolCategory::text, false, QStringLiteral("Sorts lines of text alphabetically or in reverse order.")},
        {QStringLiteral("Trim Whitespace"), QStringLiteral("scissors"), ToolCategory::text, false, QStringLiteral("Strips leading and trailing whitespace from each line.")},
        {QStringLiteral("Lorem Ipsum"), QStringLiteral("doc.text"), ToolCategory::text, false, QStringLiteral("Generates placeholder lorem ipsum text of any length.")},
        {QStringLiteral("Password Strength"), QStringLiteral("lock.shield"), ToolCategory::text, false, QStringLiteral("Checks how secure a password is and explains why.")},
        {QStringLiteral("Slugify"), QStringLiteral("link"), ToolCategory::text, false, QStringLiteral("Converts text into a URL-friendly slug.")},
        {QStringLiteral("Emoji Search"), QStringLiteral("face.smiling"), ToolCategory::text, false, QStringLiteral("Search and copy any emoji by name or keyword.")},
        {QStringLiteral("Line Numbers"), QStringLiteral("list.number"), ToolCategory::text, false, QStringLiteral("Adds or removes line numbers from a block of text.")},
        {QStringLiteral("Comma ↔ Column"), QStringLiteral("tablecells"), ToolCategory::text, false, QStringLiteral("Converts between comma-separated values and column-based text.")},
        {QStringLiteral("Calculator"), QStringLiteral("plusminus.circle"), ToolCategory::math, false, QStringLiteral("A simple calculator for everyday arithmetic.")},
        {QStringLiteral("Unit Converter"), QStringLiteral("arrow.left.arrow.right"), ToolCategory::math, false, QStringLiteral("Converts between units of length, weight, temperature, and more.")},
        {QStringLiteral("Percent Change"), QStringLiteral("chart.line.uptrend.xyaxis"), ToolCategory::math, false, QStringLiteral("Calculates the percentage change between two numbers.")},
        {QStringLiteral("Percent Of"), QStringLiteral("percent"), ToolCategory::math, false, QStringLiteral("Calculates what percentage one number is of another.")},
        {QStringLiteral("Percent Difference"), QStringLiteral("plus.forwardslash.minus"), ToolCategory::math, false, QStringLiteral("Calculates the percentage difference between two values.")},
        {QStringLiteral("Days Between"), QStringLiteral("calendar.badge.minus"), ToolCategory::math, false, QStringLiteral("Calculates the number of days between two dates.")},
        {QStringLiteral("Unix Timestamp"), QStringLiteral("clock"), ToolCategory::math, false, QStringLiteral("Converts between Unix timestamps and human-readable dates.")},
        {QStringLiteral("Number Bases"), QStringLiteral("number.square"), ToolCategory::math, false, QStringLiteral("Converts numbers between binary, octal, decimal, and hexadecimal.")},
        {QStringLiteral("Age Calculator"), QStringLiteral("birthday.cake"), ToolCategory::math, false, QStringLiteral("Calculates your exact age from a birthdate.")},
        {QStringLiteral("Roman Numerals"), QStringLiteral("textformat.123"), ToolCategory::math, false, QStringLiteral("Converts between Arabic numbers and Roman numerals.")},
        {QStringLiteral("JSON Formatter"), QStringLiteral("curlybraces"), ToolCategory::developer, true, QStringLiteral("Formats and validates JSON with syntax highlighting.")},
        {QStringLiteral("Regex Tester"), QStringLiteral("asterisk"), ToolCategory::developer, false, QStringLiteral("Tests regular expressions against sample text with live highlights.")},
        {QStringLiteral("QR Code Generator"), QStringLiteral("qrcode"), ToolCategory::developer, false, QStringLiteral("Generates a scannable QR code from any text or URL.")},
        {QStringLiteral("Base64 Codec"), QStringLiteral("lock.shield"), ToolCategory::developer, false, QStringLiteral("Encodes and decodes text to and from Base64.")},
        {QStringLiteral("URL Codec"), QStringLiteral("link"), ToolCategory::developer, false, QStringLiteral("Encodes and decodes URL-encoded strings.")},
        {QStringLiteral("UUID Generator"), QStringLiteral("barcode"), ToolCategory::developer, false, QStringLiteral("Generates random UUIDs in bulk.")},
        {QStringLiteral("Hash Generator"), QStringLiteral("number"), ToolCategory::developer, false, QStringLiteral("Generates MD5, SHA-1, SHA-256, and other hashes from text.")},
        {QStringLiteral("JWT Decoder"), QStringLiteral("key.horizontal"), ToolCategory::developer, false, QStringLiteral("Decodes and inspects JSON Web Token payloads.")},
        {QStringLiteral("JSON Diff"), QStringLiteral("arrow.triangle.2.circlepath"), ToolCategory::developer, false, QStringLiteral("Highlights the differences between two JSON objects.")},
        {QStringLiteral("HTML Preview"), QStringLiteral("chevron.left.forwardslash.chevron.right"), ToolCategory::developer, false, QStringLiteral("Live preview of raw HTML with a split editor and rendered output.")},
        {QStringLiteral("Markdown Preview"), QStringLiteral("doc.richtext"), ToolCategory::developer, false, QStringLiteral("Renders a live preview of Markdown as formatted text.")},
        {QStringLiteral("SQL Formatter"), QStringLiteral("cylinder"), ToolCategory::developer, false, QStringLiteral("Formats and beautifies SQL queries.")},
        {QStringLiteral("YAML ↔ JSON"), QStringLiteral("repeat"), ToolCategory::developer, false, QStringLiteral("Converts between YAML and JSON formats.")},
        {QStringLiteral("CSV ↔ JSON"), QStringLiteral("list.dash"), ToolCategory::developer, false, QStringLiteral("Converts between CSV and JSON data formats.")},
        {QStringLiteral("String Escape"), QStringLiteral("escape"), ToolCategory::developer, false, QStringLiteral("Escapes and unescapes special characters in strings.")},
        {QStringLiteral("Cron Explainer"), QStringLiteral("timer"), ToolCategory::developer, false, QStringLiteral("Translates cron schedule expressions into plain English.")},
        {QStringLiteral("HTML Entities"), QStringLiteral("tag"), ToolCategory::developer, false, QStringLiteral("Encodes and decodes HTML entities in text.")},
        {QStringLiteral("HTTP Status Codes"), QStringLiteral("network"), ToolCategory::developer, false, QStringLiteral("Looks up the meaning of any HTTP status code.")},
        {QStringLiteral("IP Address"), QStringLiteral("wifi"), ToolCategory::developer, false, QStringLiteral("Shows your local and public IP address information.")},
        {QStringLiteral("DNS Lookup"), QStringLiteral("globe"), ToolCategory::developer, false, QStringLiteral("Looks up DNS records for any domain name.")},
        {QStringLiteral("JS Minifier"), QStringLiteral("hammer"), ToolCategory::developer, false, QStringLiteral("Minifies JavaScript by removing whitespace and comments.")},
        {QStringLiteral("CSS Tools"), QStringLiteral("paintbrush.pointed"), ToolCategory::developer, false, QStringLiteral("Minifies, formats, and converts CSS values.")},
        {QStringLiteral("Chmod Calc"), QStringLiteral("lock.rotation"), ToolCategory::developer, false, QStringLiteral("Calculates Unix file permission values using checkboxes.")},
        {QStringLiteral("ASCII / Unicode"), QStringLiteral("character"), ToolCategory::developer, false, QStringLiteral("Converts between text and ASCII or Unicode code points.")},
        {QStringLiteral("Aspect Ratio"), QStringLiteral("aspectratio"), ToolCategory::developer, false, QStringLiteral("Calculates width or height to maintain a specific aspect ratio.")},
        {QStringLiteral("Image Resizer"), QStringLiteral("photo.badge.arrow.down"), ToolCategory::images, false, QStringLiteral("Resizes images to exact dimensions or by percentage.")},
        {QStringLiteral("Image Compressor"), QStringLiteral("arrow.down.right.and.arrow.up.left"), ToolCategory::images, false, QStringLiteral("Reduces image file size without significant quality loss.")},
        {QStringLiteral("Format Converter"), QStringLiteral("photo.on.rectangle"), ToolCategory::images, false, QStringLiteral("Converts images between PNG, JPEG, WEBP, and other formats.")},
        {QStringLiteral("Crop Image"), QStringLiteral("crop"), ToolCategory::images, false, QStringLiteral("Crops an image to a specific area or aspect ratio.")},
        {QStringLiteral("Flip & Rotate"), QStringLiteral("rotate.right"), ToolCategory::images, false, QStringLiteral("Flips and rotates images in any direction.")},
        {QStringLiteral("Strip EXIF"), QStringLiteral("eye.slash"), ToolCategory::images, false, QStringLiteral("Removes metadata from images to protect your privacy.")},
        {QStringLiteral("Watermark"), QStringLiteral("textformat.abc"), ToolCategory::images, false, QStringLiteral("Adds a text or image watermark to a photo.")},
        {QStringLiteral("Black & White"), QStringLiteral("camera.filters"), ToolCategory::images, false, QStringLiteral("Converts a color image to black and white.")},
        {QStringLiteral("Color Picker"), QStringLiteral("eyedropper"), ToolCategory::colors, false, QStringLiteral("Pick and inspect any color visually.")},
        {QStringLiteral("Color Converter"), QStringLiteral("paintpalette"), ToolCategory::colors, true, QStringLiteral("Converts colors between HEX, RGB, HSL, and other formats.")},
        {QStringLiteral("Contrast Checker"), QStringLiteral("circle.lefthalf.filled"), ToolCategory::colors, false, QStringLiteral("Checks whether two colors meet WCAG accessibility contrast ratios.")},
        {QStringLiteral("Color Palette"), QStringLiteral("swatchpalette"), ToolCategory::colors, false, QStringLiteral("Extracts a color palette from an uploaded image.")},
        {QStringLiteral("Gradient Generator"), QStringLiteral("rectangle.fill"), ToolCategory::colors, false, QStringLiteral("Creates CSS gradients between two or more colors.")},
        {QStringLiteral("Tint & Shade"), QStringLiteral("circle.grid.3x3"), ToolCategory::colors, false, QStringLiteral("Generates lighter tints and darker shades of a color.")},
        {QStringLiteral("Complementary Colors"), QStringLiteral("circle.hexagongrid"), ToolCategory::colors, false, QStringLiteral("Finds complementary, triadic, and analogous color harmonies.")},
        {QStringLiteral("Color Opposite"), QStringLiteral("arrow.triangle.2.circlepath.circle"), ToolCategory::colors, false, QStringLiteral("Finds the exact opposite color on the color wheel.")},
        {QStringLiteral("Random Color"), QStringLiteral("dice"), ToolCategory::colors, false, QStringLiteral("Generates a random color with its HEX, RGB, and HSL values.")},
        {QStringLiteral("Timer"), QStringLiteral("timer"), ToolCategory::clock, false, QStringLiteral("A countdown timer with a custom duration.")},
        {QStringLiteral("Pomodoro Timer"), QStringLiteral("leaf"), ToolCategory::clock, false, QStringLiteral("A Pomodoro focus timer with work and break intervals.")},
        {QStringLiteral("Stopwatch"), QStringLiteral("stopwatch"), ToolCategory::clock, false, QStringLiteral("A simple stopwatch with lap recording.")},
        {QStringLiteral("World Clock"), QStringLiteral("globe.desk"), ToolCategory::clock, false, QStringLiteral("Shows the current time in cities around the world.")},
        {QStringLiteral("Time Zone Converter"), QStringLiteral("clock.arrow.2.circlepath"), ToolCategory::clock, false, QStringLiteral("Converts a time from one time zone to another.")},
        {QStringLiteral("Date Calculator"), QStringLiteral("calendar.badge.plus"), ToolCategory::clock, false, QStringLiteral("Adds or subtracts days, months, and years from a date.")},
        {QStringLiteral("Random Number"), QStringLiteral("number.square"), ToolCategory::random, false, QStringLiteral("Generates a random number within a custom range.")},
        {QStringLiteral("Coin Flip"), QStringLiteral("circle.circle"), ToolCategory::random, false, QStringLiteral("Flips a virtual coin and tracks the results.")},
        {QStringLiteral("Dice Roller"), QStringLiteral("dice"), ToolCategory::random, false, QStringLiteral("Rolls one or more dice with any number of sides.")},
        {QStringLiteral("PDF to Text"), QStringLiteral("doc.text.magnifyingglass"), ToolCategory::files, false, QStringLiteral("Extracts plain text content from a PDF file.")},
        {QStringLiteral("Merge PDFs"), QStringLiteral("doc.on.doc"), ToolCategory::files, false, QStringLiteral("Combines multiple PDF files into one.")},
        {QStringLiteral("Split PDF"), QStringLiteral("scissors"), ToolCategory::files, false, QStringLiteral("Splits a PDF into individual pages or custom page ranges.")},
        {QStringLiteral("Rotate PDF"), QStringLiteral("rotate.right"), ToolCategory::files, false, QStringLiteral("Rotates pages in a PDF document.")},    };
    // Returned by reference so each reader iterates the same table without copying it.
    return table;
}

}  // namespace

namespace ToolCategories {

// The order in which categories are offered: `all` first, then the nine others. fromRawValue also
// searches in this order.
const QList<ToolCategory>& allCases()
{
    // Lists each enumerator exactly once. A new enumerator would have to be added here as well as
    // in rawValue's switch, or fromRawValue would never return it.
    static const QList<ToolCategory> cases = {ToolCategory::all,    ToolCategory::text,      ToolCategory::math,
                                              ToolCategory::images, ToolCategory::colors,    ToolCategory::developer,
                                              ToolCategory::clock,  ToolCategory::random,    ToolCategory::files};
    // Returned by reference to a static, so it stays valid for the whole program.
    return cases;
}

// The display text of a category, which also serves as its id through ToolCategories::id. For
// example, ToolCategory::developer gives "Developer" and ToolCategory::all gives "All".
QString rawValue(ToolCategory category)
{
    // The switch lists every enumerator. A compiler warning about unhandled cases would flag a new
    // enumerator missing here.
    switch (category) {
    case ToolCategory::all: return QStringLiteral("All");
    case ToolCategory::text: return QStringLiteral("Text");
    case ToolCategory::math: return QStringLiteral("Math");
    case ToolCategory::images: return QStringLiteral("Images");
    case ToolCategory::colors: return QStringLiteral("Colors");
    case ToolCategory::developer: return QStringLiteral("Developer");
    case ToolCategory::clock: return QStringLiteral("Clock");
    case ToolCategory::random: return QStringLiteral("Random");
    case ToolCategory::files: return QStringLiteral("Files");
    }
    // Reached only for a value outside the enumerators, for instance one cast from an integer. It
    // answers an empty string, which fromRawValue never matches.
    return {};
}

// Inverts rawValue by trying each category in turn. "Math" gives ToolCategory::math; "math", "
// Math" or an empty string give nullopt.
std::optional<ToolCategory> fromRawValue(const QString& text)
{
    // Compares against rawValue itself rather than a second list of strings, so the two directions
    // cannot drift apart.
    for (ToolCategory category : allCases())
        if (rawValue(category) == text)
            return category;
    return std::nullopt;
}

}  // namespace ToolCategories

// Built once per run from the entries table, in the same order. Every caller gets the same Tool
// values, so their ids compare equal within the run.
const QList<Tool>& Tool::allTools()
{
    // An immediately invoked lambda, so the whole list is assembled inside the static's one-time
    // initialisation.
    static const QList<Tool> tools = [] {
        QList<Tool> list;
        // The size is known in advance, so the list is allocated once.
        list.reserve(entries().size());
        for (const Entry& e : entries())
            list.append(Tool{QUuid::createUuid(), e.name, e.icon, e.category, e.isFavorite});
        return list;
    }();
    return tools;
}

// A linear scan of allTools(). The copy returned carries the catalog's id, so it compares equal to
// the same tool taken from allTools(). An unknown name gives nullopt.
std::optional<Tool> Tool::named(const QString& name)
{
    // Stops at the first match, so if two rows shared a name the earlier one would win.
    for (const Tool& tool : allTools())
        if (tool.name == name)
            return tool;
    return std::nullopt;
}

// Looks the description up by the tool's name, not its id. A Tool built outside the catalog but
// with a catalog name still gets that row's description.
QString toolDescription(const Tool& tool)
{
    // Built once from the same entries table. QHash::insert replaces, so if two rows shared a name
    // the later row's description would be kept.
    static const QHash<QString, QString> descriptions = [] {
        QHash<QString, QString> map;
        for (const Entry& e : entries())
            map.insert(e.name, e.description);
        return map;
    }();
    // QHash::value returns an empty QString when the name is missing, which is the empty answer
    // promised for unknown tools.
    return descriptions.value(tool.name);
}
