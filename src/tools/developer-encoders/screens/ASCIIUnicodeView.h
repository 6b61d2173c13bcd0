#pragma once

#include "toolkit/ToolScreen.h"
#include "tools/developer-encoders/screens/DeveloperToolsParts.h"
#include "tools/developer-encoders/engine/CharInfo.h"

#include <QAbstractButton>

#include <array>

class InlineCopyButton;
class QLabel;
class QLineEdit;
class SegmentedPicker;
class SymbolLabel;
class ToneLabel;

// The character inspector: nine facts about a typed character or the character of a typed code, and
// the printable ASCII table, whose cells show their character's facts when clicked.
class ASCIIUnicodeView : public ToolScreen {
    Q_OBJECT
public:
    using Mode = CharInspectorMode;

    // One fact: its name, its value (selectable) and a copy button.
    class InfoRow : public QWidget {
    public:
        InfoRow(const QString& label, QWidget* parent);
        void setValue(const QString& value);
        QLabel* valueLabel() const { return m_value; }
        InlineCopyButton* copyButton() const { return m_copy; }

    private:
        QString m_label;
        QLabel* m_value = nullptr;
        InlineCopyButton* m_copy = nullptr;
    };

    explicit ASCIIUnicodeView(const ToolContext& context, QWidget* parent = nullptr);

    Mode mode() const { return m_mode; }
    SegmentedPicker* modeSwitch() const { return m_modeSwitch; }
    QLineEdit* inputField() const { return m_field; }
    // Shown while the input denotes no character.
    QWidget* emptyState() const { return m_emptyBox; }
    ToneLabel* emptyMessage() const { return m_emptyMessage; }
    QWidget* infoCard() const { return m_card; }
    InfoRow* infoRow(int index) const { return m_rows.at(std::size_t(index)); }
    // The cell of a printable ASCII code, 32 to 126.
    QAbstractButton* tableCell(int code) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void setMode(Mode mode);
    void refresh();

    Mode m_mode = Mode::charToInfo;
    bool m_focusedOnce = false;
    SegmentedPicker* m_modeSwitch = nullptr;
    QLineEdit* m_field = nullptr;
    RoundedPanel* m_emptyBox = nullptr;
    ToneLabel* m_emptyMessage = nullptr;
    RoundedPanel* m_card = nullptr;
    QLabel* m_bigCharacter = nullptr;
    std::array<InfoRow*, 9> m_rows{};
    QWidget* m_table = nullptr;
};
