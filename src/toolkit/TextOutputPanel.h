#pragma once

#include <QWidget>

class CopyFeedback;
class QLabel;
class QPushButton;
class TextBuffer;
class TextView;

// The read-only result panel: a header with "Copy All", a divider and the scrolling, selectable output.
// A result of megabytes shows at once: the view lays out only what is in sight.
class TextOutputPanel : public QWidget {
    Q_OBJECT
public:
    explicit TextOutputPanel(const QString& header, QWidget* parent = nullptr);

    void setOutput(const QString& output);
    // The same with the output already cut into blocks (TextBuffer), which for megabytes is best done
    // off the UI thread; the panel's text is the buffer's.
    void setOutput(const TextBuffer& output);
    QString output() const { return m_output; }
    void setHeader(const QString& header);
    QPushButton* copyButton() const { return m_copy; }
    TextView* outputView() const { return m_view; }
    bool copied() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void refresh();

    QString m_output;
    QLabel* m_header = nullptr;
    QPushButton* m_copy = nullptr;
    TextView* m_view = nullptr;
    CopyFeedback* m_feedback = nullptr;
};
