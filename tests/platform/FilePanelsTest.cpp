#include "platform/FilePanels.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

TEST(FilePanels, TheDefaultSuffixComesFromTheRequestOrItsFirstFilter)
{
    FilePanels::SaveRequest request;
    EXPECT_EQ(FilePanels::defaultSuffixOf(request), QString());
    request.nameFilters = {"JPEG image (*.jpg *.jpeg)", "PNG image (*.png)"};
    EXPECT_EQ(FilePanels::defaultSuffixOf(request), "jpg");
    request.defaultSuffix = "png";
    EXPECT_EQ(FilePanels::defaultSuffixOf(request), "png");
    EXPECT_EQ(FilePanels::withDefaultSuffix("/tmp/big2", request), "/tmp/big2.png");
    EXPECT_EQ(FilePanels::withDefaultSuffix("/tmp/big2.jpg", request), "/tmp/big2.jpg");
    EXPECT_EQ(FilePanels::withDefaultSuffix(QString(), request), QString());
}

namespace {

struct PanelAnswer {
    QString asked;  // the replace question, if one came up
    QString chosen;
};

// Types `name` into the real save panel and presses Save; a replace question is answered `reply`, and
// a "No" then cancels the panel.
PanelAnswer saveThroughPanel(QWidget& window, const FilePanels::SaveRequest& request, const QString& name,
                             QMessageBox::StandardButton reply)
{
    PanelAnswer answer;
    bool answered = false;
    DialogFilePanels panels;
    panels.chooseSaveFile(&window, request, [&](const QString& path) {
        answer.chosen = path;
        answered = true;
    });
    QFileDialog* dialog = window.findChild<QFileDialog*>();
    EXPECT_NE(dialog, nullptr);
    if (!dialog)
        return answer;
    EXPECT_TRUE(testing_support::waitUntil([&] { return dialog->isVisible(); }));
    EXPECT_EQ(dialog->defaultSuffix(), "png");
    // The replace question comes up inside the dialog's accept: answer it from the event loop.
    QTimer::singleShot(0, [&] {
        testing_support::waitUntil([&] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr; });
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            answer.asked = box->text();
            box->button(reply)->click();
        }
    });
    auto* field = dialog->findChild<QLineEdit*>("fileNameEdit");
    EXPECT_NE(field, nullptr);
    if (!field)
        return answer;
    field->setText(name);
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    EXPECT_NE(buttons, nullptr);
    if (!buttons)
        return answer;
    buttons->button(QDialogButtonBox::Save)->click();
    if (reply == QMessageBox::No)
        dialog->reject();
    EXPECT_TRUE(testing_support::waitUntil([&] { return answered; }));
    // The panel deletes itself once closed; let it go before the next one is looked for.
    QPointer<QFileDialog> closing(dialog);
    EXPECT_TRUE(testing_support::waitUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return closing.isNull();
    }));
    return answer;
}

QString writeFile(const QTemporaryDir& dir, const QString& name)
{
    QFile existing(dir.filePath(name));
    EXPECT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("keep me");
    return existing.fileName();
}

FilePanels::SaveRequest pngSaveRequest(const QTemporaryDir& dir)
{
    FilePanels::SaveRequest request;
    request.directory = dir.path();
    request.suggestedName = "gradient.png";
    request.nameFilters = {"PNG Image (*.png)"};
    return request;
}

}  // namespace

// A name typed without ".png" where "big2.png" exists: the panel asks about "big2.png" (the file that
// would be replaced) before it answers with it, and a "No" writes nothing.
TEST(FilePanels, TheSavePanelAsksAboutTheNameThatWillReallyBeWritten)
{
    QTemporaryDir dir;
    writeFile(dir, "big2.png");
    QWidget window;
    window.show();
    FilePanels::SaveRequest request = pngSaveRequest(dir);
    QStringList answers;
    for (const QMessageBox::StandardButton reply : {QMessageBox::No, QMessageBox::Yes}) {
        const PanelAnswer answer = saveThroughPanel(window, request, "big2", reply);
        EXPECT_TRUE(answer.asked.contains("big2.png")) << answer.asked.toStdString();
        answers << answer.chosen;
    }
    EXPECT_EQ(answers, QStringList({QString(), dir.filePath("big2.png")}));
}

// A name in a format the caller does not write ("logo.gif" where PNG is written) gets ".png" too, and
// the panel asks about that file before it answers with it.
TEST(FilePanels, ANameInAFormatNotWrittenHereGetsTheDefaultExtensionBeforeTheQuestion)
{
    QTemporaryDir dir;
    writeFile(dir, "logo.gif.png");
    QWidget window;
    window.show();
    FilePanels::SaveRequest request = pngSaveRequest(dir);
    request.writableSuffixes = {"png", "jpg"};
    const PanelAnswer answer = saveThroughPanel(window, request, "logo.gif", QMessageBox::Yes);
    EXPECT_TRUE(answer.asked.contains("logo.gif.png")) << answer.asked.toStdString();
    EXPECT_EQ(answer.chosen, dir.filePath("logo.gif.png"));
    // A name in a format that is written keeps its extension, whatever its case.
    EXPECT_EQ(FilePanels::withDefaultSuffix("/tmp/photo.JPG", request), "/tmp/photo.JPG");
    EXPECT_EQ(FilePanels::withDefaultSuffix("/tmp/logo.heic", request), "/tmp/logo.heic.png");
}
