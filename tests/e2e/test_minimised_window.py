"""Under a window manager, with the main window minimised: a tool's hot key, the hot key that brings the program
forward, a favourite row of the tray popup and a second start each bring the window back on screen and active,
showing what was asked for; a window that was maximised comes back maximised."""
from harness import (Accessible, defaults_data, main, main_window, open_tray_popup, popup_window, shows_tool,
                     start_tray_host, start_window_manager, wait_for)


def net_wm_state(session, window):
    return session.run("xprop", "-id", window, "_NET_WM_STATE", check=False).stdout


def minimise(session, window):
    session.run("xdotool", "windowminimize", window)
    assert wait_for(lambda: "_NET_WM_STATE_HIDDEN" in net_wm_state(session, window)
                    and not session.is_viewable(window)), "the window manager did not minimise the window"


def brought_forward(session, window):
    """On screen, no longer minimised, and the window the keys go to."""
    return (session.is_viewable(window) and "_NET_WM_STATE_HIDDEN" not in net_wm_state(session, window)
            and session.run("xdotool", "getactivewindow", check=False).stdout.strip() == window)


def minimised_window(session):
    ctrl_shift_t = {"modifierFlags": 0x60000, "keyCode": 17, "displayString": "⌃⇧T"}
    shift_super_w = {"modifierFlags": 0x120000, "keyCode": 13, "displayString": "⇧⌘W"}
    session.write_defaults({"hasCompletedOnboarding": True, "launchAtLogin": True,
                            "favoriteNames": ["Slugify", "Word Counter"],
                            "globalShortcut": defaults_data(shift_super_w),
                            "toolShortcuts": defaults_data({"Timer": ctrl_shift_t})})
    start_window_manager(session)
    start_tray_host(session)
    session.start()
    a11y = Accessible(session)
    window = wait_for(lambda: main_window(session))
    assert window, "no main window"
    assert a11y.find("Search tools...", "text"), "the tool browser did not come up"

    # A tool's hot key.
    minimise(session, window)
    session.press("ctrl+shift+t")
    assert wait_for(lambda: brought_forward(session, window)), \
        "ctrl+shift+t did not bring the minimised window forward"
    assert wait_for(lambda: shows_tool(a11y, "Timer")), "ctrl+shift+t brought the window back without Timer"

    # The hot key that brings the program forward.
    minimise(session, window)
    session.press("shift+super+w")
    assert wait_for(lambda: brought_forward(session, window)), \
        "shift+super+w did not bring the minimised window forward"
    assert wait_for(lambda: a11y.find_all("Search tools...", "text") and not a11y.find_all("Back", "push button")), \
        "shift+super+w brought the window back without the favourites page"

    # A favourite row of the tray popup.
    minimise(session, window)
    open_tray_popup(session)
    session.press("Return")  # the popup starts on its first row, Slugify
    assert wait_for(lambda: not popup_window(session)), "the popup stayed open"
    assert wait_for(lambda: brought_forward(session, window)), \
        "the popup row did not bring the minimised window forward"
    assert wait_for(lambda: shows_tool(a11y, "Slugify")), "the popup row brought the window back without Slugify"

    # A second start, with the window maximised before it was minimised.
    session.run("wmctrl", "-i", "-r", window, "-b", "add,maximized_vert,maximized_horz")
    assert wait_for(lambda: "_NET_WM_STATE_MAXIMIZED_HORZ" in net_wm_state(session, window)), \
        "the window manager did not maximise the window"
    minimise(session, window)
    second = session.start()
    assert wait_for(lambda: second.poll() is not None), "the second start did not end"
    assert second.returncode == 0, f"the second start ended with {second.returncode}"
    assert wait_for(lambda: brought_forward(session, window)), \
        "a second start did not bring the minimised window forward"
    assert wait_for(lambda: all(f"_NET_WM_STATE_MAXIMIZED_{way}" in net_wm_state(session, window)
                                for way in ("HORZ", "VERT"))), \
        f"the window came back no longer maximised: {net_wm_state(session, window).strip()}"
    assert shows_tool(a11y, "Slugify"), "a second start changed what the window shows"


if __name__ == "__main__":
    main(minimised_window, accessibility=True)
