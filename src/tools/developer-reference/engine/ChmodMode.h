#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

// A Unix permission mode as twelve flags, and its octal, symbolic and spoken forms.
struct ChmodMode {
    bool ownerRead = true, ownerWrite = true, ownerExec = true;
    bool groupRead = true, groupWrite = false, groupExec = true;
    bool otherRead = true, otherWrite = false, otherExec = true;
    bool setuid = false, setgid = false, sticky = false;

    friend bool operator==(const ChmodMode&, const ChmodMode&) = default;

    int specialDigit() const { return (setuid ? 4 : 0) + (setgid ? 2 : 0) + (sticky ? 1 : 0); }
    int ownerDigit() const { return classDigit(ownerRead, ownerWrite, ownerExec); }
    int groupDigit() const { return classDigit(groupRead, groupWrite, groupExec); }
    int othersDigit() const { return classDigit(otherRead, otherWrite, otherExec); }
    // The three octal digits read as a decimal number: rwxr-xr-x is 755.
    int permissionNumber() const { return ownerDigit() * 100 + groupDigit() * 10 + othersDigit(); }

    // "755", "005", or with the special digit in front "4755".
    QString octalString() const;
    // Nine characters, three per class, with s/S and t/T where a special flag is set.
    QString symbolicPermissions() const;
    QString ownerDescription() const { return classDescription(ownerRead, ownerWrite, ownerExec); }
    QString groupDescription() const { return classDescription(groupRead, groupWrite, groupExec); }
    QString othersDescription() const { return classDescription(otherRead, otherWrite, otherExec); }
    // "Set UID, Sticky"; empty without special flags.
    QString specialDescription() const;

private:
    static int classDigit(bool r, bool w, bool x) { return (r ? 4 : 0) + (w ? 2 : 0) + (x ? 1 : 0); }
    static QString classDescription(bool r, bool w, bool x);
};

// The mode an octal text stands for: every character with a whole-number value (ASCII digits, and
// the digits of other scripts and widths) counts, everything else is skipped; there must be three or
// four of them, none above 7. Nothing for any other text.
std::optional<ChmodMode> parseOctalPermissions(QStringView text);

// The mode a nine-character symbolic text stands for (characters counted as the user sees them);
// any unexpected character clears its position. Nothing unless there are exactly nine.
std::optional<ChmodMode> parseSymbolicPermissions(QStringView text);

struct ChmodPreset {
    QString octal;
    QString symbolic;
    QString description;
    int number = 0;
    int width = 3;  // digits the number is written with
};
const QList<ChmodPreset>& chmodPresets();
// The preset's number written with its width: "755", "1777".
QString presetText(const ChmodPreset& preset);
