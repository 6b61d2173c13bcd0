#pragma once

#include "toolkit/TextView.h"

#include <QWidget>

class CopyFeedback;
class InlineCopyButton;
class QLabel;
class QPushButton;

// The read-only result panel: a header with "Copy All", a divider and the scrolling, selectable output.
// A result of megabytes shows at once: the view lays out only what is in sight.
class TextOutputPanel : public QWidget {
    Q_OBJECT
public:
    explicit TextOutputPanel(const QString& header, QWidget* parent = nullptr);

    void setOutput(const QString& output);
    // The same with the output made ready for the view (TextView::prepare), which for megabytes is best
    // done off the UI thread; the panel's text is the buffer's.
    void setOutput(const TextView::Prepared& output);
    QString output() const { return m_output; }
    void setHeader(const QString& header);
    QPushButton* copyButton() const { return m_copy; }
    // The small copy icon that stands in for "Copy All" on screens that ask for it (setCompactCopy);
    // it shows only while there is output.
    InlineCopyButton* iconCopyButton() const { return m_iconCopy; }
    void setCompactCopy(bool compact);
    // A line centred in the panel in place of the empty output, instead of the placeholder at its top.
    void setEmptyText(const QString& text);
    QLabel* emptyLabel() const { return m_empty; }
    QLabel* headerLabel() const { return m_header; }
    // The row above the divider that holds the header and the copy button.
    QWidget* headerBar() const { return m_headerBar; }
    // The output on the text background at half strength, set apart from the editor beside it.
    void setFadedBackground(bool faded);
    TextView* outputView() const { return m_view; }
    bool copied() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void refresh();

    QString m_output;
    QWidget* m_headerBar = nullptr;
    QLabel* m_header = nullptr;
    QPushButton* m_copy = nullptr;
    QString m_copyIcon;  // the symbol and colour the copy button's icon was made of
    InlineCopyButton* m_iconCopy = nullptr;
    QLabel* m_empty = nullptr;
    bool m_compactCopy = false;
    bool m_fadedBackground = false;
    TextView* m_view = nullptr;
    CopyFeedback* m_feedback = nullptr;
};
