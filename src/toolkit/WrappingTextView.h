#pragma once

#include <QTextEdit>

// Read-only, selectable text that wraps anywhere (slugs, addresses and passwords have no spaces)
// and is as tall as its lines, up to `maxLines` when given. Very long text is shown in part.
class WrappingTextView : public QTextEdit {
    Q_OBJECT
public:
    explicit WrappingTextView(QWidget* parent = nullptr);
    void setText(const QString& text);
    QString text() const { return m_text; }
    void setMaxLines(int lines);
    void setCentered(bool centered);
    void setTextColor(const QColor& color);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitHeight();
    QString m_text;
    int m_maxLines = 0;
};
