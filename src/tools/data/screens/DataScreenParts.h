#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QLabel;
class QMessageBox;
class QScrollArea;
class SegmentedPicker;

// Pieces that the data tools' screens share.

// A mode switch of segments at a fixed width; screen readers hear `accessibleName` for the group.
SegmentedPicker* modePicker(const QStringList& titles, int width, const QString& accessibleName, QWidget* parent);

// The header of an output while a large input is still being worked on.
QString workingText();

// Asks "Clear Input?" before a mode switch empties the editor; `clear` runs only on "Clear".
// The alert is window-modal and opened without blocking, so the new mode is already in force while
// it shows; the returned box is deleted once answered.
QMessageBox* askToClearInput(QWidget* screen, std::function<void()> clear);

// The output column's replacement when a conversion fails: an orange triangle and "Parse error"
// above the message, which scrolls, wraps and can be selected.
class DataScreenErrorPanel : public QWidget {
    Q_OBJECT
public:
    explicit DataScreenErrorPanel(QWidget* parent = nullptr);
    void setMessage(const QString& message);
    QString message() const { return m_message; }

private:
    QString m_message;
    QLabel* m_text = nullptr;
    QScrollArea* m_scroll = nullptr;
};
