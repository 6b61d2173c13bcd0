"""Checks the Debian package CPack made from this build: its control fields, what it installs where, that
its desktop entry, catalogue entry and icon agree, and that nothing in it points back at the build."""
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile

APP_ID = "com.lumenhart.Farrowby"


def run(*command):
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout


def check(deb, version):
    problems = []

    def expect(condition, message):
        if not condition:
            problems.append(message)

    fields = {}
    for name in ("Package", "Version", "Architecture", "Section", "Priority", "Maintainer", "Depends",
                 "Recommends", "Homepage", "Description"):
        fields[name] = run("dpkg-deb", "-f", deb, name).strip()
    expect(fields["Package"] == "farrowby", f"Package: {fields['Package']}")
    expect(fields["Version"] == version, f"Version: {fields['Version']}, the project is {version}")
    expect(fields["Architecture"] == run("dpkg", "--print-architecture").strip(),
           f"Architecture: {fields['Architecture']}")
    expect(fields["Section"] == "utils", f"Section: {fields['Section']}")
    expect(re.fullmatch(r".+ <[^@\s]+@[^@\s]+>", fields["Maintainer"]), f"Maintainer: {fields['Maintainer']}")
    depends = [d.strip().split()[0] for d in fields["Depends"].split(",") if d.strip()]
    for library in ("libqt6widgets6", "libqt6core6", "libicu72", "libqpdf29", "libpoppler-cpp0v5", "libexiv2-27",
                    "libc6"):
        expect(library in depends, f"Depends lacks {library}: {fields['Depends']}")
    expect("fonts-inter" in fields["Recommends"], f"Recommends: {fields['Recommends']}")
    summary, _, long = fields["Description"].partition("\n")
    expect(summary and len(summary) < 80 and long.count("\n") >= 3, f"Description: {fields['Description']!r}")

    files = [line.split()[-1] for line in run("dpkg-deb", "-c", deb).splitlines()]
    expect(all(f.startswith("./usr/") or f in ("./",) for f in files), f"files outside /usr: {files}")
    for wanted in ("./usr/bin/farrowby", f"./usr/share/applications/{APP_ID}.desktop",
                   f"./usr/share/metainfo/{APP_ID}.metainfo.xml", f"./usr/share/icons/hicolor/scalable/apps/{APP_ID}.svg",
                   "./usr/share/doc/farrowby/copyright", "./usr/share/doc/farrowby/changelog.gz"):
        expect(wanted in files, f"the package lacks {wanted}")
    for size in (16, 22, 24, 32, 48, 64, 128, 256):
        expect(f"./usr/share/icons/hicolor/{size}x{size}/apps/{APP_ID}.png" in files, f"no {size}x{size} icon")
    for module in ("network", "pdf", "images", "webpreview"):
        expect(any(re.fullmatch(rf"\./usr/lib/([^/]+/)?farrowby/libfarrowby_{module}\.so", f) for f in files),
               f"the {module} module is not in /usr/lib/…/farrowby")

    root = tempfile.mkdtemp(prefix="farrowby-deb-")
    try:
        run("dpkg-deb", "-x", deb, root)
        # The desktop entry, the catalogue entry and the icon name one another.
        result = subprocess.run(["appstreamcli", "validate-tree", "--no-net", root], capture_output=True, text=True)
        expect(result.returncode == 0, f"appstreamcli validate-tree:\n{result.stdout}{result.stderr}")
        for path in glob.glob(os.path.join(root, "usr/bin/*")) + glob.glob(os.path.join(root, "usr/lib/**/*.so"),
                                                                            recursive=True):
            dynamic = run("readelf", "-d", path)
            expect("RPATH" not in dynamic and "RUNPATH" not in dynamic, f"{path} carries a library search path")
    finally:
        shutil.rmtree(root, ignore_errors=True)
    return problems


def main():
    folder, version = sys.argv[1], sys.argv[2]
    debs = glob.glob(os.path.join(folder, "farrowby_*.deb"))
    if len(debs) != 1:
        print(f"FAILED: expected one package in {folder}, found {debs}")
        sys.exit(1)
    problems = check(debs[0], version)
    for problem in problems:
        print("FAILED:", problem)
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
