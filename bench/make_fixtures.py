#!/usr/bin/env python3
"""Writes the inputs the whole-process benchmarks time, into the folder given (created if missing).

    bench/make_fixtures.py OUT_DIR

- book.pdf       800 pages as a typesetter writes them: five fonts, kerned TJ arrays, word gaps given as
                 displacements instead of spaces on some lines, two-column pages, running heads, code
                 blocks, footnotes; content streams compressed and objects packed in object streams
                 (by `qpdf --object-streams=generate`).
- plain-870.pdf  870 pages of forty lines each in one font, one text block a page, uncompressed: the PDF
                 tool's own benchmark document.
- records.json   about 80 MB of records in one top-level object, written without any whitespace.
- photo.jpg      a 6000x4000 (24 MP) noisy gradient with camera EXIF (ImageMagick `convert`, `exiftool`).
- orders.csv     1,000,000 rows of orders, some quoted fields, about one row in ten a repeat of an earlier one.

Everything is drawn from fixed seeds, so every run writes the same bytes. A file that is already there with
the generator's current version is kept: delete the folder to write everything again. Only the files named
above are ever written or replaced; anything else in the folder is left alone.
"""

import json
import os
import random
import shutil
import subprocess
import sys
import zlib

VERSION = "2"

WORDS = """the of and to in is was that for on with as by at from his her this which or an be are were had
have it not but all they one their there been has who more when will would about into than some them these
only other its new time first also after two may over such most between could through before years many
where made state under each both those during world under against without another while since because
system between early within being public number great later several among however public people during
water light house country general period order market power history family church common social report
company village council century process energy region science season result series record design question
analysis evidence structure pattern measure library surface volume account account figure chapter letter
morning evening harbour garden winter summer autumn spring river valley mountain island station kingdom
avenue towards wave vowel yacht awkward tower flower fever type today tomorrow water after waves voyage
""".split()

# Pairs a typesetter kerns, in thousandths of an em (a TJ number is subtracted from the advance).
KERNS = {"AV": 80, "AW": 60, "Ta": 70, "To": 80, "Te": 70, "Tr": 40, "Wa": 60, "We": 50, "Yo": 90, "Va": 70,
         "av": 20, "aw": 15, "ow": 10, "ov": 15, "ve": 15, "wa": 15, "yo": 10, "ty": 10, "r.": 40, "y.": 50,
         "f.": 30, "rn": 5, "LT": 90, "P.": 100, "y,": 40, "r,": 40, "ck": 10, "ff": -5}

TITLES = ["Rivers and Valleys", "The Winter Harbour", "Towards a General History", "Awkward Questions",
          "The Voyage Out", "Patterns of Settlement", "Water, Light and Power", "Yachts of the Avenue"]


def pdf_string(text):
    """A literal string in WinAnsi bytes, with the characters that need it escaped."""
    raw = text.encode("cp1252")
    out = bytearray(b"(")
    for byte in raw:
        if byte in b"()\\":
            out += b"\\" + bytes([byte])
        else:
            out.append(byte)
    return bytes(out + b")")


def kerned(text, gaps_as_displacement):
    """A TJ array: kerns between the pairs above, and (as TeX writes) word gaps as displacements."""
    parts = []
    piece = ""
    for index, char in enumerate(text):
        if char == " " and gaps_as_displacement:
            parts.append(pdf_string(piece))
            parts.append(b"-333")
            piece = ""
            continue
        piece += char
        pair = text[index:index + 2]
        if pair in KERNS and index + 1 < len(text):
            parts.append(pdf_string(piece))
            parts.append(str(KERNS[pair]).encode())
            piece = ""
    if piece:
        parts.append(pdf_string(piece))
    return b"[" + b" ".join(parts) + b"] TJ"


