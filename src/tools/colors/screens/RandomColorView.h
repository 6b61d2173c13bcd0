#pragma once

#include "toolkit/ToolScreen.h"
#include "tools/colors/engine/RandomColorModel.h"

#include <QList>

class ColorSwatch;
class ColorTextRows;
class PlainButton;
class QLabel;
class QPushButton;

// A random colour with its hex, rgb() and hsl() texts, and the last ten colours shown before it.
class RandomColorView : public ToolScreen {
    Q_OBJECT
public:
    explicit RandomColorView(const ToolContext& context, QWidget* parent = nullptr);

    ColorSwatch* swatch() const { return m_swatch; }
    ColorTextRows* textRows() const { return m_rows; }
    QPushButton* generateButton() const { return m_generate; }
    bool historyVisible() const;
    // The history entries on screen, newest first.
    QList<PlainButton*> historyEntries() const;

private:
    void showCurrent();
    void showHistory();

    RandomColorModel m_model;
    ColorSwatch* m_swatch = nullptr;
    ColorTextRows* m_rows = nullptr;
    QPushButton* m_generate = nullptr;
    QWidget* m_historySection = nullptr;
    QList<PlainButton*> m_entries;
};
