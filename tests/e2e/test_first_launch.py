"""A first start in an empty home: defaults written, login item registered, first-run window shown, and a
second start hands over to the running program."""
import os

from harness import main, wait_for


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
        code = second.wait(timeout=20)
    except Exception:
        raise AssertionError("the second start did not exit")
    assert code == 0, f"the second start exited with {code}"
    assert first.poll() is None, "the first program ended"
    assert len(session.windows("Farrowby")) == 1


if __name__ == "__main__":
    main(first_launch)
