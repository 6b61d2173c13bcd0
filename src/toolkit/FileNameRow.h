#pragma once

#include <QWidget>

class ElidedLabel;
class PlainTextButton;

// The row above a file tool's work: a symbol, the open file's name on one line (cut short with "…"
// where it does not fit) and, at the far end, the button that picks another file.
class FileNameRow : public QWidget {
    Q_OBJECT
public:
    FileNameRow(const QString& symbol, const QString& changeTitle, QWidget* parent = nullptr);

    void setFileName(const QString& name);
    QString fileName() const;
    PlainTextButton* changeButton() const { return m_change; }
    ElidedLabel* nameLabel() const { return m_name; }

signals:
    void changeClicked();

private:
    ElidedLabel* m_name = nullptr;
    PlainTextButton* m_change = nullptr;
};
