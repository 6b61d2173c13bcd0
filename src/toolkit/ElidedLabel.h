#pragma once

#include "toolkit/EmojiText.h"

#include <QStringList>

// The lines `text` shows in `width` pixels: at most `maxLines` wrapped lines, the last one ending in
// "…" when the text goes on.
QStringList elidedLines(const QString& text, const QFont& font, int width, int maxLines);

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
