"""With a tray host running, a click on the tray icon shows the popup; choosing a favourite row there, with the
keys or as a screen reader does, opens its tool in the main window, and Back returns to the grid."""
import re
import time

from harness import HANG, Accessible, main, wait_for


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


def popup_window(session):
    for window in session.windows("Farrowby"):
        if session.geometry(window)[0] == 240:
            return window
    return None


def tray_to_tool_and_back(session):
    session.write_defaults({"hasCompletedOnboarding": True, "launchAtLogin": True,
                            "favoriteNames": ["Timer", "Slugify"]})
    session.start_helper("trayer", "--edge", "top", "--align", "right", "--widthtype", "pixel", "--width", "120",
                         "--heighttype", "pixel", "--height", "28")
    assert wait_for(lambda: session.windows("panel")), "the tray host did not start"
    session.start()
    a11y = Accessible(session)
    assert wait_for(lambda: session.windows("Farrowby")), "no main window"

    # The tray host may still move the icon while it embeds it, and a click before the icon takes input is
    # lost: click where it settled, and again (where it is then) if no popup comes. A popup is given long
    # enough to come on a busy machine before the click counts as lost: a second click on a popup just
    # coming would close it again.
    popup = None
    for attempt in range(3):
        icon = wait_for(lambda: tray_icon(session))
        assert icon, "no tray icon in the tray host"
        time.sleep(0.5)
        icon = tray_icon(session) or icon
        session.click_at(*icon)
        popup = wait_for(lambda: popup_window(session), timeout=HANG / 3)
        if popup:
            break
    assert popup, "the popup did not open"
    # The popup holds the keyboard and starts on the first favourite; the second is one row down.
    session.press("Down", "Return")
    back = a11y.find("Back", "push button")
    assert back, "the tool did not open in the main window"
    assert wait_for(lambda: not popup_window(session)), "the popup stayed open"
    titles = [n for n in a11y.find_all("Slugify") if n.getRoleName() == "label"]
    assert titles, "the open tool is not Slugify"

    a11y.click(back)
    assert wait_for(lambda: not a11y.find_all("Back", "push button")), "Back did not close the tool"
    assert a11y.find("Search tools...", "text"), "the grid did not come back"

    # A screen reader finds the popup's rows in the accessibility tree and presses one.
    session.click_at(*icon)
    assert wait_for(lambda: popup_window(session)), "the popup did not open again"
    menu = wait_for(lambda: a11y.window_holding("Quit Farrowby", "push button"))
    assert menu, "the popup's rows are not in the accessibility tree"
    for name in ("Timer", "Slugify", "Open App", "Settings"):
        assert a11y.find_all(name, "push button", within=menu), f"no {name!r} row in the popup"
    row = a11y.find_all("Timer", "push button", within=menu)[0]
    a11y.press(row)
    back = a11y.find("Back", "push button")
    assert back, "pressing the row over AT-SPI did not open its tool"
    assert wait_for(lambda: not popup_window(session)), "the popup stayed open"
    assert wait_for(lambda: [n for n in a11y.find_all("Timer") if n.getRoleName() == "label"]), \
        "the open tool is not Timer"


if __name__ == "__main__":
    main(tray_to_tool_and_back, accessibility=True)
