"""Runs lintian on the package scripts/package made and fails on anything it reports, down to its
informational and pedantic tags."""
import glob
import os
import subprocess
import sys


def main():
    lintian, folder = sys.argv[1], sys.argv[2]
    debs = glob.glob(os.path.join(folder, "farrowby_*.deb"))
    if len(debs) != 1:
        print(f"FAILED: expected one package in {folder}, found {debs}")
        sys.exit(1)
    command = [lintian, "--display-info", "--pedantic", "--fail-on", "error,warning,info,pedantic"]
    result = subprocess.run(command + debs, capture_output=True, text=True)
    print(result.stdout + result.stderr)
    sys.exit(result.returncode)


if __name__ == "__main__":
    main()
