/*
 * Declares a tool screen that works in one of two directions. It either reduces a width and a
 * height to a ratio, or it takes a ratio and one known side and finds the other side. The public
 * accessors hand out the pickers, fields, pills, result labels, hints and copy buttons, so outside
 * code can drive the screen and read what it shows. The private setMode and refresh hold the
 * switching and updating between them.
 */
#pragma once

#include "toolkit/ToolScreen.h"
#include "tools/developer-reference/engine/AspectRatio.h"

#include <QList>

class InlineCopyButton;
class PillButton;
class QLabel;
class QLineEdit;
class QStackedWidget;
class ReferenceCard;
class SegmentedPicker;
class ToneLabel;

// Reduces a width and height to a ratio, or finds the missing side of a ratio.
class AspectRatioView : public ToolScreen {
    Q_OBJECT
public:
    // The two directions the screen can work in, chosen with the mode picker.
    enum class Mode { dimensionsToRatio, ratioToDimension };

    explicit AspectRatioView(const ToolContext& context, QWidget* parent = nullptr);

    Mode mode() const { return m_mode; }
    SegmentedPicker* modePicker() const { return m_modePicker; }
    SegmentedPicker* knownPicker() const { return m_knownPicker; }
    QLineEdit* widthField() const { return m_width; }
    QLineEdit* heightField() const { return m_height; }
    QLineEdit* ratioWField() const { return m_ratioW; }
    QLineEdit* ratioHField() const { return m_ratioH; }
    QLineEdit* knownField() const { return m_known; }
    QList<PillButton*> pills() const { return m_pills; }
    // The result boxes and hints as shown: hidden widgets mean "not shown".
    QWidget* ratioResult() const;
    QLabel* ratioLabel() const { return m_ratio; }
    QLabel* decimalLabel() const { return m_decimal; }
    ToneLabel* ratioHint() const { return m_ratioHint; }
    QWidget* dimensionResult() const;
    QLabel* dimensionCaption() const { return m_dimensionCaption; }
    QLabel* dimensionLabel() const { return m_dimension; }
    ToneLabel* dimensionHint() const { return m_dimensionHint; }
    InlineCopyButton* ratioCopyButton() const { return m_ratioCopy; }
    InlineCopyButton* dimensionCopyButton() const { return m_dimensionCopy; }

    // Takes a ratio as a pair of strings, the way a common-ratio pill offers it.
    void applyCommonRatio(const std::pair<QString, QString>& ratio);

private:
    void setMode(Mode mode);
    void refresh();

    // The screen starts in the width-and-height-to-ratio direction.
    Mode m_mode = Mode::dimensionsToRatio;
    // Which side the known field holds when finding a dimension. It starts as width.
    aspect::KnownDimension m_knownDimension = aspect::KnownDimension::width;
    SegmentedPicker* m_modePicker = nullptr;
    SegmentedPicker* m_knownPicker = nullptr;
    // Holds the input cards that the two modes switch between.
    QStackedWidget* m_cards = nullptr;
    QLineEdit* m_width = nullptr;
    QLineEdit* m_height = nullptr;
    QLineEdit* m_ratioW = nullptr;
    QLineEdit* m_ratioH = nullptr;
    QLineEdit* m_known = nullptr;
    ReferenceCard* m_ratioBox = nullptr;
    QLabel* m_ratio = nullptr;
    QLabel* m_decimal = nullptr;
    InlineCopyButton* m_ratioCopy = nullptr;
    ToneLabel* m_ratioHint = nullptr;
    ReferenceCard* m_dimensionBox = nullptr;
    QLabel* m_dimensionCaption = nullptr;
    QLabel* m_dimension = nullptr;
    InlineCopyButton* m_dimensionCopy = nullptr;
    ToneLabel* m_dimensionHint = nullptr;
    // The common-ratio pills, in the order they were created.
    QList<PillButton*> m_pills;
};
