/*
 * Declares the hash screen and its digest rows. HashGeneratorView owns five HashRow widgets, one
 * per entry of hashRows, stored in a fixed array and indexed in that order. The public accessors
 * expose the screen's inner widgets to outside code. The private methods split the work: building
 * the two pages, reacting to edits, showing digests and refreshing the verdict and the Clear
 * button.
 */
#pragma once

#include "toolkit/ToolScreen.h"
#include "tools/developer-encoders/screens/DeveloperToolsParts.h"
#include "tools/developer-encoders/engine/Digests.h"

#include <array>

class DeferredComputation;
class InlineCopyButton;
class PlainTextButton;
class QLabel;
class QLineEdit;
class QStackedWidget;
class SegmentedPicker;
class SymbolLabel;
class TextInputPanel;
class ToneLabel;

// One digest: the algorithm's badge in its colour, the value cut short in the middle when it does not
// fit, and a copy button for the whole value.
class HashRow : public QWidget {
    Q_OBJECT
public:
    // `label` names the badge and the copy button and starts the accessible name; the row starts
    // with no value.
    HashRow(const QString& label, HashColor color, QWidget* parent = nullptr);

    // An empty value puts the row in its empty state: a dash, a grey badge and nothing to copy.
    void setValue(const QString& value);
    // The raw digest, empty rather than "-" when there is none.
    QString value() const { return m_value; }
    // Shows the possibly shortened text or the dash, while its accessible name keeps the whole
    // value.
    QLabel* valueLabel() const { return m_valueLabel; }
    InlineCopyButton* copyButton() const { return m_copy; }

private:
    QString m_label;
    QString m_value;
    QWidget* m_badge = nullptr;
    QLabel* m_valueLabel = nullptr;
    InlineCopyButton* m_copy = nullptr;
};

// The five checksums of a text (Generate), or whether a text produces a pasted hash (Verify). Both
// modes work on the same text.
class HashGeneratorView : public ToolScreen {
    Q_OBJECT
public:
    // Declared in the order of the mode switch's segments and the stacked pages.
    enum class Mode { generate, verify };

    explicit HashGeneratorView(const ToolContext& context, QWidget* parent = nullptr);

    Mode mode() const { return m_mode; }
    SegmentedPicker* modeSwitch() const { return m_modeSwitch; }
    PlainTextButton* clearButton() const { return m_clear; }
    TextInputPanel* generateEditor() const { return m_generateInput; }
    TextInputPanel* verifyEditor() const { return m_verifyInput; }
    QLineEdit* hashField() const { return m_hashField; }
    // `at` throws std::out_of_range for an index outside 0 to 4; a negative one converts to a huge
    // size and throws too.
    HashRow* row(int index) const { return m_rows.at(std::size_t(index)); }
    ToneLabel* detectionLine() const { return m_detection; }
    QWidget* verdictCard() const { return m_verdictCard; }
    ToneLabel* verdictTitle() const { return m_verdictTitle; }
    ToneLabel* verdictDetail() const { return m_verdictDetail; }

private:
    void setMode(Mode mode);
    void inputEdited(const TextInputPanel* panel);
    void showDigests(const HashTexts& texts);
    void refreshVerification();
    void refreshClear();
    QWidget* buildGeneratePage();
    QWidget* buildVerifyPage();

    Mode m_mode = Mode::generate;
    // The one text both editors show; inputEdited updates it and setMode copies it into the editor
    // coming into view.
    QString m_inputText;
    // The last digests received; while a job runs they may belong to an earlier text.
    HashTexts m_texts;
    SegmentedPicker* m_modeSwitch = nullptr;
    PlainTextButton* m_clear = nullptr;
    QStackedWidget* m_pages = nullptr;
    TextInputPanel* m_generateInput = nullptr;
    TextInputPanel* m_verifyInput = nullptr;
    QLineEdit* m_hashField = nullptr;
    // All null until buildGeneratePage fills them.
    std::array<HashRow*, 5> m_rows{};
    ToneLabel* m_detection = nullptr;
    RoundedPanel* m_verdictCard = nullptr;
    SymbolLabel* m_matchIcon = nullptr;
    SymbolLabel* m_noMatchIcon = nullptr;
    ToneLabel* m_verdictTitle = nullptr;
    ToneLabel* m_verdictDetail = nullptr;
    DeferredComputation* m_computation = nullptr;
};
