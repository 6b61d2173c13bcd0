#pragma once

// What the PDF screens' tests share: panels that answer at once, services to hand in, drops.

#include "platform/FilePanels.h"
#include "platform/Pasteboard.h"
#include "support/ScreenTesting.h"
#include "toolkit/ToolServices.h"
#include "tools/pdf/engine/PdfFixtures.h"

#include <QDropEvent>
#include <QMessageBox>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

// Answers each open or save with what the test set up (nothing: the user cancelled) and keeps the
// requests it was given.
class FakeFilePanels final : public FilePanels {
public:
    void chooseFilesToOpen(QWidget*, const OpenRequest& request, std::function<void(const QStringList&)> done) override
    {
        opens.append(request);
        done(std::exchange(nextOpen, {}));
    }
    void chooseSaveFile(QWidget*, const SaveRequest& request, std::function<void(const QString&)> done) override
    {
        saves.append(request);
        done(std::exchange(nextSave, {}));
    }
    QStringList nextOpen;
    QString nextSave;
    QList<OpenRequest> opens;
    QList<SaveRequest> saves;
};

class PdfScreenTest : public ::testing::Test {
protected:
    template <typename View>
    std::unique_ptr<View> open(const QString& toolName)
    {
        auto view = std::make_unique<View>(toolContext(toolName, [] {}, &services));
        present(*view);
        return view;
    }
    QString make(const QString& name, const QStringList& pages, std::optional<int> rotation = std::nullopt)
    {
        return pdf_fixtures::writeFile(QDir(dir.path()), name, pdf_fixtures::textPdf(pages, rotation));
    }
    QString path(const QString& name) const { return dir.filePath(name); }

    // Files dropped on the screen together, as a file manager drops them.
    static void drop(QWidget* screen, const QStringList& paths)
    {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& path : paths)
            urls.append(QUrl::fromLocalFile(path));
        data.setUrls(urls);
        const QPointF at(screen->width() / 2.0, screen->height() / 2.0);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(screen, &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent dropEvent(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(screen, &dropEvent);
        EXPECT_TRUE(dropEvent.isAccepted());
        testing_support::drainEvents();
    }

    // The alert the screen shows, if any.
    static QMessageBox* alertOf(QWidget* screen)
    {
        for (QMessageBox* box : screen->findChildren<QMessageBox*>())
            if (box->isVisible())
                return box;
        return nullptr;
    }

    QTemporaryDir dir;
    FakeFilePanels panels;
    MemoryPasteboard clipboard;
    ToolServices services{ToolServices::Parts{&clipboard, nullptr, nullptr, &panels}};
};
