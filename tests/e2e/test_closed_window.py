"""The main window closed (as a window manager closes it): a tool's hot key, or a favourite row of the tray
popup, opens the window on that tool's screen. A close request right after a hot key has opened a tool closes
the window, whether the window was open or closed before the key."""
from harness import (HANG, Accessible, defaults_data, main, main_window, open_tray_popup, popup_window, shows_tool,
                     start_tray_host, wait_for)

WAIT = HANG


def close_main_window(session):
    window = wait_for(lambda: main_window(session), timeout=WAIT)
    assert window, "no main window to close"
    session.request_close(window)
    assert wait_for(lambda: not main_window(session), timeout=WAIT), "the main window did not close"


def closed_window(session):
    ctrl_shift_t = {"modifierFlags": 0x60000, "keyCode": 17, "displayString": "⌃⇧T"}
    session.write_defaults({"hasCompletedOnboarding": True, "launchAtLogin": True,
                            "favoriteNames": ["Slugify", "Word Counter"],
                            "toolShortcuts": defaults_data({"Timer": ctrl_shift_t})})
    start_tray_host(session)
    session.start()
    a11y = Accessible(session)
    assert wait_for(lambda: main_window(session), timeout=WAIT), "no main window"
    assert a11y.find("Search tools...", "text", timeout=WAIT), "the tool browser did not come up"

    # Closed window, hot key: the window opens on the tool.
    close_main_window(session)
    session.press("ctrl+shift+t")
    assert wait_for(lambda: main_window(session), timeout=WAIT), "ctrl+shift+t did not open the main window"
    assert wait_for(lambda: shows_tool(a11y, "Timer"), timeout=WAIT), "ctrl+shift+t opened the window without Timer"

    # Closed window, a favourite row of the popup: the window opens on that tool.
    close_main_window(session)
    open_tray_popup(session)
    session.press("Return")  # the popup starts on its first row, Slugify
    assert wait_for(lambda: not popup_window(session), timeout=WAIT), "the popup stayed open"
    assert wait_for(lambda: main_window(session), timeout=WAIT), "the popup row did not open the main window"
    assert wait_for(lambda: shows_tool(a11y, "Slugify"), timeout=WAIT), "the popup row opened the window without Slugify"

    # A close request right after the hot key has opened its tool, in a window that was open, then closed.
    for state in ("open", "closed"):
        if state == "closed":
            close_main_window(session)
        session.press("ctrl+shift+t")
        assert wait_for(lambda: main_window(session) and shows_tool(a11y, "Timer"), timeout=WAIT), \
            f"ctrl+shift+t did not show Timer in the {state} window"
        close_main_window(session)
        session.press("ctrl+shift+t")
        assert wait_for(lambda: main_window(session) and shows_tool(a11y, "Timer"), timeout=WAIT), \
            f"ctrl+shift+t did not bring Timer back after closing the {state} window"


if __name__ == "__main__":
    main(closed_window, accessibility=True)
