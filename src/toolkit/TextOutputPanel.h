#pragma once

#include <QWidget>

class CopyFeedback;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// The read-only result panel: a header with "Copy All", a divider and the scrolling, selectable output.
class TextOutputPanel : public QWidget {
    Q_OBJECT
public:
    explicit TextOutputPanel(const QString& header, QWidget* parent = nullptr);

    void setOutput(const QString& output);
    QString output() const { return m_output; }
    void setHeader(const QString& header);
    QPushButton* copyButton() const { return m_copy; }
    QPlainTextEdit* outputView() const { return m_view; }
    bool copied() const;
    // Whether a large result has been laid out to its end yet.
    bool isShowingEverything() const;
    static constexpr qsizetype sliceLength = 64 * 1024;

protected:
    void changeEvent(QEvent* event) override;

private:
    void refresh();
    static qsizetype sliceEnd(const QString& text, qsizetype from);
    void appendSlice(quint64 generation, qsizetype from);

    QString m_output;
    quint64 m_generation = 0;
    QLabel* m_header = nullptr;
    QPushButton* m_copy = nullptr;
    QPlainTextEdit* m_view = nullptr;
    CopyFeedback* m_feedback = nullptr;
};
