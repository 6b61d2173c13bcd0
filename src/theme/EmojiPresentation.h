#pragma once

#include <QList>
#include <QStringView>
#include <QTextLayout>

#include <functional>

class QLineEdit;

// A character followed by U+FE0F (variation selector 16) asks to be drawn as emoji. The colour emoji
// font has no glyph for U+FE0F itself, so the font system takes that one from another face, and the
// emoji before it, or the joined sequence it sits in (🏳️‍🌈), falls apart into pieces; a character a
// text font has too (❤ in Inter) comes out as that font's plain outline. What follows draws such a
// character whole in the colour emoji font. The text itself never changes: what is copied, selected
// and read out is what the user typed, U+FE0F included.

// Whether the text holds a variation selector 16 at all: text without one needs none of this.
bool asksForEmoji(QStringView text);

// The characters (grapheme clusters) of `text` that hold a variation selector 16 and that the colour
// emoji font can draw, each with a format that draws it from that font alone, so it is shaped as one.
// `shift` maps an offset in `text` to the layout's own, where the layout's text differs in places.
QList<QTextLayout::FormatRange> emojiPresentation(QStringView text,
                                                  const std::function<qsizetype(qsizetype)>& shift = {});

// Keeps drawing the characters of a field's text that ask for emoji whole, whatever is typed, pasted or
// set; what the input method is composing is left to it.
void keepEmojiWhole(QLineEdit* field);
