#pragma once

#include <QLabel>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class PlainTextButton;
class QGraphicsOpacityEffect;
class QMessageBox;
class QPushButton;
class QVariantAnimation;

// What the four PDF tools share on screen: taking dropped files, the unsupported-file banner, the
// file row, the empty drop zone, the open and save panels and the "Save Failed" alert.
namespace pdfui {

// Makes the whole screen take dropped files. Every dropped file is handed to `handle` in its own
// queued call, in the order dropped, so each is dealt with as if it had arrived alone. A drop is
// always accepted.
void acceptFileDrops(QWidget* screen, std::function<void(const QString& path)> handle);

// The red capsule near the top of the screen saying a dropped file is not a PDF. Each showing hides
// itself 2.5 s later; a newer showing does not put an older hide off.
class UnsupportedFileBanner : public QWidget {
    Q_OBJECT
public:
    explicit UnsupportedFileBanner(QWidget* screen);
    void showBriefly();
    bool isShowing() const { return m_showing; }
    static constexpr int lifetimeMs = 2500;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setShowing(bool showing);
    void place(qreal progress);

    bool m_showing = false;
    qreal m_progress = 0;
    QGraphicsOpacityEffect* m_opacity = nullptr;
    QVariantAnimation* m_animation = nullptr;
};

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

// The empty screen: a symbol, a prompt, the button that opens the panel and the drop hint.
struct DropZone {
    QWidget* widget = nullptr;
    QPushButton* button = nullptr;
};
DropZone makeDropZone(QWidget* parent, const QString& symbol, const QString& prompt, const QString& buttonTitle,
                      const QString& hint, std::function<void()> action);

// Filled with the accent colour (the main action) or outlined.
QPushButton* makeProminentButton(const QString& title, const QString& symbol, int height, QWidget* parent);
QPushButton* makeBorderedButton(const QString& title, const QString& symbol, int height, QWidget* parent);

// A label for a value a screen reader must hear; its accessible name follows its text.
QLabel* makeValueLabel(int pixelSize, QFont::Weight weight, QWidget* parent);
void setValueText(QLabel* label, const QString& text);

// The open panel for PDFs; one file or several.
void choosePdfs(QWidget* screen, bool several, std::function<void(const QStringList& paths)> done);
// The save panel, opening in Downloads with the proposed name; `done` gets nothing when cancelled.
void chooseSaveTarget(QWidget* screen, const QString& proposedName, const QString& filter,
                      std::function<void(const QString& path)> done);
// The "Save Failed" alert with its "OK" button, window-modal and never blocking.
QMessageBox* showSaveFailed(QWidget* screen, const QString& message);

}  // namespace pdfui
