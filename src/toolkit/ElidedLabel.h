#pragma once

#include "toolkit/EmojiText.h"

// A label that shows the first line of its text on one line, cut short with "…" where it does not fit.
class ElidedLabel : public EmojiLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget* parent = nullptr);
    void setFullText(const QString& text);
    QString fullText() const { return m_full; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void refresh();
    QString m_full;
    QString m_line;  // the part that can show: the first line, at most a few hundred characters
    int m_lineWidth = -1;
};
