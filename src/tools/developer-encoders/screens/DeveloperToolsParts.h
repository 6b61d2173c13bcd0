#pragma once

#include "theme/Style.h"

#include <QWidget>

#include <functional>

class QLabel;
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

// The caption over a section of a screen ("EXPRESSION", "KNOWN HASH").
ToneLabel* sectionCaption(const QString& text, int pixelSize, TextTone tone, QWidget* parent);

// Shows `value` in `label` and gives screen readers both: "Decimal: 65".
void showLabeledValue(QLabel* label, const QString& caption, const QString& value);

// The editor's hint while it is empty, which also names it for screen readers.
void setEditorPlaceholder(TextInputPanel* panel, const QString& placeholder);
// For tools whose input is code or digests rather than prose.
void useMonospacedEditor(TextInputPanel* panel);
