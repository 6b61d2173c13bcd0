#pragma once

// Small widgets and helpers shared by the text tool screens.

#include "toolkit/InlineCopyButton.h"
#include "toolkit/ToneLabel.h"

#include <QFrame>
#include <QLabel>
#include <QTextEdit>

#include <functional>

class QHBoxLayout;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class TextInputPanel;
class ToolScreen;

// The copy button of a result row: the shared inline copy button with a green checkmark, and
// optionally enabled even while its value is empty.
class RowCopyButton : public InlineCopyButton {
    Q_OBJECT
public:
    RowCopyButton(const QString& accessibleName, bool enabledWhenEmpty, QWidget* parent = nullptr);
    void setValue(const QString& value);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_enabledWhenEmpty = false;
};

// A label that shows the first line of its text on one line, cut short with "…" where it does not fit.
class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget* parent = nullptr);
    void setFullText(const QString& text);
    QString fullText() const { return m_full; }
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    QString m_full;
};

// Read-only, selectable text that wraps anywhere (slugs, addresses and passwords have no spaces)
// and is as tall as its lines, up to `maxLines` when given. Very long text is shown in part.
class WrappingTextView : public QTextEdit {
    Q_OBJECT
public:
    explicit WrappingTextView(QWidget* parent = nullptr);
    void setText(const QString& text);
    QString text() const { return m_text; }
    void setMaxLines(int lines);
    void setCentered(bool centered);
    void setTextColor(const QColor& color);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitHeight();
    QString m_text;
    int m_maxLines = 0;
};

// A rounded box (control background, thin separator outline) that draws its outline in the accent
// colour while a child has focus, when asked to.
class RoundedFieldBox : public QFrame {
    Q_OBJECT
public:
    explicit RoundedFieldBox(QWidget* parent = nullptr);
    void setHighlightsFocus(bool highlights) { m_highlightsFocus = highlights; }
    void setFillColorRole(bool windowBackground) { m_windowBackground = windowBackground; }
    void setCornerRadius(qreal radius) { m_radius = radius; }
    void trackFocusOf(QWidget* child);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_highlightsFocus = false;
    bool m_windowBackground = false;
    bool m_focused = false;
    qreal m_radius = 6;
};

// A one-pixel separator line inset by `inset` on both sides.
QWidget* insetDivider(QWidget* parent, int inset);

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
