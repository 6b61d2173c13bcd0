#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// Shortcuts store positional key codes of one reference keyboard (A = 0, W = 13, K = 40, Escape = 53 …)
// so that a stored shortcut keeps its meaning across machines. These tables translate them to and
// from Linux input codes (evdev, and the XKB/X11 key codes that are evdev + 8), Qt keys and the text a
// user sees for keys that type nothing.
namespace KeyCodes {

constexpr std::uint16_t a = 0;
constexpr std::uint16_t w = 13;
constexpr std::uint16_t k = 40;
constexpr std::uint16_t returnKey = 36;
constexpr std::uint16_t tab = 48;
constexpr std::uint16_t space = 49;
constexpr std::uint16_t deleteKey = 51;  // Backspace on a PC keyboard
constexpr std::uint16_t escape = 53;
constexpr std::uint16_t f5 = 96;
constexpr std::uint16_t forwardDelete = 117;

std::optional<std::uint16_t> fromEvdev(int evdevCode);
std::optional<int> toEvdev(std::uint16_t keyCode);

// XKB key codes (X11 key codes, Wayland's xkb key codes) are evdev codes offset by 8.
std::optional<std::uint16_t> fromXkbKeycode(std::uint32_t xkbKeycode);
std::optional<std::uint32_t> toXkbKeycode(std::uint16_t keyCode);

// For key events that carry no hardware code (synthesised events): the key's position on a US layout.
std::optional<std::uint16_t> fromQtKey(int qtKey);

// The symbol or name shown for a key that has no text of its own ("F5", "←", "↩", "⇥", "Space");
// empty for keys that type a character and for modifier keys.
QString keyName(int qtKey);

// The XKB key-symbol name of the key on a US layout ("k", "F5", "Left"), as shortcut triggers spell
// it; empty when the key has none.
QString keysymName(std::uint16_t keyCode);

}  // namespace KeyCodes
