"""Runs lintian on the package CPack made from this build and fails on any error or warning.

The test build is configured for /usr/local, so its modules land straight in /usr/lib/farrowby when packaged
for /usr, and CPack adds ldconfig calls for that folder; that tag, and only it, is passed over for the test
build. scripts/package's release build is configured for /usr (modules in /usr/lib/<arch>/farrowby) and
passes lintian as it stands."""
import glob
import os
import subprocess
import sys

USR_LIB_MODULE_TAGS = ["maintscript-calls-ldconfig"]


def main():
    lintian, folder = sys.argv[1], sys.argv[2]
    modules_in_usr_lib = "--modules-in-usr-lib" in sys.argv[3:]
    debs = glob.glob(os.path.join(folder, "farrowby_*.deb"))
    if len(debs) != 1:
        print(f"FAILED: expected one package in {folder}, found {debs}")
        sys.exit(1)
    command = [lintian, "--fail-on", "error,warning", "--info"]
    if modules_in_usr_lib:
        command += ["--suppress-tags", ",".join(USR_LIB_MODULE_TAGS)]
    result = subprocess.run(command + debs, capture_output=True, text=True)
    print(result.stdout + result.stderr)
    sys.exit(result.returncode)


if __name__ == "__main__":
    main()
