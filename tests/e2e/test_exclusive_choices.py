"""Choices of which one holds reach a screen reader over AT-SPI as radio buttons that say which one is checked,
and its press picks one: the Dice Roller's dice and the Unit Converter's categories."""
from harness import Accessible, main, wait_for


def checked(a11y, node):
    return node.getState().contains(a11y.pyatspi.STATE_CHECKED)


def radio(a11y, name):
    return a11y.find(name, "radio button")


def pick(a11y, names, chosen):
    """Presses `chosen` as a screen reader does; then it alone of `names` reads as checked."""
    a11y.press(radio(a11y, chosen))
    def picked():
        return [name for name in names if checked(a11y, radio(a11y, name))] == [chosen]
    assert wait_for(picked), [name for name in names if checked(a11y, radio(a11y, name))]


def exclusive_choices(session):
    session.write_defaults({"hasCompletedOnboarding": True, "launchAtLogin": True, "favoriteNames": []})
    session.start()
    a11y = Accessible(session)
    assert wait_for(lambda: session.windows("Farrowby")), "no main window"

    a11y.open_tool("dice", "Dice Roller")
    dice = ["d4", "d6", "d8", "d10", "d12", "d20", "d100"]
    for name in dice:
        node = radio(a11y, name)
        assert node, f"{name} is not a radio button: {[n.getRoleName() for n in a11y.find_all(name)]}"
    assert sum(checked(a11y, radio(a11y, name)) for name in dice) == 1
    pick(a11y, dice, "d20")

    a11y.press(a11y.find("Back", "push button"))
    search = a11y.find("Search tools...", "text")
    assert search, "the browser did not come back"
    a11y.click(search)
    session.press("ctrl+a", "BackSpace")
    a11y.open_tool("unit", "Unit Converter")
    categories = ["Length", "Weight", "Temperature"]
    for name in categories:
        assert radio(a11y, name), f"{name} is not a radio button: {[n.getRoleName() for n in a11y.find_all(name)]}"
    assert checked(a11y, radio(a11y, "Length"))
    pick(a11y, categories, "Temperature")


if __name__ == "__main__":
    main(exclusive_choices, accessibility=True)
