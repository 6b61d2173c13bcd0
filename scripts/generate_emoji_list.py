#!/usr/bin/env python3
"""Writes the program's emoji list from the Unicode emoji test data.

Usage: generate_emoji_list.py <emoji-test.txt> <emoji.json>

Every fully-qualified entry becomes one object with "codes" (its code points as the data file writes
them), "char", "name", "group" and "subgroup", in the file's order.
"""
import json
import os
import re
import sys

ENTRY = re.compile(r"^(?P<codes>[0-9A-F ]+?)\s*;\s*(?P<status>[a-z-]+)\s*#\s*(?P<char>\S+)\s+E\d+\.\d+\s+(?P<name>.+)$")


def parse(lines):
    group = subgroup = None
    entries = []
    for number, raw in enumerate(lines, 1):
        line = raw.rstrip("\n")
        if line.startswith("# group:"):
            group = line.split(":", 1)[1].strip()
        elif line.startswith("# subgroup:"):
            subgroup = line.split(":", 1)[1].strip()
        elif line and not line.startswith("#"):
            match = ENTRY.match(line)
            if not match:
                raise ValueError(f"line {number}: not an emoji entry: {line!r}")
            if match["status"] != "fully-qualified":
                continue
            if group is None or subgroup is None:
                raise ValueError(f"line {number}: entry outside a group")
            codes = " ".join(match["codes"].split())
            char = "".join(chr(int(code, 16)) for code in codes.split())
            if char != match["char"]:
                raise ValueError(f"line {number}: code points and character disagree")
            entries.append({"codes": codes, "char": char, "name": match["name"].strip(),
                            "group": group, "subgroup": subgroup})
    return entries


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    with open(sys.argv[1], encoding="utf-8") as source:
        entries = parse(source)
    if not entries:
        sys.exit("no emoji entries found")
    # Written aside and renamed, so an interrupted build never leaves half a list behind.
    partial = sys.argv[2] + ".partial"
    with open(partial, "w", encoding="utf-8") as out:
        out.write("[\n")
        out.write(",\n".join(json.dumps(entry, ensure_ascii=False, separators=(",", ":")) for entry in entries))
        out.write("\n]\n")
    os.replace(partial, sys.argv[2])


if __name__ == "__main__":
    main()
