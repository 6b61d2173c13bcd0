#pragma once

#include "app/SettingsStore.h"

#include <QWidget>

#include <optional>

// What one key press means to a recorder that is recording.
struct RecorderKeyResult {
    enum class Action {
        cancel,  // Escape: stop, report nothing
        clear,   // Delete or Forward Delete alone: report "no shortcut"
        ignore,  // keep recording
        record,  // report `shortcut`
    };
    Action action = Action::ignore;
    StoredShortcut shortcut;
};

// The decision, without the widget. `nativeScanCode` is the XKB key code of the press (0 when the
// event has none, as for synthesised events; the key's US-layout position is used then). Super
// records as Command, Alt as Option, Ctrl as Control.
RecorderKeyResult interpretRecorderKey(int qtKey, Qt::KeyboardModifiers modifiers, quint32 nativeScanCode,
                                       const QString& text);

// Shows one keyboard shortcut and, after a click (or Space/Return while focused), records the next
// combination that has a modifier. It never changes its own shortcut: it reports a recorded value
// through shortcutChanged, and shows what its owner gives it back.
class KeyRecorderField : public QWidget {
    Q_OBJECT
public:
    explicit KeyRecorderField(QWidget* parent = nullptr);
    ~KeyRecorderField() override;

    const std::optional<StoredShortcut>& currentShortcut() const { return m_currentShortcut; }
    void setCurrentShortcut(const std::optional<StoredShortcut>& shortcut);

    bool isRecording() const { return m_isRecording; }
    // The text drawn in the field now.
    QString displayedText() const;

    QSize sizeHint() const override { return {130, 28}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

public slots:
    // What a click does: take the focus and start recording (nothing while already recording).
    void press();

signals:
    // A recorded shortcut, or none when the user cleared it.
    void shortcutChanged(const std::optional<StoredShortcut>& shortcut);
    // Recording started or ended (also when the field goes away or is hidden while recording).
    void recordingChanged(bool recording);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void endRecording();
    void updateAccessibleName();

    std::optional<StoredShortcut> m_currentShortcut;
    bool m_isRecording = false;
};
