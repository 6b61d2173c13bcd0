#pragma once

#include "toolkit/ToolScreen.h"
#include "tools/colors/engine/RandomColorModel.h"

#include <QList>

class ColorSwatch;
class ColorValueRow;
class PlainButton;
class QLabel;
class QPushButton;

// A random colour with its hex, rgb() and hsl() texts, and the last ten colours shown before it.
class RandomColorView : public ToolScreen {
    Q_OBJECT
public:
    explicit RandomColorView(const ToolContext& context, QWidget* parent = nullptr);

    ColorSwatch* swatch() const { return m_swatch; }
    ColorValueRow* hexRow() const { return m_rows[0]; }
    ColorValueRow* rgbRow() const { return m_rows[1]; }
    ColorValueRow* hslRow() const { return m_rows[2]; }
    QPushButton* generateButton() const { return m_generate; }
    bool historyVisible() const;
    // The history entries on screen, newest first.
    QList<PlainButton*> historyEntries() const;

private:
    void showCurrent();
    void showHistory();

    RandomColorModel m_model;
    ColorSwatch* m_swatch = nullptr;
    ColorValueRow* m_rows[3] = {};
    QPushButton* m_generate = nullptr;
    QWidget* m_historySection = nullptr;
    QList<PlainButton*> m_entries;
};
