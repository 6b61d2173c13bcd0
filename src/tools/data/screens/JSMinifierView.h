#pragma once

#include "toolkit/LineToolScreen.h"
#include "toolkit/ToolContext.h"

class ToneLabel;

// Minifies pasted JavaScript on every edit and shows what it saved, in bytes and per cent.
class JSMinifierView : public LineToolScreen {
    Q_OBJECT
public:
    explicit JSMinifierView(const ToolContext& context, QWidget* parent = nullptr);

    // The statistics row, shown while the editor holds text.
    QWidget* statisticsRow() const { return m_statistics; }
    ToneLabel* originalLabel() const { return m_original; }
    // The minified size and the saving, shown only while there is a saving.
    QWidget* savingItems() const { return m_savingItems; }
    ToneLabel* minifiedLabel() const { return m_minified; }
    ToneLabel* smallerLabel() const { return m_smaller; }

protected:
    Job job() const override;

private:
    void refreshStatistics();

    QWidget* m_statistics = nullptr;
    ToneLabel* m_original = nullptr;
    QWidget* m_savingItems = nullptr;
    ToneLabel* m_minified = nullptr;
    ToneLabel* m_smaller = nullptr;
};
