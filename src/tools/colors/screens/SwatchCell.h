#pragma once

#include "tools/colors/engine/ColorValues.h"

#include <QWidget>

class ColorSwatch;
class InlineCopyButton;
class QLabel;

// A swatch with its hex text under it and, as a rule, a copy button for that text: the cells of the
// opposite, harmony and palette tools.
class SwatchCell : public QWidget {
    Q_OBJECT
public:
    struct Options {
        int swatchHeight = 50;
        QString caption;  // a line above the hex text ("Opposite")
        QString note;     // a line below it, the copy button beside it ("±15° (165°)")
        QString accessibleCaption;  // what readers hear before the hex text when there is no caption or note
        bool copyable = true;

        // "Opposite" over the hex text; `copyable` false for a cell that only shows.
        static Options captioned(int swatchHeight, const QString& caption, bool copyable = true);
        // The hex text, then "±15° (165°)" beside the copy button.
        static Options noted(int swatchHeight, const QString& note);
        // Only the hex text and the copy button; readers hear `accessibleCaption` first.
        static Options plain(int swatchHeight, const QString& accessibleCaption);
    };

    explicit SwatchCell(const Options& options, QWidget* parent = nullptr);

    // Shows `text` filled with `fill`; the copy button copies `text` exactly as shown.
    void setHex(const QString& text, Rgb fill);
    QString hex() const { return m_text; }
    ColorSwatch* swatch() const { return m_swatch; }
    InlineCopyButton* copyButton() const { return m_copy; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitText();

    QString m_text;
    ColorSwatch* m_swatch = nullptr;
    QLabel* m_hex = nullptr;
    InlineCopyButton* m_copy = nullptr;
    bool m_note = false;
};
