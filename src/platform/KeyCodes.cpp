/*
 * Translates stored positional key codes to and from evdev codes, XKB key codes, Qt keys and
 * display names using fixed tables. kKeys ties each positional code to its evdev code and
 * US-layout keysym. kQtKeys and kMoreQtKeys map Qt keys, shifted characters included, onto
 * positional codes. Every lookup is a linear scan where the first matching row wins, and a value
 * found in no row gives an empty result; XKB codes go through the evdev column with an offset of
 * 8.
 */
#include "platform/KeyCodes.h"

#include <Qt>



namespace KeyCodes {

namespace {

// One row of kKeys, the table every code, evdev and keysym lookup reads.
struct Key {
    std::uint16_t code;   // stored positional code
    int evdev;            // Linux input code
    const char* keysym;   // US-layout key symbol name
};

// Every key that has a place on both keyboards.
constexpr Key kKeys[] = {
    {0x00, 30, "a"},           {0x01, 31, "s"},           {0x02, 32, "d"},          {0x03, 33, "f"},
    {0x04, 35, "h"},           {0x05, 34, "g"},           {0x06, 44, "z"},          {0x07, 45, "x"},
    {0x08, 46, "c"},           {0x09, 47, "v"},           {0x0A, 86, "less"},       {0x0B, 48, "b"},
    {0x0C, 16, "q"},           {0x0D, 17, "w"},           {0x0E, 18, "e"},          {0x0F, 19, "r"},
    {0x10, 21, "y"},           {0x11, 20, "t"},           {0x12, 2, "1"},           {0x13, 3, "2"},
    {0x14, 4, "3"},            {0x15, 5, "4"},            {0x16, 7, "6"},           {0x17, 6, "5"},
    {0x18, 13, "equal"},       {0x19, 10, "9"},           {0x1A, 8, "7"},           {0x1B, 12, "minus"},
    {0x1C, 9, "8"},            {0x1D, 11, "0"},           {0x1E, 27, "bracketright"}, {0x1F, 24, "o"},
    {0x20, 22, "u"},           {0x21, 26, "bracketleft"}, {0x22, 23, "i"},          {0x23, 25, "p"},
    {0x24, 28, "Return"},      {0x25, 38, "l"},           {0x26, 36, "j"},          {0x27, 40, "apostrophe"},
    {0x28, 37, "k"},           {0x29, 39, "semicolon"},   {0x2A, 43, "backslash"},  {0x2B, 51, "comma"},
    {0x2C, 53, "slash"},       {0x2D, 49, "n"},           {0x2E, 50, "m"},          {0x2F, 52, "period"},
    {0x30, 15, "Tab"},         {0x31, 57, "space"},       {0x32, 41, "grave"},      {0x33, 14, "BackSpace"},
    {0x35, 1, "Escape"},       {0x36, 126, "Super_R"},    {0x37, 125, "Super_L"},   {0x38, 42, "Shift_L"},
    {0x39, 58, "Caps_Lock"},   {0x3A, 56, "Alt_L"},       {0x3B, 29, "Control_L"},  {0x3C, 54, "Shift_R"},
    {0x3D, 100, "Alt_R"},      {0x3E, 97, "Control_R"},   {0x40, 187, "F17"},       {0x41, 83, "KP_Decimal"},
    {0x43, 55, "KP_Multiply"}, {0x45, 78, "KP_Add"},      {0x47, 69, "Num_Lock"},   {0x48, 115, "XF86AudioRaiseVolume"},
    {0x49, 114, "XF86AudioLowerVolume"}, {0x4A, 113, "XF86AudioMute"}, {0x4B, 98, "KP_Divide"}, {0x4C, 96, "KP_Enter"},
    {0x4E, 74, "KP_Subtract"}, {0x4F, 188, "F18"},        {0x50, 189, "F19"},       {0x51, 117, "KP_Equal"},
    {0x52, 82, "KP_0"},        {0x53, 79, "KP_1"},        {0x54, 80, "KP_2"},       {0x55, 81, "KP_3"},
    {0x56, 75, "KP_4"},        {0x57, 76, "KP_5"},        {0x58, 77, "KP_6"},       {0x59, 71, "KP_7"},
    {0x5A, 190, "F20"},        {0x5B, 72, "KP_8"},        {0x5C, 73, "KP_9"},       {0x5D, 124, "yen"},
    {0x5E, 89, "backslash"},   {0x5F, 95, "KP_Separator"}, {0x60, 63, "F5"},        {0x61, 64, "F6"},
    {0x62, 65, "F7"},          {0x63, 61, "F3"},          {0x64, 66, "F8"},         {0x65, 67, "F9"},
    {0x66, 123, "Hangul_Hanja"}, {0x67, 87, "F11"},       {0x68, 122, "Hangul"},    {0x69, 183, "F13"},
    {0x6A, 186, "F16"},        {0x6B, 184, "F14"},        {0x6D, 68, "F10"},        {0x6E, 127, "Menu"},
    {0x6F, 88, "F12"},         {0x71, 185, "F15"},        {0x72, 110, "Insert"},    {0x73, 102, "Home"},
    {0x74, 104, "Page_Up"},    {0x75, 111, "Delete"},     {0x76, 62, "F4"},         {0x77, 107, "End"},
    {0x78, 60, "F2"},          {0x79, 109, "Page_Down"},  {0x7A, 59, "F1"},         {0x7B, 105, "Left"},
    {0x7C, 106, "Right"},      {0x7D, 108, "Down"},       {0x7E, 103, "Up"},
};

// Linear search for the row with this positional code; codes with no row, such as 0x34, give
// nullptr.
const Key* byCode(std::uint16_t code)
{
    for (const Key& key : kKeys)
        if (key.code == code)
            return &key;
    return nullptr;
}

// Maps a Qt key value to a positional code; several Qt keys can share one code, like Key_1 and
// Key_Exclam on the same key.
struct QtKey {
    int qtKey;
    std::uint16_t code;
};

// Where each key (and its shifted character) sits on a US keyboard.
constexpr QtKey kQtKeys[] = {
    {Qt::Key_A, 0x00}, {Qt::Key_S, 0x01}, {Qt::Key_D, 0x02}, {Qt::Key_F, 0x03}, {Qt::Key_H, 0x04},
    {Qt::Key_G, 0x05}, {Qt::Key_Z, 0x06}, {Qt::Key_X, 0x07}, {Qt::Key_C, 0x08}, {Qt::Key_V, 0x09},
    {Qt::Key_B, 0x0B}, {Qt::Key_Q, 0x0C}, {Qt::Key_W, 0x0D}, {Qt::Key_E, 0x0E}, {Qt::Key_R, 0x0F},
    {Qt::Key_Y, 0x10}, {Qt::Key_T, 0x11}, {Qt::Key_1, 0x12}, {Qt::Key_Exclam, 0x12}, {Qt::Key_2, 0x13},
    {Qt::Key_At, 0x13}, {Qt::Key_3, 0x14}, {Qt::Key_NumberSign, 0x14}, {Qt::Key_4, 0x15}, {Qt::Key_Dollar, 0x15},
    {Qt::Key_6, 0x16}, {Qt::Key_AsciiCircum, 0x16}, {Qt::Key_5, 0x17}, {Qt::Key_Percent, 0x17}, {Qt::Key_Equal, 0x18},
    {Qt::Key_Plus, 0x18}, {Qt::Key_9, 0x19}, {Qt::Key_ParenLeft, 0x19}, {Qt::Key_7, 0x1A}, {Qt::Key_Ampersand, 0x1A},
    {Qt::Key_Minus, 0x1B}, {Qt::Key_Underscore, 0x1B}, {Qt::Key_8, 0x1C}, {Qt::Key_Asterisk, 0x1C}, {Qt::Key_0, 0x1D},
    {Qt::Key_ParenRight, 0x1D}, {Qt::Key_BracketRight, 0x1E}, {Qt::Key_BraceRight, 0x1E}, {Qt::Key_O, 0x1F}, {Qt::Key_U, 0x20},
    {Qt::Key_BracketLeft, 0x21}, {Qt::Key_BraceLeft, 0x21}, {Qt::Key_I, 0x22}, {Qt::Key_P, 0x23}, {Qt::Key_Return, 0x24},
    {Qt::Key_L, 0x25}, {Qt::Key_J, 0x26}, {Qt::Key_Apostrophe, 0x27}, {Qt::Key_QuoteDbl, 0x27}, {Qt::Key_K, 0x28},
    {Qt::Key_Semicolon, 0x29}, {Qt::Key_Colon, 0x29}, {Qt::Key_Backslash, 0x2A}, {Qt::Key_Bar, 0x2A}, {Qt::Key_Comma, 0x2B},
    {Qt::Key_Less, 0x2B}, {Qt::Key_Slash, 0x2C}, {Qt::Key_Question, 0x2C}, {Qt::Key_N, 0x2D}, {Qt::Key_M, 0x2E},
    {Qt::Key_Period, 0x2F}, {Qt::Key_Greater, 0x2F}, {Qt::Key_Tab, 0x30}, {Qt::Key_Backtab, 0x30}, {Qt::Key_Space, 0x31},
    {Qt::Key_QuoteLeft, 0x32}, {Qt::Key_AsciiTilde, 0x32}, {Qt::Key_Backspace, 0x33}, {Qt::Key_Escape, 0x35}, {Qt::Key_Enter, 0x4C},
    {Qt::Key_Home, 0x73}, {Qt::Key_PageUp, 0x74}, {Qt::Key_Delete, 0x75}, {Qt::Key_End, 0x77}, {Qt::Key_PageDown, 0x79},
};

// Navigation and extra keys, searched only after kQtKeys. Key_Insert and Key_Help both map to
// 0x72, and Key_Clear maps to 0x47, the row whose keysym is Num_Lock.
constexpr QtKey kMoreQtKeys[] = {
    {Qt::Key_Left, 0x7B}, {Qt::Key_Right, 0x7C}, {Qt::Key_Down, 0x7D}, {Qt::Key_Up, 0x7E},
    {Qt::Key_Insert, 0x72}, {Qt::Key_Help, 0x72}, {Qt::Key_Menu, 0x6E}, {Qt::Key_Clear, 0x47},
};

}  // namespace

// Returns the positional code of the first row with this evdev code, so evdev 30 gives 0x00, the
// "a" row.
std::optional<std::uint16_t> fromEvdev(int evdevCode)
{
    for (const Key& key : kKeys)
        if (key.evdev == evdevCode)
            return key.code;
    return std::nullopt;
}

// Reverse of fromEvdev through byCode, so 0x35 gives evdev 1, the Escape row.
std::optional<int> toEvdev(std::uint16_t keyCode)
{
    if (const Key* key = byCode(keyCode))
        return key->evdev;
    return std::nullopt;
}

// Rejects codes below 8, which would go negative as evdev, and codes above 0xFFFF before
// subtracting. XKB 38 becomes evdev 30 and so positional 0x00.
std::optional<std::uint16_t> fromXkbKeycode(std::uint32_t xkbKeycode)
{
    if (xkbKeycode < 8 || xkbKeycode > 0xFFFF)
        return std::nullopt;
    return fromEvdev(int(xkbKeycode - 8));
}

// Adds the offset of 8 back, so 0x35 gives evdev 1 and XKB 9.
std::optional<std::uint32_t> toXkbKeycode(std::uint16_t keyCode)
{
    if (auto evdev = toEvdev(keyCode))
        return std::uint32_t(*evdev + 8);
    return std::nullopt;
}

// Tries the two tables in order, then F1 to F20 by their offset from Qt::Key_F1, relying on Qt's
// function-key values being consecutive. Key_F5 is index 4 and gives 0x60, the same code as the F5
// row of kKeys; F21 and above give nothing.
std::optional<std::uint16_t> fromQtKey(int qtKey)
{
    for (const QtKey& key : kQtKeys)
        if (key.qtKey == qtKey)
            return key.code;
    for (const QtKey& key : kMoreQtKeys)
        if (key.qtKey == qtKey)
            return key.code;
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F20) {
        // Indexed by function-key number minus one; each value equals the positional code of the
        // same F-key row in kKeys.
        static constexpr std::uint16_t functionKeys[] = {0x7A, 0x78, 0x63, 0x76, 0x60, 0x61, 0x62, 0x64, 0x65, 0x6D,
                                                         0x67, 0x6F, 0x69, 0x6B, 0x71, 0x6A, 0x40, 0x4F, 0x50, 0x5A};
        return functionKeys[qtKey - Qt::Key_F1];
    }
    return std::nullopt;
}

