"""Runs the real program on a virtual display of its own, with a fresh home, for end-to-end checks."""
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time


class Session:
    def __init__(self, program, width=1280, height=800):
        self.program = program
        self.root = tempfile.mkdtemp(prefix="farrowby-e2e-")
        self.home = os.path.join(self.root, "home")
        self.config = os.path.join(self.home, ".config")
        self.runtime = os.path.join(self.root, "runtime")
        for path in (self.home, self.config, self.runtime):
            os.makedirs(path, mode=0o700, exist_ok=True)
        self.processes = []
        self.logs = []
        read_fd, write_fd = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", f"{width}x{height}x24", "-nolisten", "tcp"],
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        with os.fdopen(read_fd) as reader:
            self.display = ":" + reader.readline().strip()
        self.env = dict(os.environ)
        self.env.update({
            "DISPLAY": self.display,
            "HOME": self.home,
            "XDG_CONFIG_HOME": self.config,
            "XDG_RUNTIME_DIR": self.runtime,
            "XDG_SESSION_TYPE": "x11",
            "QT_QPA_PLATFORM": "xcb",
        })
        self.env.pop("WAYLAND_DISPLAY", None)
        self.env.pop("DBUS_SESSION_BUS_ADDRESS", None)

    @property
    def defaults_path(self):
        return os.path.join(self.config, "farrowby", "defaults.json")

    def write_defaults(self, values):
        os.makedirs(os.path.dirname(self.defaults_path), exist_ok=True)
        with open(self.defaults_path, "w") as f:
            json.dump(values, f)

    def read_defaults(self):
        try:
            with open(self.defaults_path) as f:
                return json.load(f)
        except (OSError, ValueError):
            return None

    def start(self, *args):
        log = open(os.path.join(self.root, f"program-{len(self.logs)}.log"), "w+")
        self.logs.append(log)
        process = subprocess.Popen([self.program, *args], env=self.env, stdout=log, stderr=subprocess.STDOUT)
        self.processes.append(process)
        return process

    def run(self, *command, check=True):
        return subprocess.run(command, env=self.env, check=check, capture_output=True, text=True)

    def windows(self, name):
        result = self.run("xdotool", "search", "--onlyvisible", "--name", f"^{name}$", check=False)
        return [w for w in result.stdout.split() if w]

    def geometry(self, window):
        out = self.run("xdotool", "getwindowgeometry", "--shell", window).stdout
        values = dict(line.split("=", 1) for line in out.split() if "=" in line)
        return int(values["WIDTH"]), int(values["HEIGHT"])

    def screenshot(self, path):
        self.run("import", "-window", "root", path)

    def sanitizer_reports(self):
        reports = []
        for log in self.logs:
            log.flush()
            log.seek(0)
            text = log.read()
            if "ERROR: AddressSanitizer" in text or "runtime error:" in text or "ERROR: LeakSanitizer" in text:
                reports.append(text)
        return reports

    def close(self):
        for process in self.processes:
            if process.poll() is None:
                process.send_signal(signal.SIGTERM)
                try:
                    process.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    process.kill()
        self.xvfb.terminate()
        self.xvfb.wait()
        reports = self.sanitizer_reports()
        for log in self.logs:
            log.close()
        shutil.rmtree(self.root, ignore_errors=True)
        return reports


def wait_for(predicate, timeout=15.0, interval=0.1):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = predicate()
        if value:
            return value
        time.sleep(interval)
    return predicate()


def main(test):
    """Runs test(session) and exits non-zero on a failed check or a sanitizer report."""
    session = Session(sys.argv[1])
    failed = False
    try:
        test(session)
    except AssertionError as error:
        print("FAILED:", error)
        failed = True
    finally:
        for report in session.close():
            print(report)
            failed = True
    sys.exit(1 if failed else 0)
