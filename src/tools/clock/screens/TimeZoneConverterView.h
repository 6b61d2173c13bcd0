/*
 * Declares a screen that shows one instant, `m_sourceDate`, as wall-clock time in each zone id
 * listed in `m_targets`. The screen is built from a date picker, a source-zone menu, a "now"
 * button, an add button with its sheet, a copy-all button and an empty label. The public accessors
 * hand out these child widgets and the converted rows. `addTarget` and `removeTarget` change the
 * target list by zone id and by row position.
 */
#pragma once

#include "toolkit/ToolScreen.h"
#include "tools/clock/engine/ZoneTexts.h"

#include <QPointer>

class AddTargetZoneSheet;
class CopyFeedback;
class PlainTextButton;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QVBoxLayout;

// Shows one chosen instant as wall-clock time in several zones.
class TimeZoneConverterView : public ToolScreen {
    Q_OBJECT
public:
    explicit TimeZoneConverterView(const ToolContext& context, QWidget* parent = nullptr);
    ~TimeZoneConverterView() override;

    // Returns the stored instant by value, not the picker's current contents.
    QDateTime sourceDate() const { return m_sourceDate; }
    const QList<QByteArray>& targets() const { return m_targets; }
    QDateTimeEdit* datePicker() const { return m_picker; }
    QComboBox* sourceZoneMenu() const { return m_sourceMenu; }
    PlainTextButton* nowButton() const { return m_now; }
    PlainTextButton* addButton() const { return m_add; }
    PlainTextButton* copyAllButton() const { return m_copyAll; }
    QLabel* emptyLabel() const { return m_empty; }
    // The converted rows, top to bottom; each is named "<label>: <time>, <date>, <offset>".
    QList<QWidget*> rows() const;
    // The remove button of the row at `position`.
    QWidget* removeButton(qsizetype position) const;
    AddTargetZoneSheet* addSheet() const;
    // Takes a zone id of the same kind as the entries in `m_targets`.
    void addTarget(const QByteArray& id);
    // `position` counts rows top to bottom, as `rows()` and `removeButton` do.
    void removeTarget(qsizetype position);

private:
    QByteArray systemZone() const;
    QByteArray sourceZone() const;
    void showSourceInPicker();
    void rebuildRows();
    void openAddSheet();
    void refreshCopyButton();

    QDateTime m_sourceDate;
    // A new screen starts with these three target zones, in this order.
    QList<QByteArray> m_targets{"Asia/Tokyo", "Europe/London", "Australia/Sydney"};
    PlainTextButton* m_now = nullptr;
    QDateTimeEdit* m_picker = nullptr;
    QComboBox* m_sourceMenu = nullptr;
    PlainTextButton* m_add = nullptr;
    QLabel* m_empty = nullptr;
    QWidget* m_card = nullptr;
    QVBoxLayout* m_rows = nullptr;
    QWidget* m_copyRow = nullptr;
    PlainTextButton* m_copyAll = nullptr;
    CopyFeedback* m_feedback = nullptr;
    // Being a `QPointer`, it turns null once the open sheet is destroyed.
    QPointer<QWidget> m_sheet;
    bool m_showingSource = false;
};
