"""A first start in an empty home: defaults written, login item registered, first-run window shown, and a
second start hands over to the running program. Then the user goes through the four first-run screens with
the keyboard and the mouse, picks and unpicks favourites, and lands in the browser with exactly those."""
import os
import time

from harness import HANG, Accessible, main, wait_for

# The slide between two screens takes 0.4 s; a click waits until the new one has arrived.
SETTLE = 0.9


def tile(a11y, name):
    """A picker tile: named after its tool, not the label inside the browser's cards."""
    found = [n for n in a11y.find_all(name) if n.getRoleName() != "label"]
    return found[0] if found else None


def favourites_in_order(a11y, names):
    """The browser's favourite cards, in reading order (row by row)."""
    placed = []
    for name in names:
        for node in a11y.find_all(name):
            if node.getRoleName() == "label":
                continue
            extents = node.queryComponent().getExtents(a11y.pyatspi.DESKTOP_COORDS)
            placed.append((extents.y // 20, extents.x, name))
            break
    return [name for _, _, name in sorted(placed)]


def through_the_flow(session):
    a11y = Accessible(session)
    start = a11y.find("Get Started", "push button")
    assert start, "the welcome screen has no Get Started button"
    time.sleep(1.2)  # its entrance
    a11y.click(start)
    assert a11y.find("No more sketchy, ad-ridden websites."), "the menu-bar screen did not come"
    time.sleep(SETTLE)
    # The keyboard lands on Next.
    session.press("Return")
    assert a11y.find("Pick your favorites"), "the favourites screen did not come"
    assert a11y.find("4 of 12 selected"), "the default favourites are not picked"
    time.sleep(SETTLE)

    # Space picks the tile that holds the focus (the catalog's first), the mouse unpicks and picks.
    session.press("space")
    expected = ["Word Counter", "Case Converter", "JSON Formatter", "Color Converter", "Find & Replace"]
    assert wait_for(lambda: (session.read_defaults() or {}).get("favoriteNames") == expected), session.read_defaults()
    word_counter = tile(a11y, "Word Counter")
    assert word_counter, "no Word Counter tile"
    a11y.click(word_counter)
    expected.remove("Word Counter")
    assert wait_for(lambda: (session.read_defaults() or {}).get("favoriteNames") == expected), session.read_defaults()
    sort_lines = tile(a11y, "Sort Lines")
    assert sort_lines, "no Sort Lines tile"
    a11y.click(sort_lines)
    expected.append("Sort Lines")
    assert wait_for(lambda: (session.read_defaults() or {}).get("favoriteNames") == expected), session.read_defaults()
    assert a11y.find("5 of 12 selected"), "the counter did not follow"

    a11y.click(a11y.find("Continue", "push button"))
    assert a11y.find("You're all set!"), "the completion screen did not come"
    assert a11y.find("Start Using Farrowby", "push button")
    time.sleep(1.6)  # its reveal
    session.press("Return")

    assert a11y.find("Search tools...", "text"), "the browser did not open"
    defaults = session.read_defaults() or {}
    assert defaults.get("hasCompletedOnboarding") is True, defaults
    assert defaults.get("favoriteNames") == expected, defaults
    assert wait_for(lambda: favourites_in_order(a11y, expected) == expected), favourites_in_order(a11y, expected)


def first_launch(session):
    first = session.start()

    def defaults_ready():
        d = session.read_defaults()
        return d if d and "launchAtLogin" in d and "favoriteNames" in d else None

    defaults = wait_for(defaults_ready)
    assert defaults, f"defaults.json was not written: {session.read_defaults()}"
    assert defaults["favoriteNames"] == ["Word Counter", "Case Converter", "JSON Formatter", "Color Converter"], defaults
    assert defaults["launchAtLogin"] is True, defaults

    autostart = os.path.join(session.config, "autostart", "farrowby.desktop")
    assert os.path.exists(autostart), "no autostart entry"
    with open(autostart) as f:
        entry = f.read()
    assert "\nExec=" in entry and "[Desktop Entry]" in entry, entry

    windows = wait_for(lambda: session.windows("Farrowby"))
    assert len(windows) == 1, f"expected one first-run window, found {windows}"
    assert wait_for(lambda: session.geometry(windows[0]) == (700, 500)), session.geometry(windows[0])

    second = session.start()
    try:
        code = second.wait(timeout=HANG)
    except Exception:
        raise AssertionError("the second start did not exit")
    assert code == 0, f"the second start exited with {code}"
    assert first.poll() is None, "the first program ended"
    assert len(session.windows("Farrowby")) == 1

    through_the_flow(session)


if __name__ == "__main__":
    main(first_launch, accessibility=True)