QString keyName(int qtKey)
{
    // Function keys are numbered by their offset from Key_F1 up to F35, so Key_F12 gives "F12".
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F35)
        return QStringLiteral("F%1").arg(qtKey - Qt::Key_F1 + 1);
    switch (qtKey) {
    case Qt::Key_Left: return QStringLiteral("←");
    case Qt::Key_Right: return QStringLiteral("→");
    case Qt::Key_Up: return QStringLiteral("↑");
    case Qt::Key_Down: return QStringLiteral("↓");
    case Qt::Key_Return: return QStringLiteral("↩");
    case Qt::Key_Enter: return QStringLiteral("⌤");
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return QStringLiteral("⇥");
    case Qt::Key_Space: return QStringLiteral("Space");
    case Qt::Key_PageUp: return QStringLiteral("⇞");
    case Qt::Key_PageDown: return QStringLiteral("⇟");
    case Qt::Key_Home: return QStringLiteral("↖");
    case Qt::Key_End: return QStringLiteral("↘");
    case Qt::Key_Backspace: return QStringLiteral("⌫");
    case Qt::Key_Delete: return QStringLiteral("⌦");
    case Qt::Key_Escape: return QStringLiteral("⎋");
    // Insert and Help share a label, matching their shared positional code in kMoreQtKeys.
    case Qt::Key_Insert:
    case Qt::Key_Help: return QStringLiteral("Help");
    case Qt::Key_Menu: return QStringLiteral("Menu");
    case Qt::Key_Clear: return QStringLiteral("⌧");
    // Anything not listed, including letters, digits and modifiers, gets an empty string.
    default: return {};
    }
}

// Returns the keysym text of this code's row; two rows share "backslash", and codes without a row
// give an empty string.
QString keysymName(std::uint16_t keyCode)
{
    if (const Key* key = byCode(keyCode))
        return QString::fromLatin1(key->keysym);
    return {};
}

}  // namespace KeyCodes
