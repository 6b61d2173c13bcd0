#pragma once

#include "theme/Style.h"
#include "toolkit/ScreenLayout.h"

#include <QMargins>
#include <QStringList>
#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class SegmentedPicker;
class TextInputPanel;
class ToneLabel;

// A rounded rectangle behind its children, filled and outlined in theme colours that are looked up at
// every paint, so it follows a theme switch at once.
class RoundedPanel : public QWidget {
    Q_OBJECT
public:
    using Shade = std::function<QColor(const Palette&)>;

    RoundedPanel(qreal radius, Shade fill, Shade outline = {}, qreal outlineWidth = 0.5, QWidget* parent = nullptr);
    void setShades(Shade fill, Shade outline);
    // A click anywhere in the box, its padding included, puts the keyboard focus into `field`.
    void focusOnClick(QWidget* field);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal m_radius;
    Shade m_fill;
    Shade m_outline;
    qreal m_outlineWidth;
};

// A one-line field in a rounded box on the text background, outlined in the separator colour; a click
// anywhere in the box focuses the field.
struct BoxedField {
    RoundedPanel* box = nullptr;
    QLineEdit* field = nullptr;
};
struct BoxedFieldLook {
    qreal radius;
    qreal outlineWidth;
    QMargins padding;
    int monospacePixelSize;
};
BoxedField boxedField(const BoxedFieldLook& look, const QString& accessibleName, QWidget* parent);

// A scrolling column whose scroll bar always shows, its content inset by `inset` on every side.
ScrollingColumn insetScrollingColumn(QWidget* parent, int spacing, int inset);

// The switch between a tool's modes, the first one chosen.
SegmentedPicker* makeModeSwitch(const QStringList& titles, int width, QWidget* parent = nullptr);

// The caption over a section of a screen ("EXPRESSION", "KNOWN HASH").
ToneLabel* sectionCaption(const QString& text, int pixelSize, TextTone tone, QWidget* parent);

// Shows `value` in `label` and gives screen readers both: "Decimal: 65".
void showLabeledValue(QLabel* label, const QString& caption, const QString& value);

// The editor's hint while it is empty, which also names it for screen readers.
void setEditorPlaceholder(TextInputPanel* panel, const QString& placeholder);
// For tools whose input is code or digests rather than prose.
void useMonospacedEditor(TextInputPanel* panel);
