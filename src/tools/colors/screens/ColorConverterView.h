#pragma once

#include "toolkit/ToolScreen.h"
#include "tools/colors/engine/ColorConverterModel.h"

#include <array>

class ColorSwatch;
class InlineCopyButton;
class QLineEdit;

// One colour as hex, as R, G, B and as H, S, L, each editable; the form being edited converts into
// the other two on every change, whichever way it came.
class ColorConverterView : public ToolScreen {
    Q_OBJECT
public:
    using FieldID = ColorConverterModel::FieldID;

    explicit ColorConverterView(const ToolContext& context, QWidget* parent = nullptr);

    QLineEdit* field(FieldID id) const { return m_fields[std::size_t(id)]; }
    ColorSwatch* preview() const { return m_preview; }
    InlineCopyButton* hexCopyButton() const { return m_hexCopy; }
    InlineCopyButton* rgbCopyButton() const { return m_rgbCopy; }
    InlineCopyButton* hslCopyButton() const { return m_hslCopy; }

private:
    QWidget* makeTripleRow(const QString& caption, std::array<FieldID, 3> ids, InlineCopyButton*& copy);
    void refresh();

    ColorConverterModel m_model;
    std::array<QLineEdit*, ColorConverterModel::fieldCount> m_fields{};
    ColorSwatch* m_preview = nullptr;
    InlineCopyButton* m_hexCopy = nullptr;
    InlineCopyButton* m_rgbCopy = nullptr;
    InlineCopyButton* m_hslCopy = nullptr;
};
