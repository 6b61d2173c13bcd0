"""Global shortcuts from defaults.json work in the real program: the tool shortcut opens its tool, the
application-wide one brings up the favourites page. A shortcut recorded in the Keyboard pane by key presses is
stored at once and works at once."""
import base64
import json

from harness import Accessible, defaults_data, main, shows_tool, wait_for


def stored_tool_shortcuts(session):
    defaults = session.read_defaults() or {}
    raw = defaults.get("toolShortcuts", {}).get("$data")
    return json.loads(base64.b64decode(raw)) if raw else {}


def hot_keys(session):
    shift_super_w = {"modifierFlags": 0x120000, "keyCode": 13, "displayString": "⇧⌘W"}
    ctrl_shift_k = {"modifierFlags": 0x60000, "keyCode": 40, "displayString": "⌃⇧K"}
    session.write_defaults({"hasCompletedOnboarding": True, "launchAtLogin": True,
                            "favoriteNames": ["Timer", "Slugify"],
                            "globalShortcut": defaults_data(shift_super_w),
                            "toolShortcuts": defaults_data({"Word Counter": ctrl_shift_k})})
    session.start()
    a11y = Accessible(session)
    assert wait_for(lambda: session.windows("Farrowby")), "no main window"
    assert a11y.find("Search tools...", "text"), "the tool browser did not come up"

    # The tool shortcut opens its tool.
    session.press("ctrl+shift+k")
    assert wait_for(lambda: shows_tool(a11y, "Word Counter")), "ctrl+shift+k did not open Word Counter"

    # Back, then the whole grid; the application-wide shortcut returns to the favourites page.
    a11y.click(a11y.find("Back", "push button"))
    assert wait_for(lambda: not a11y.find_all("Back", "push button")), "Back did not close the tool"
    a11y.click(a11y.find("All"))
    assert wait_for(lambda: a11y.find_all("Case Converter")), "the All pill did not show the grid"
    session.press("shift+super+w")
    assert wait_for(lambda: not a11y.find_all("Case Converter") and a11y.find_all("Timer")), \
        "shift+super+w did not bring up the favourites page"

    # Record Ctrl+Alt+J for Timer in the Keyboard pane.
    a11y.click(a11y.find("Settings", "push button"))
    assert wait_for(lambda: session.windows("Settings")), "the settings window did not open"
    a11y.click(a11y.find("Keyboard", "list item"))
    assert a11y.find("Keyboard Shortcuts"), "the Keyboard pane did not open"

    def timer_recorder():
        for node in a11y.find_all(role="push button"):
            if node.description == "Shortcut for Timer":
                return node
        return None

    recorder = wait_for(timer_recorder)
    assert recorder, "no recorder for Timer"
    a11y.click(recorder)
    assert wait_for(lambda: a11y.find_all("Press shortcut…")), "the recorder did not start recording"
    session.press("j")  # no modifier: ignored, still recording
    session.press("ctrl+alt+j")
    expected = {"modifierFlags": 0xC0000, "keyCode": 38, "displayString": "⌃⌥J"}
    assert wait_for(lambda: stored_tool_shortcuts(session).get("Timer") == expected), \
        f"not stored: {stored_tool_shortcuts(session)}"
    assert stored_tool_shortcuts(session).get("Word Counter") == ctrl_shift_k

    # Registered at once: pressing it opens Timer.
    session.press("ctrl+alt+j")
    assert wait_for(lambda: shows_tool(a11y, "Timer")), "the recorded shortcut did not open Timer"


if __name__ == "__main__":
    main(hot_keys, accessibility=True)
