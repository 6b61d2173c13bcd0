#pragma once

class QDateTimeEdit;

// Makes a date (or date and time) field of a tool screen behave as a person expects:
// - a whole date can be typed over its selected text ("3/4/2025" after select-all). Qt's field would
//   take the first digit as the replacement of its whole text, find that no date, and drop it; here
//   typing over a full selection starts in the first part of the date, and a separator moves on to
//   the next part, as typing into the field part by part does;
// - it is wide enough for any date it can show, not only for its first and last ones: with the
//   program's font digits and month names differ in width, and Qt sizes the field from its range's
//   two ends alone, so "10:48 PM" could lose its last letter.
void prepareDateField(QDateTimeEdit* edit);
