"""With a tray host running, a click on the tray icon shows the popup; choosing a favourite row there, with the
keys or as a screen reader does, opens its tool in the main window, and Back returns to the grid."""
from harness import Accessible, main, open_tray_popup, popup_window, start_tray_host, wait_for


def tray_to_tool_and_back(session):
    session.write_defaults({"hasCompletedOnboarding": True, "launchAtLogin": True,
                            "favoriteNames": ["Timer", "Slugify"]})
    start_tray_host(session)
    session.start()
    a11y = Accessible(session)
    assert wait_for(lambda: session.windows("Farrowby")), "no main window"

    _, icon = open_tray_popup(session)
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

    # Escape closes the popup and leaves the main window as it was.
    session.click_at(*icon)
    assert wait_for(lambda: popup_window(session)), "the popup did not open a third time"
    session.press("Escape")
    assert wait_for(lambda: not popup_window(session)), "Escape did not close the popup"
    assert [n for n in a11y.find_all("Timer") if n.getRoleName() == "label"], "Escape changed the main window"


if __name__ == "__main__":
    main(tray_to_tool_and_back, accessibility=True)
