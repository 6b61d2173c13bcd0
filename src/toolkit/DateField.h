#pragma once

class QDateTimeEdit;

// Lets a whole date be typed over a date field whose text is all selected ("3/4/2025" after select-all).
// Qt's field would take the first digit as the replacement of its whole text, find that no date, and
// drop it; here typing over a full selection starts in the first part of the date, and each separator
// moves on to the next part, as typing into an empty field does.
void acceptWholeDateTyping(QDateTimeEdit* edit);
