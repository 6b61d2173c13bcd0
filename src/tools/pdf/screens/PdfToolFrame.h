#pragma once

#include <QLabel>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class EmptyFileState;
class FileBanner;
class PlainTextButton;

// What the four PDF tools share on screen beyond the tool kit's file pieces: taking every dropped
// file (the kit's frame takes the first), the file row with its page count, and the panels.
namespace pdfui {

// Makes the whole screen take dropped files. Every dropped file is handed to `handle` in its own
// queued call, in the order dropped, so each is dealt with as if it had arrived alone. A drop is
// always accepted.
void acceptFileDrops(QWidget* screen, std::function<void(const QString& path)> handle);

// The chosen file: its symbol and name, optionally "(N pages)", and "Change PDF".
class FileRow : public QWidget {
    Q_OBJECT
public:
    FileRow(bool showsPageCount, std::function<void()> change, QWidget* parent);
    void setFile(const QString& path, qint64 pageCount);
    QLabel* nameLabel() const { return m_name; }
    QLabel* countLabel() const { return m_count; }
    PlainTextButton* changeButton() const { return m_change; }

private:
    QLabel* m_name = nullptr;
    QLabel* m_count = nullptr;
    PlainTextButton* m_change = nullptr;
};

// The empty screen: a symbol, a prompt, the large "Select PDF" (or "Add PDFs") and the drop hint.
EmptyFileState* makeEmptyState(QWidget* parent, const QString& symbol, const QString& prompt, const QString& buttonTitle,
                               const QString& hint, std::function<void()> action);

// The banner that says a dropped file is not a PDF, for 2.5 s.
void showUnsupportedFile(FileBanner* banner);
inline constexpr int bannerLifetimeMs = 2500;

// A label for a value a screen reader must hear; its accessible name follows its text.
QLabel* makeValueLabel(int pixelSize, QFont::Weight weight, QWidget* parent);
void setValueText(QLabel* label, const QString& text);

// The open panel for PDFs; one file or several.
void choosePdfs(QWidget* screen, bool several, std::function<void(const QStringList& paths)> done);
// The save panel, opening in Downloads with the proposed name; `done` gets nothing when cancelled.
void chooseSaveTarget(QWidget* screen, const QString& proposedName, const QString& filter,
                      std::function<void(const QString& path)> done);

}  // namespace pdfui
