/*
 * Declares a tool screen that keeps a list of world cities, starting from defaultWorldCities(),
 * together with the current time and a 12- or 24-hour choice. Each city has a row widget, and
 * there is an empty state with its own add button. The accessors expose the format, plus and
 * empty-add buttons, the rows and the add sheet. The show and hide events are overridden.
 */
#pragma once

#include "toolkit/ToolScreen.h"
#include "tools/clock/engine/ZoneTexts.h"

#include <QPointer>

class ActionButton;
class TintedButton;
class AddCitySheet;
class QTimer;
class QVBoxLayout;
class SymbolButton;
class WorldCityRow;

// The present time in a list of cities, refreshed every second while the screen is shown.
class WorldClockView : public ToolScreen {
    Q_OBJECT
public:
    explicit WorldClockView(const ToolContext& context, QWidget* parent = nullptr);

    bool use24Hour() const { return m_use24Hour; }
    ActionButton* formatButton() const { return m_format; }
    SymbolButton* plusButton() const { return m_plus; }
    TintedButton* emptyAddButton() const { return m_emptyAdd; }
    QWidget* emptyState() const { return m_emptyState; }
    // Returns a copy of the pointer list, so the caller's list does not follow later changes to
    // the rows.
    QList<WorldCityRow*> rows() const { return m_rowWidgets; }
    AddCitySheet* addSheet() const;
    bool isTicking() const;
    void tick();
    void removeCity(qsizetype position);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void toggle24Hour();
    void openAddSheet();
    void addCity(const WorldCity& entry);
    void rebuildRows();
    void refreshRows();

    // Filled at construction, before any row widget exists.
    QList<WorldCity> m_cities = defaultWorldCities();
    QDateTime m_currentTime;
    bool m_use24Hour = false;
    QTimer* m_timer = nullptr;
    ActionButton* m_format = nullptr;
    SymbolButton* m_plus = nullptr;
    QWidget* m_emptyState = nullptr;
    TintedButton* m_emptyAdd = nullptr;
    QWidget* m_list = nullptr;
    QVBoxLayout* m_rows = nullptr;
    QList<WorldCityRow*> m_rowWidgets;
    // A QPointer, so it reads null once the widget it tracks has been deleted instead of dangling.
    QPointer<QWidget> m_sheet;
};
