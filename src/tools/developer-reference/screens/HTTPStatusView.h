#pragma once

#include "toolkit/PlainButton.h"
#include "toolkit/ToolScreen.h"
#include "tools/developer-reference/engine/HttpStatusCodes.h"

#include <QList>

#include <optional>

class QLineEdit;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class SymbolButton;
class SymbolLabel;
class ToneLabel;

// One status: code badge, name over description, and the copy / copied symbols whose opacities swap.
class HTTPStatusRow : public PlainButton {
    Q_OBJECT
public:
    HTTPStatusRow(const HTTPStatus& status, QWidget* parent = nullptr);
    int code() const { return m_code; }
    void setCopied(bool copied);
    bool showsCopied() const { return m_copied; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_code;
    bool m_copied = false;
    SymbolLabel* m_copyIcon = nullptr;
    SymbolLabel* m_checkIcon = nullptr;
};

// The offline list of HTTP status codes, grouped by class and filtered as the user types.
class HTTPStatusView : public ToolScreen {
    Q_OBJECT
public:
    explicit HTTPStatusView(const ToolContext& context, QWidget* parent = nullptr);

    QLineEdit* searchField() const { return m_search; }
    SymbolButton* clearSearchButton() const { return m_clearSearch; }
    // Asking for the rows or headers builds any still waiting for the first paint.
    QList<HTTPStatusRow*> rows() const;
    HTTPStatusRow* row(int code) const;
    // The group headers' accessible names: "4xx Client Errors: 29 codes".
    QStringList groupHeaders() const;
    bool showsNoResults() const;
    ToneLabel* noResultsLabel() const { return m_noResults; }
    std::optional<int> copiedCode() const { return m_copiedCode; }
    // The copy of the current section's header drawn over the top of the list, while the list is
    // scrolled past that section's own header.
    QWidget* pinnedHeader() const { return m_pinned; }
    QScrollArea* listScroll() const { return m_scroll; }

    void copyCode(int code);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuild();
    // Adds headers and rows from where the last call stopped: up to `budget` pixels of them, or all.
    void appendEntries(int budget, bool showNow = false);
    void appendRestInSteps();
    void finishList() const;
    void setCopiedCode(std::optional<int> code);
    void pinHeader();

    QLineEdit* m_search = nullptr;
    SymbolButton* m_clearSearch = nullptr;
    QStackedWidget* m_pages = nullptr;
    ToneLabel* m_noResults = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_list = nullptr;
    QVBoxLayout* m_listLayout = nullptr;
    QList<QWidget*> m_headers;
    QWidget* m_pinned = nullptr;  // a copy of the current section's header over the top of the list
    QList<HTTPStatusRow*> m_rows;
    std::optional<int> m_copiedCode;
    // What the list still has to show: the filtered groups and the next group and row to add.
    QList<StatusGroup> m_groups;
    qsizetype m_nextGroup = 0;
    qsizetype m_nextStatus = -1;  // -1: the group's header comes next
    bool m_restAfterPaint = false;
};
