/*
 * Declares the placeholder-text screen. Public accessors expose its mode, count, output and
 * widgets, setMode and generate drive it, and setRandomSource swaps the source of its draws.
 */
#pragma once

#include "toolkit/PlainTextButton.h"
#include "toolkit/ToolContext.h"
#include "toolkit/ToolScreen.h"
#include "tools/text/engine/LoremIpsum.h"

class QAbstractButton;
class QLabel;
class QPushButton;
class SegmentedPicker;
class TextOutputPanel;

// Placeholder text on demand: a number of words in sentences, or a number of fixed paragraphs.
class LoremIpsumView : public ToolScreen {
    Q_OBJECT
public:
    using Mode = LoremIpsum::Mode;

    explicit LoremIpsumView(const ToolContext& context, QWidget* parent = nullptr);

    // Tests play back fixed draws; the screen otherwise uses the system generator.
    void setRandomSource(LoremIpsum::RandomSource random) { m_random = std::move(random); }

    Mode mode() const { return m_mode; }
    void setMode(Mode mode);
    qint64 count() const { return m_count; }
    QString output() const { return m_output; }
    void generate();

    TextOutputPanel* outputPanel() const { return m_outputPanel; }
    PlainTextButton* clearButton() const { return m_clear; }
    QPushButton* generateButton() const { return m_generate; }
    // Returns the picker segment for the mode: words maps to segment 0 and paragraphs to 1.
    QAbstractButton* modeButton(Mode mode) const;
    QPushButton* minusButton() const { return m_minus; }
    QPushButton* plusButton() const { return m_plus; }
    QLabel* countLabel() const { return m_countLabel; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // setCount and setOutput store the value and then call refresh. They are private, so counts
    // come only from the step and switch rules and output only from generate or Clear.
    void setCount(qint64 count);
    void setOutput(const QString& output);
    void refresh();
    void refreshColors();

    Mode m_mode = Mode::words;
    qint64 m_count = LoremIpsum::defaultCount;
    QString m_output;
    LoremIpsum::RandomSource m_random;  // none: the screen's services' source

    PlainTextButton* m_clear = nullptr;
    SegmentedPicker* m_modePicker = nullptr;
    QPushButton* m_minus = nullptr;
    QPushButton* m_plus = nullptr;
    QLabel* m_countLabel = nullptr;
    QPushButton* m_generate = nullptr;
    // Captions of the settings groups, recoloured together in refreshColors.
    QList<QLabel*> m_captions;
    TextOutputPanel* m_outputPanel = nullptr;
};
