#pragma once

#include "toolkit/PlainButton.h"
#include "toolkit/ToolScreen.h"
#include "tools/developer-reference/engine/ChmodMode.h"

#include <QList>

class QCheckBox;
class QLabel;
class QLineEdit;
class ToneLabel;

// A class's label and digit with its read, write and execute boxes.
class PermissionRow : public QWidget {
    Q_OBJECT
public:
    PermissionRow(const QString& label, QWidget* parent = nullptr);
    QCheckBox* read() const { return m_boxes[0]; }
    QCheckBox* write() const { return m_boxes[1]; }
    QCheckBox* exec() const { return m_boxes[2]; }
    void setDigit(int digit);

private:
    QLabel* m_digit = nullptr;
    QCheckBox* m_boxes[3] = {};
};

// A special bit: its name and what it does, with its box at the end.
class SpecialBitRow : public QWidget {
    Q_OBJECT
public:
    SpecialBitRow(const QString& label, const QString& detail, QWidget* parent = nullptr);
    QCheckBox* box() const { return m_box; }

private:
    QCheckBox* m_box = nullptr;
};

// "Owner" and its permissions in words.
class DescriptionRow : public QWidget {
    Q_OBJECT
public:
    DescriptionRow(const QString& label, QWidget* parent = nullptr);
    void setValue(const QString& value);
    QLabel* valueLabel() const { return m_value; }

private:
    QString m_label;
    QLabel* m_value = nullptr;
};

// One of the common modes: octal, symbolic and what it is for.
class PresetButton : public PlainButton {
    Q_OBJECT
public:
    PresetButton(const ChmodPreset& preset, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ChmodPreset m_preset;
};

// Unix permission modes in three forms kept in step: octal text, symbolic text and twelve boxes.
class ChmodCalculatorView : public ToolScreen {
    Q_OBJECT
public:
    explicit ChmodCalculatorView(const ToolContext& context, QWidget* parent = nullptr);

    const ChmodMode& mode() const { return m_mode; }
    QLineEdit* octalField() const { return m_octalInput; }
    QLineEdit* symbolicField() const { return m_symbolicInput; }
    QLabel* octalDisplay() const { return m_octalDisplay; }
    QLabel* symbolicDisplay() const { return m_symbolicDisplay; }
    QLabel* specialHeaderDigit() const { return m_specialDigit; }
    QList<QCheckBox*> checkBoxes() const { return m_boxes; }
    // "Owner Read", "Set UID", …
    QCheckBox* checkBox(const QString& name) const;
    QList<DescriptionRow*> summaryRows() const { return m_summary; }
    QList<PresetButton*> presets() const { return m_presets; }

    void applyPreset(const ChmodPreset& preset);

private:
    // Takes a mode from a parse or a preset: the boxes follow and, when anything changed, the octal text
    // is rewritten to the new mode.
    void setMode(const ChmodMode& mode);
    void modeChangedByBox();
    void refreshDisplay();

    ChmodMode m_mode;
    QLineEdit* m_octalInput = nullptr;
    QLineEdit* m_symbolicInput = nullptr;
    QLabel* m_octalDisplay = nullptr;
    QLabel* m_symbolicDisplay = nullptr;
    QLabel* m_specialDigit = nullptr;
    QList<PermissionRow*> m_rows;
    QList<QCheckBox*> m_boxes;  // owner r w x, group r w x, others r w x, setuid, setgid, sticky
    QList<DescriptionRow*> m_summary;
    QList<QWidget*> m_specialSummary;  // the divider and row shown only with special bits
    QList<PresetButton*> m_presets;
};