class Prose:
    def __init__(self, seed):
        self.random = random.Random(seed)

    def sentence(self):
        words = [self.random.choice(WORDS) for _ in range(self.random.randint(6, 18))]
        words[0] = words[0].capitalize()
        if self.random.random() < 0.15:
            words[self.random.randrange(len(words))] = self.random.choice(
                ["caf\u00e9", "na\u00efve", "\u201cquoted\u201d", "1,250", "\u2013", "M\u00fcller", "(see below)"])
        if self.random.random() < 0.2:
            words[self.random.randrange(1, len(words))] += ","
        return " ".join(words) + self.random.choice([".", ".", ".", "?", ";"])

    def lines(self, count, width):
        out = []
        line = ""
        while len(out) < count:
            for word in self.sentence().split(" "):
                if line and len(line) + 1 + len(word) > width:
                    out.append(line)
                    line = ""
                line = word if not line else line + " " + word
        return out[:count]


def page_stream(number, prose, chapter):
    rnd = prose.random
    ops = [b"q 0 g"]
    # Running head and page number.
    ops.append(b"BT /F4 8 Tf 72 752 Td " + pdf_string("Chapter %d. %s" % (chapter, TITLES[chapter % len(TITLES)]))
               + b" Tj ET")
    ops.append(b"BT /F4 8 Tf 520 752 Td " + pdf_string(str(number)) + b" Tj ET")
    top = 720
    if number % 12 == 1:
        ops.append(b"BT /F3 18 Tf 72 700 Td " + kerned("%d  %s" % (chapter, TITLES[chapter % len(TITLES)]), False)
                   + b" ET")
        top = 670
    two_columns = number % 5 == 3
    gaps = number % 2 == 0
    # (left edge, characters a line) of each column.
    columns = [(72, 44), (320, 44)] if two_columns else [(72, 96)]
    for x, chars in columns:
        lines = (top - 110) // 13
        ops.append(b"BT /F1 10.5 Tf 13 TL %d %d Td" % (x, top))
        for index, line in enumerate(prose.lines(lines, chars)):
            if index % 9 == 8:
                # A phrase in italics in the middle of a line.
                head, _, tail = line.partition(" ")
                ops.append(kerned(head + " ", gaps) + b" /F2 10.5 Tf " + kerned(tail, gaps) + b" /F1 10.5 Tf T*")
            else:
                ops.append(kerned(line, gaps) + b" T*")
            if number % 7 == 0 and index == 12 and not two_columns:
                ops.append(b"ET BT /F5 9 Tf 11 TL %d %d Td" % (x + 18, top - 13 * 14))
                for code in ["for (int i = 0; i < count; ++i) {", "    total += values[i] * weight;", "}"]:
                    ops.append(pdf_string(code) + b" Tj T*")
                ops.append(b"ET BT /F1 10.5 Tf 13 TL %d %d Td" % (x, top - 13 * 18))
        ops.append(b"ET")
    if rnd.random() < 0.3:
        ops.append(b"0.5 w 72 96 m 200 96 l S")
        ops.append(b"BT /F1 8 Tf 72 86 Td " + kerned("1 " + prose.sentence(), False) + b" ET")
    ops.append(b"Q")
    return b"\n".join(ops) + b"\n"


def write_pdf(path, objects, header=b"%PDF-1.5\n%\xe2\xe3\xcf\xd3\n"):
    """objects: bytes per object, numbered from 1; object 1 is the catalog."""
    out = bytearray(header)
    offsets = []
    for index, body in enumerate(objects, start=1):
        offsets.append(len(out))
        out += b"%d 0 obj\n" % index + body + b"\nendobj\n"
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    for offset in offsets:
        out += b"%010d 00000 n \n" % offset
    out += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, xref)
    with open(path, "wb") as file:
        file.write(out)


def stream(data, compress):
    if compress:
        data = zlib.compress(data, 6)
        return b"<< /Length %d /Filter /FlateDecode >>\nstream\n" % len(data) + data + b"\nendstream"
    return b"<< /Length %d >>\nstream\n" % len(data) + data + b"\nendstream"


