"""Runs the real program on a virtual display of its own, with a fresh home, for end-to-end checks."""
import base64
import ctypes
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

# How long a wait goes on before the check calls it a hang. Only a hang may reach it: the program runs
# with the sanitizers on machines busy with other work, where a step that takes a moment alone can take
# many seconds. A check waits for what it expects to see, never for a time.
HANG = 300.0


class Session:
    def __init__(self, program, width=1280, height=800, accessibility=False):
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
        self.dbus_pid = None
        self.helpers = []
        if accessibility:
            # A session bus of our own, so the program exposes its widgets over AT-SPI to this test.
            out = subprocess.run(["dbus-launch", "--sh-syntax"], env=self.env, capture_output=True, text=True,
                                 check=True).stdout
            for line in out.splitlines():
                if line.startswith("DBUS_SESSION_BUS_ADDRESS="):
                    self.env["DBUS_SESSION_BUS_ADDRESS"] = line.split("=", 1)[1].rstrip(";").strip("'")
                elif line.startswith("DBUS_SESSION_BUS_PID="):
                    self.dbus_pid = int(line.split("=", 1)[1].rstrip(";"))
            # The program only looks for the accessibility bus if it is already running.
            subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                            "org.a11y.Bus.GetAddress"], env=self.env, capture_output=True, check=True)
            self.env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
            self.env["QT_ACCESSIBILITY"] = "1"
            os.environ["DBUS_SESSION_BUS_ADDRESS"] = self.env["DBUS_SESSION_BUS_ADDRESS"]
            os.environ["DISPLAY"] = self.display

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

    def start_helper(self, *command):
        process = subprocess.Popen(command, env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.helpers.append(process)
        return process

    def run(self, *command, check=True):
        return subprocess.run(command, env=self.env, check=check, capture_output=True, text=True)

    def windows(self, name, only_visible=True):
        flags = ["--onlyvisible"] if only_visible else []
        result = self.run("xdotool", "search", *flags, "--name", f"^{name}$", check=False)
        return [w for w in result.stdout.split() if w]

    def is_viewable(self, window):
        return "IsViewable" in self.run("xwininfo", "-id", window, check=False).stdout

    def geometry(self, window):
        out = self.run("xdotool", "getwindowgeometry", "--shell", window).stdout
        values = dict(line.split("=", 1) for line in out.split() if "=" in line)
        return int(values["WIDTH"]), int(values["HEIGHT"])

    def position(self, window):
        out = self.run("xdotool", "getwindowgeometry", "--shell", window).stdout
        values = dict(line.split("=", 1) for line in out.split() if "=" in line)
        return int(values["X"]), int(values["Y"])

    def click_at(self, x, y):
        self.run("xdotool", "mousemove", "--sync", str(int(x)), str(int(y)))
        self.run("xdotool", "click", "1")

    def click_window(self, window):
        x, y = self.position(window)
        w, h = self.geometry(window)
        self.click_at(x + w / 2, y + h / 2)

    def press(self, *keys):
        self.run("xdotool", "key", "--clearmodifiers", *keys)

    def request_close(self, window):
        """Asks the window to close as a window manager does: a WM_DELETE_WINDOW message from another client."""
        request_close(self.display, window)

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
                    process.wait(timeout=HANG)
                except subprocess.TimeoutExpired:
                    process.kill()
        for helper in self.helpers:
            helper.terminate()
            try:
                helper.wait(timeout=HANG)
            except subprocess.TimeoutExpired:
                helper.kill()
        if self.dbus_pid:
            try:
                os.kill(self.dbus_pid, signal.SIGTERM)
            except OSError:
                pass
        self.xvfb.terminate()
        self.xvfb.wait()
        reports = self.sanitizer_reports()
        for log in self.logs:
            log.close()
        shutil.rmtree(self.root, ignore_errors=True)
        return reports


class _ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class _XEvent(ctypes.Union):
    _fields_ = [("xclient", _ClientMessage), ("pad", ctypes.c_long * 24)]


def request_close(display, window):
    """Sends WM_DELETE_WINDOW to `window` on `display`. Without a window manager nothing else would: the
    close button of a real desktop does exactly this."""
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    connection = x11.XOpenDisplay(display.encode())
    assert connection, f"cannot open display {display}"
    try:
        event = _XEvent()
        event.xclient.type = 33  # ClientMessage
        event.xclient.window = int(window)
        event.xclient.message_type = x11.XInternAtom(connection, b"WM_PROTOCOLS", 0)
        event.xclient.format = 32
        event.xclient.data[0] = x11.XInternAtom(connection, b"WM_DELETE_WINDOW", 0)
        event.xclient.data[1] = 0  # CurrentTime
        assert x11.XSendEvent(connection, int(window), 0, 0, ctypes.byref(event)), "XSendEvent failed"
        x11.XFlush(connection)
    finally:
        x11.XCloseDisplay(connection)


def defaults_data(value):
    """`value` as the defaults file keeps a data value: its JSON text, in base64."""
    return {"$data": base64.b64encode(json.dumps(value, ensure_ascii=False).encode()).decode()}


def wait_for(predicate, timeout=HANG, interval=0.1):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = predicate()
        if value:
            return value
        time.sleep(interval)
    return predicate()


def start_window_manager(session):
    """A real window manager on the session's display, which minimises, maximises and restores windows."""
    session.start_helper("openbox", "--sm-disable")
    assert wait_for(lambda: "Openbox" in session.run("wmctrl", "-m", check=False).stdout), \
        "the window manager did not start"


def start_tray_host(session):
    """A tray host in the top right corner, where the program's icon goes."""
    session.start_helper("trayer", "--edge", "top", "--align", "right", "--widthtype", "pixel", "--width", "120",
                         "--heighttype", "pixel", "--height", "28")
    assert wait_for(lambda: session.windows("panel")), "the tray host did not start"


def tray_icon(session):
    """The icon's place on screen: a small window of ours embedded in the tray host."""
    tree = session.run("xwininfo", "-root", "-tree").stdout
    for line in tree.splitlines():
        match = re.search(r'"Farrowby": \("farrowby" "Farrowby"\)\s+(\d+)x(\d+)\S*\s+\+(-?\d+)\+(-?\d+)', line)
        if match:
            w, h, x, y = map(int, match.groups())
            if 8 <= w <= 64 and 8 <= h <= 64:
                return x + w / 2, y + h / 2
    return None


def _shown_windows_by_width(session):
    """Our windows on screen and their widths; one closed (and so destroyed) while they are listed is left out."""
    for window in session.windows("Farrowby"):
        out = session.run("xdotool", "getwindowgeometry", "--shell", window, check=False).stdout
        values = dict(line.split("=", 1) for line in out.split() if "=" in line)
        if "WIDTH" in values:
            yield window, int(values["WIDTH"])


def popup_window(session):
    return next((window for window, width in _shown_windows_by_width(session) if width == 240), None)


def main_window(session):
    """The main window while it is on screen: the one of ours at least as wide as its smallest size. (Qt's 1 x 1
    client-leader window bears the program's name too, but is never mapped.)"""
    return next((window for window, width in _shown_windows_by_width(session) if width >= 560), None)


def open_tray_popup(session):
    """Clicks the tray icon until the popup shows; answers the popup window and where the icon is."""
    # The tray host may still move the icon while it embeds it, and a click before the icon takes input is
    # lost: click where it settled, and again (where it is then) if no popup comes. A popup is given long
    # enough to come on a busy machine before the click counts as lost: a second click on a popup just
    # coming would close it again.
    for attempt in range(3):
        icon = wait_for(lambda: tray_icon(session))
        assert icon, "no tray icon in the tray host"
        time.sleep(0.5)
        icon = tray_icon(session) or icon
        session.click_at(*icon)
        popup = wait_for(lambda: popup_window(session), timeout=HANG / 3)
        if popup:
            return popup, icon
    raise AssertionError("the popup did not open")


class Accessible:
    """The program's widgets as a screen reader sees them."""

    def __init__(self, session):
        import pyatspi  # only the tests that drive the program this way need it
        self.pyatspi = pyatspi
        self.session = session

    def application(self):
        desktop = self.pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            app = desktop.getChildAtIndex(index)
            if app is not None and app.name and app.name.lower() == "farrowby":
                return app
        return None

    def find_all(self, name=None, role=None, showing=True, within=None):
        app = within if within is not None else self.application()
        if app is None:
            return []
        found = []

        def visit(node, depth):
            if node is None or depth > 60:
                return
            try:
                matches = (name is None or node.name == name) and (role is None or node.getRoleName() == role)
                if matches and (not showing or node.getState().contains(self.pyatspi.STATE_SHOWING)):
                    found.append(node)
                for index in range(node.childCount):
                    visit(node.getChildAtIndex(index), depth + 1)
            except Exception:
                return

        visit(app, 0)
        return found

    def find(self, name=None, role=None, timeout=HANG):
        return wait_for(lambda: (self.find_all(name, role) or [None])[0], timeout=timeout)

    def window_holding(self, name, role=None):
        """The top-level window of ours that shows a widget of this name (and role)."""
        app = self.application()
        if app is None:
            return None
        for index in range(app.childCount):
            window = app.getChildAtIndex(index)
            if window is not None and self.find_all(name, role, within=window):
                return window
        return None

    def open_tool(self, query, name):
        """Finds a tool by typing `query` into the browser's search field and opens its card; answers the card."""
        search = self.find("Search tools...", "text")
        assert search, "the tool browser did not come up"
        self.click(search)
        self.session.run("xdotool", "type", "--delay", "20", query)
        card = wait_for(lambda: next((n for n in self.find_all(name) if n.getRoleName() == "push button"), None))
        assert card, f"searching did not find {name}"
        self.click(card)
        return card

    def press(self, node):
        """What a screen reader does to press a button: the widget's own press action, no pointer."""
        action = node.queryAction()
        for index in range(action.nActions):
            if action.getName(index).lower() == "press":
                return action.doAction(index)
        raise AssertionError(f"{node.name!r} has no press action")

    def click(self, node):
        """A real pointer click in the middle of the widget."""
        extents = node.queryComponent().getExtents(self.pyatspi.DESKTOP_COORDS)
        self.session.click_at(extents.x + extents.width / 2, extents.y + extents.height / 2)


def shows_tool(a11y, name):
    """The main window shows the screen of the tool `name`: a Back button and the tool's title."""
    return bool(a11y.find_all("Back", "push button")) and any(
        n.getRoleName() == "label" for n in a11y.find_all(name))


def main(test, **options):
    """Runs test(session) and exits non-zero on a failed check or a sanitizer report."""
    session = Session(sys.argv[1], **options)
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
