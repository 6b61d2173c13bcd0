#pragma once

#include "common/TypedDate.h"

class QDateTimeEdit;

// Makes a date (or date and time) field of a tool screen behave as a person expects:
// - it shows and reads dates in the form of its locale (dates::fieldFormat), the same in every tool,
//   so that "03.04.2025" is one day wherever it is typed;
// - a whole date can be typed over its selected text ("3/4/2025" after select-all). Qt's field would
//   take the first digit as the replacement of its whole text, find that no date, and drop it, and
//   typed part by part a date in another form than the field's lands in the wrong parts ("3/4/2025"
//   in "13 Dec 2026" gives another date). Here the typed text is shown as typed and read as a whole
//   when the typing ends (Return, Tab, leaving the field): in the field's own form or a usual numeric
//   one (dates::readTypedDate). Text that is no date, or a date outside the field's range, leaves the
//   field as it was; Escape does too;
// - a separator typed right after a part that is already complete moves on by one part, not two;
// - it is wide enough for any date it can show, not only for its first and last ones: with the
//   program's font digits and month names differ in width, and Qt sizes the field from its range's
//   two ends alone, so "10:48 PM" could lose its last letter.
void prepareDateField(QDateTimeEdit* edit, dates::FieldShows shows);