def make_book(path, pages=800):
    fonts = ["Times-Roman", "Times-Italic", "Helvetica-Bold", "Helvetica", "Courier"]
    # 1 catalog, 2 pages, 3 resources, 4.. fonts, then page and content pairs.
    first_page = 4 + len(fonts)
    objects = [b"<< /Type /Catalog /Pages 2 0 R >>",
               b"<< /Type /Pages /Kids [%s] /Count %d >>" % (
                   b" ".join(b"%d 0 R" % (first_page + 2 * i) for i in range(pages)), pages),
               b"<< /Font << %s >> /ProcSet [/PDF /Text] >>" % b" ".join(
                   b"/F%d %d 0 R" % (i + 1, 4 + i) for i in range(len(fonts)))]
    for name in fonts:
        objects.append(b"<< /Type /Font /Subtype /Type1 /BaseFont /%s /Encoding /WinAnsiEncoding >>" % name.encode())
    prose = Prose(800)
    for number in range(1, pages + 1):
        objects.append(b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources 3 0 R /Contents %d 0 R >>"
                       % (first_page + 2 * (number - 1) + 1))
        objects.append(stream(page_stream(number, prose, (number - 1) // 12 + 1), True))
    raw = path + ".raw"
    write_pdf(raw, objects)
    subprocess.run(["qpdf", "--deterministic-id", "--object-streams=generate", "--compress-streams=y", raw, path],
                   check=True)
    os.remove(raw)


def make_plain(path, pages=870):
    """The same bytes the PDF tool's tests make: Helvetica, one line of text per Tj, nothing compressed."""
    objects = [b"<< /Type /Catalog /Pages 2 0 R >>",
               b"<< /Type /Pages /Kids [%s] /Count %d >>" % (b"".join(b"%d 0 R " % (4 + 2 * i) for i in range(pages)),
                                                             pages),
               b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"]
    for page in range(1, pages + 1):
        objects.append(b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 3 0 R >> >> "
                       b"/Contents %d 0 R >>" % (5 + 2 * (page - 1)))
        content = b"BT /F1 12 Tf 14 TL 72 720 Td"
        for line in range(1, 41):
            content += b" (Page %d line %d: the quick brown fox jumps over the lazy dog again and again.) Tj T*" % (
                page, line)
        content += b" ET"
        objects.append(stream(content, False))
    write_pdf(path, objects, b"%PDF-1.4\n")


def make_json(path, target=80 * 1000 * 1000):
    rnd = random.Random(80)
    cities = ["Z\u00fcrich", "Lisboa", "K\u00f8benhavn", "\u6771\u4eac", "S\u00e3o Paulo", "Krak\u00f3w", "Oslo", "Dublin"]
    with open(path, "w", encoding="utf-8") as file:
        file.write('{"generator":"farrowby bench","version":%s,"records":[' % VERSION)
        written = 0
        index = 0
        while written < target:
            record = {
                "id": index,
                "uuid": "%08x-%04x-4%03x-%04x-%012x" % (rnd.getrandbits(32), rnd.getrandbits(16), rnd.getrandbits(12),
                                                       rnd.getrandbits(16), rnd.getrandbits(48)),
                "name": " ".join(rnd.choice(WORDS).capitalize() for _ in range(2)),
                "active": rnd.random() < 0.7,
                "score": round(rnd.uniform(-1000, 1000), rnd.randint(0, 6)),
                "ratio": rnd.random() * 10 ** rnd.randint(-12, 12),
                "tags": [rnd.choice(WORDS) for _ in range(rnd.randint(0, 6))],
                "address": {"street": "%d %s Street" % (rnd.randint(1, 999), rnd.choice(WORDS).capitalize()),
                            "city": rnd.choice(cities), "zip": None if rnd.random() < 0.1 else "%05d" % rnd.randint(0, 99999)},
                "notes": " ".join(rnd.choice(WORDS) for _ in range(rnd.randint(3, 25)))
                         + rnd.choice(["", "\n\"quoted\"", "\ttab", " \\ back", " \u00e9\u00e8", " \u2603"]),
                "history": [{"at": 1600000000 + rnd.randint(0, 10 ** 8), "delta": rnd.randint(-500, 500)}
                            for _ in range(rnd.randint(0, 4))],
            }
            text = ("," if index else "") + json.dumps(record, ensure_ascii=rnd.random() < 0.5, separators=(",", ":"))
            file.write(text)
            written += len(text.encode("utf-8"))
            index += 1
        file.write('],"count":%d}' % index)


def make_photo(path):
    pixels = path + ".tmp.jpg"
    subprocess.run(["convert", "-seed", "24", "-size", "4000x6000", "gradient:#20486e-#e8c170", "-rotate", "90",
                    "-attenuate", "0.4", "+noise", "Gaussian", "-sampling-factor", "2x2", "-quality", "90",
                    pixels], check=True)
    subprocess.run(["exiftool", "-q", "-overwrite_original", "-Make=Farrowby Optics", "-Model=Bench One",
                    "-DateTimeOriginal=2024:05:17 09:41:27", "-CreateDate=2024:05:17 09:41:27",
                    "-ExposureTime=1/250", "-FNumber=5.6", "-ISO=200", "-FocalLength=35", "-Orientation#=1",
                    "-Artist=Bench", "-GPSLatitude=47.3769", "-GPSLatitudeRef=N", "-GPSLongitude=8.5417",
                    "-GPSLongitudeRef=E", pixels], check=True)
    os.replace(pixels, path)


def make_csv(path, rows=1000 * 1000):
    rnd = random.Random(1000)
    statuses = ["paid", "shipped", "open", "refunded", "cancelled"]
    cities = ["Zurich", "Lisbon", "Copenhagen", "Tokyo", "Sao Paulo", "Krakow", "Oslo", "Dublin", "Z\u00fcrich"]
    written = []
    with open(path, "w", encoding="utf-8", newline="") as file:
        file.write("id,date,customer,email,city,amount,quantity,status,comment\n")
        for index in range(rows - 1):
            if written and rnd.random() < 0.1:
                line = rnd.choice(written)
            else:
                customer = "%s %s" % (rnd.choice(WORDS).capitalize(), rnd.choice(WORDS).capitalize())
                comment = " ".join(rnd.choice(WORDS) for _ in range(rnd.randint(0, 8)))
                if rnd.random() < 0.2:
                    comment = '"%s, %s ""%s"""' % (comment, rnd.choice(WORDS), rnd.choice(WORDS))
                line = "%d,2024-%02d-%02d,%s,%s@example.org,%s,%.2f,%d,%s,%s\n" % (
                    index + 1, rnd.randint(1, 12), rnd.randint(1, 28), customer,
                    customer.lower().replace(" ", "."), rnd.choice(cities), rnd.uniform(1, 5000),
                    rnd.randint(1, 40), rnd.choice(statuses), comment)
                if len(written) < 50000:
                    written.append(line)
            file.write(line)


FIXTURES = [("book.pdf", make_book), ("plain-870.pdf", make_plain), ("records.json", make_json),
            ("photo.jpg", make_photo), ("orders.csv", make_csv)]


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_fixtures.py OUT_DIR")
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    stamp = os.path.join(folder, ".version")
    current = os.path.exists(stamp) and open(stamp).read() == VERSION
    for name, make in FIXTURES:
        target = os.path.join(folder, name)
        if current and os.path.exists(target):
            continue
        # Written under another name and renamed once whole: a run cut short leaves no partial file that a
        # later run would take for finished.
        partial = os.path.join(folder, ".partial-" + name)
        make(partial)
        os.replace(partial, target)
    with open(stamp, "w") as file:
        file.write(VERSION)


if __name__ == "__main__":
    main()
