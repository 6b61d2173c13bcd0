#pragma once

#include "common/WorkPool.h"
#include "platform/FilePanels.h"
#include "platform/Pasteboard.h"
#include "support/ScreenTesting.h"
#include "toolkit/ActionButton.h"
#include "toolkit/EmptyFileState.h"
#include "toolkit/FileBanner.h"
#include "toolkit/FileDropFrame.h"
#include "toolkit/ToolServices.h"
#include "tools/images/screens/ImageToolScreen.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QUrl>

#include <condition_variable>
#include <memory>
#include <mutex>

// Open and save dialogs that answer at once with what the test set, and remember what they were asked.
class FakeFilePanels final : public FilePanels {
public:
    void chooseFilesToOpen(QWidget*, const OpenRequest& request, std::function<void(const QStringList&)> done) override
    {
        lastOpen = request;
        ++opens;
        done(openAnswer.isEmpty() ? QStringList() : QStringList{openAnswer});
    }
    void chooseSaveFile(QWidget*, const SaveRequest& request, std::function<void(const QString&)> done) override
    {
        lastSave = request;
        ++saves;
        done(saveAnswer);
    }

    QString openAnswer;  // empty: the user cancels
    QString saveAnswer;  // empty: the user cancels
    OpenRequest lastOpen;
    SaveRequest lastSave;
    int opens = 0;
    int saves = 0;
};

// Holds work on a pool thread until the test lets it go.
class Gate {
public:
    void wait()
    {
        std::unique_lock lock(m_mutex);
        m_waiting = true;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_open; });
    }
    void open()
    {
        std::lock_guard lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }
    bool isWaiting()
    {
        std::lock_guard lock(m_mutex);
        return m_waiting;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_open = false;
    bool m_waiting = false;
};

// A picture whose neighbouring pixels all differ, so moves, crops and scales show. Stored at 72 dpi, so
// its size in points is its size in pixels.
inline QImage patternImage(int width, int height, bool alpha = false)
{
    QImage image(width, height, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    image.setDotsPerMeterX(2835);
    image.setDotsPerMeterY(2835);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int a = alpha ? (x < width / 2 ? 0 : 255) : 255;
            image.setPixel(x, y, qRgba((x * 37 + y * 11) % 256, (x * 5 + y * 53) % 256, (x * 101 + y * 7) % 256, a));
        }
    }
    return image;
}

// Each test gets a folder for its files, fake dialogs and an in-memory clipboard, handed to the
// screens the way the router hands its services.
class ImageScreenTest : public ::testing::Test {
protected:
    ImageScreenTest() : services(ToolServices::Parts{&clipboard, nullptr, nullptr, &panels, nullptr, nullptr, nullptr}) {}

    void TearDown() override
    {
        // No work of a closed screen may outlive the test.
        common::workPool().waitForDone();
        testing_support::drainEvents();
    }

    template <typename View>
    std::unique_ptr<View> openScreen(const QString& name)
    {
        auto view = std::make_unique<View>(toolContext(name, [] {}, &services));
        present(*view);
        return view;
    }

    QString path(const QString& name) const { return folder.filePath(name); }

    QString writeImage(const QString& name, const QImage& image, const char* format = nullptr, int quality = -1)
    {
        const QString file = path(name);
        EXPECT_TRUE(image.save(file, format, quality)) << qPrintable(name);
        return file;
    }

    QString writeBytes(const QString& name, const QByteArray& bytes)
    {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path(name);
    }

    static QByteArray readBytes(const QString& file)
    {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }

    // Waits until nothing the screen started is still running.
    static bool settle(const ImageToolScreen& screen)
    {
        const bool idle = testing_support::waitUntil([&] { return !screen.isBusy(); });
        testing_support::drainEvents();
        return idle;
    }

    // The user chooses `file` in the open dialog, from the empty state or the change button.
    void choose(ImageToolScreen& screen, const QString& file, QAbstractButton* button = nullptr)
    {
        panels.openAnswer = file;
        (button ? button : static_cast<QAbstractButton*>(screen.frame()->emptyState()->chooseButton()))->click();
        settle(screen);
    }

    // Files dropped on the screen; answers whether the drop was taken.
    static bool drop(QWidget& screen, const QStringList& files)
    {
        QMimeData mime;
        QList<QUrl> urls;
        for (const QString& file : files)
            urls << QUrl::fromLocalFile(file);
        mime.setUrls(urls);
        QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&screen, &enter);
        QDropEvent dropped(QPointF(20, 20), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&screen, &dropped);
        testing_support::drainEvents();
        return dropped.isAccepted();
    }

    // Saves through the dialog into `file`, by clicking `button`; answers the bytes written.
    QByteArray saveAs(ImageToolScreen& screen, QAbstractButton* button, const QString& file)
    {
        panels.saveAnswer = file;
        button->click();
        settle(screen);
        return readBytes(file);
    }

    static bool bannerShows(const ImageToolScreen& screen) { return screen.frame()->banner()->isShown(); }
    static QString bannerText(const ImageToolScreen& screen) { return screen.frame()->banner()->message(); }
    static bool alertShows(const ImageToolScreen& screen)
    {
        return screen.frame()->alert() && screen.frame()->alert()->isVisible();
    }

    QTemporaryDir folder;
    MemoryPasteboard clipboard;
    FakeFilePanels panels;
    ToolServices services;
};
