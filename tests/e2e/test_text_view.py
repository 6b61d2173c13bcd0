"""A screen reader reads a text screen's editor over AT-SPI: Word Counter opens from the grid, typed text comes
back exactly, with the caret and the selection where the keys put them, and the figures beside it read out with
their captions as they change."""
from harness import Accessible, main, wait_for

PLACEHOLDER = "Paste or type your text here…"


def read_text(editor):
    text = editor.queryText()
    return text.getText(0, -1)


def figures(a11y):
    return [n.name for n in a11y.find_all(role="label") if ": " in n.name]


def text_view(session):
    session.write_defaults({"hasCompletedOnboarding": True, "launchAtLogin": True,
                            "favoriteNames": ["Word Counter", "Case Converter"]})
    session.start()
    a11y = Accessible(session)
    assert wait_for(lambda: session.windows("Farrowby")), "no main window"
    # Find the tool by typing its name into the search field, then open its card.
    a11y.open_tool("word count", "Word Counter")
    editor = a11y.find(PLACEHOLDER, "text")
    assert editor, "Word Counter's editor is not exposed as a text"
    assert editor.getState().contains(a11y.pyatspi.STATE_EDITABLE), "the editor is not editable"
    assert editor.getState().contains(a11y.pyatspi.STATE_MULTI_LINE), "the editor is not multi-line"
    assert read_text(editor) == "", repr(read_text(editor))

    a11y.click(editor)
    session.run("xdotool", "type", "--delay", "20", "Hello wide world")
    session.press("Return")
    session.run("xdotool", "type", "--delay", "20", "again")
    expected = "Hello wide world\nagain"
    assert wait_for(lambda: read_text(editor) == expected), repr(read_text(editor))
    text = editor.queryText()
    assert text.characterCount == len(expected), text.characterCount
    assert wait_for(lambda: editor.queryText().caretOffset == len(expected)), editor.queryText().caretOffset
    for figure in ("Words: 4", "Lines: 2", "Reading Time: < 1 min"):
        assert a11y.find(figure, "label"), f"no figure reads {figure!r}: {figures(a11y)}"

    # The caret follows the keys; a selection reads back as the text it covers.
    session.press("Left", "Left")
    assert wait_for(lambda: editor.queryText().caretOffset == len(expected) - 2), editor.queryText().caretOffset
    session.press("shift+Home")
    def selection():
        t = editor.queryText()
        if t.getNSelections() != 1:
            return None
        start, end = t.getSelection(0)
        return t.getText(start, end)
    assert wait_for(lambda: selection() == "aga"), selection()
    line, start, end = editor.queryText().getTextAtOffset(3, a11y.pyatspi.TEXT_BOUNDARY_LINE_START)
    assert line.rstrip("\n") == "Hello wide world", repr(line)

    # Typing over the selection replaces it.
    session.run("xdotool", "type", "--delay", "20", "once more")
    expected = "Hello wide world\nonce morein"
    assert wait_for(lambda: read_text(editor) == expected), repr(read_text(editor))
    assert a11y.find("Words: 5", "label"), f"the word count did not follow the edit: {figures(a11y)}"
    assert wait_for(lambda: editor.queryText().caretOffset == len(expected) - 2), editor.queryText().caretOffset


if __name__ == "__main__":
    main(text_view, accessibility=True)
