"""The program installed into a prefix of its own works from there: `cmake --install` puts the program, its
modules, desktop entry, catalogue entry, icons and licence in place; the installed program starts on a
private display, points an older login entry at itself, and its PDF to Text tool reads a PDF through the PDF
module it finds in its own lib folder."""
import glob
import os
import shutil
import struct
import subprocess
import sys
import tempfile

from harness import Accessible, Session, wait_for

# The benchmarks' PDF writer, which lays out objects and their cross-reference table.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "bench"))
from make_fixtures import write_pdf  # noqa: E402

APP_ID = "com.lumenhart.Farrowby"
PHRASE = "Installed modules answer"


def tiny_pdf(path):
    """One page with one line of text in a standard font, written object by object with its offsets."""
    stream = f"BT /F1 24 Tf 72 700 Td ({PHRASE}) Tj ET".encode()
    objects = [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R "
        b"/Resources << /Font << /F1 5 0 R >> >> >>",
        b"<< /Length %d >>\nstream\n" % len(stream) + stream + b"\nendstream",
        b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    ]
    write_pdf(path, objects, b"%PDF-1.4\n")


def png_size(path):
    with open(path, "rb") as f:
        header = f.read(24)
    assert header[:8] == b"\x89PNG\r\n\x1a\n", f"{path} is not a PNG"
    return struct.unpack(">II", header[16:24])


def check_tree(prefix):
    program = os.path.join(prefix, "bin", "farrowby")
    assert os.access(program, os.X_OK), "no program in bin/"
    for module in ("network", "pdf", "images", "webpreview"):
        found = glob.glob(os.path.join(prefix, "lib*", "**", "farrowby", f"libfarrowby_{module}.so"), recursive=True)
        assert found, f"the {module} module is not installed under lib"
    share = os.path.join(prefix, "share")
    for path in (f"applications/{APP_ID}.desktop", f"metainfo/{APP_ID}.metainfo.xml",
                 f"icons/hicolor/scalable/apps/{APP_ID}.svg", "doc/farrowby/LICENSE",
                 "doc/farrowby/THIRD-PARTY.md", "doc/farrowby/copyright"):
        assert os.path.isfile(os.path.join(share, path)), f"share/{path} is not installed"
    for size in (16, 22, 24, 32, 48, 64, 128, 256):
        icon = os.path.join(share, f"icons/hicolor/{size}x{size}/apps/{APP_ID}.png")
        assert os.path.isfile(icon), f"no {size}x{size} icon"
        assert png_size(icon) == (size, size), f"the {size}x{size} icon measures {png_size(icon)}"
    return program


def installed_program(session, program):
    # A login entry that an older build wrote, with a line of the user's own.
    autostart = os.path.join(session.config, "autostart", "farrowby.desktop")
    os.makedirs(os.path.dirname(autostart))
    with open(autostart, "w") as f:
        f.write("[Desktop Entry]\nType=Application\nName=Farrowby\nExec=/home/someone/farrowby/build/src/farrowby\n"
                "X-GNOME-Autostart-Delay=5\n")
    session.write_defaults({"hasCompletedOnboarding": True, "launchAtLogin": True, "favoriteNames": ["Word Counter"]})
    pdf = os.path.join(session.home, "check.pdf")
    tiny_pdf(pdf)

    process = session.start()
    a11y = Accessible(session)
    assert wait_for(lambda: session.windows("Farrowby")), "the installed program shows no window"

    def entry():
        with open(autostart) as f:
            return f.read()
    # The prefix is not on the session's search path, so the entry names the installed program in full.
    assert wait_for(lambda: f"\nExec={program}\n" in entry()), entry()
    assert "X-GNOME-Autostart-Delay=5\n" in entry(), entry()

    a11y.open_tool("pdf to text", "PDF to Text")
    choose = a11y.find("Select PDF", "push button")
    assert choose, "PDF to Text did not open"
    a11y.press(choose)
    name = wait_for(lambda: next((n for n in a11y.find_all(role="text")
                                  if n.getState().contains(a11y.pyatspi.STATE_FOCUSED)), None))
    assert name, "the file dialog has no focused name field"
    session.run("xdotool", "type", "--delay", "10", pdf)
    session.press("Return")

    def extracted():
        for node in a11y.find_all(role="text"):
            try:
                if PHRASE in node.queryText().getText(0, -1):
                    return True
            except Exception:
                continue
        return False
    assert wait_for(extracted), "the PDF's text was not extracted: the PDF module did not load"
    # The module came from the installed tree, not from the build it was installed from.
    with open(f"/proc/{process.pid}/maps") as f:
        modules = {line.split()[-1] for line in f if "libfarrowby_" in line}
    assert modules and all(m.startswith(os.path.dirname(os.path.dirname(program)) + "/lib") for m in modules), modules


def main():
    cmake, build = sys.argv[1], sys.argv[2]
    prefix = tempfile.mkdtemp(prefix="farrowby-install-")
    failed = False
    session = None
    try:
        subprocess.run([cmake, "--install", build, "--prefix", prefix], check=True, stdout=subprocess.DEVNULL)
        program = check_tree(prefix)
        session = Session(program, accessibility=True)
        installed_program(session, program)
    except (AssertionError, subprocess.CalledProcessError) as error:
        print("FAILED:", error)
        failed = True
    finally:
        if session:
            for report in session.close():
                print(report)
                failed = True
        shutil.rmtree(prefix, ignore_errors=True)
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
