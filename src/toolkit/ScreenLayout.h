#pragma once

#include <QString>

class QHBoxLayout;
class QScrollArea;
class QVBoxLayout;
class QWidget;
class TextInputPanel;
class ToolScreen;

// The editor on the left of a screen's body, with a divider after it; the caller adds what goes
// on the right to `row`.
struct EditorPane {
    QHBoxLayout* row = nullptr;
    TextInputPanel* input = nullptr;
};
EditorPane addEditorPane(ToolScreen* screen, const QString& placeholder);

// A vertically scrolling column without frame or background of its own.
struct ScrollingColumn {
    QScrollArea* area = nullptr;
    QWidget* content = nullptr;
    QVBoxLayout* layout = nullptr;
};
ScrollingColumn makeScrollingColumn(QWidget* parent, int spacing);

// Gives the editor keyboard focus the first time the screen is shown.
void focusWhenFirstShown(QWidget* screen, TextInputPanel* input);
// The same for a single-line field or any other focusable widget.
void focusWhenFirstShown(QWidget* screen, QWidget* field);
