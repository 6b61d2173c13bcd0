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

// A name typed without ".png" where "big2.png" exists: the panel asks about "big2.png" (the file that
// would be replaced) before it answers with it, and a "No" writes nothing.
TEST(FilePanels, TheSavePanelAsksAboutTheNameThatWillReallyBeWritten)
{
    QTemporaryDir dir;
    QFile existing(dir.filePath("big2.png"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("keep me");
    existing.close();

    QWidget window;
    window.show();
    DialogFilePanels panels;
    FilePanels::SaveRequest request;
    request.directory = dir.path();
    request.suggestedName = "gradient.png";
    request.nameFilters = {"PNG Image (*.png)"};
    QStringList answers;
    for (const QMessageBox::StandardButton reply : {QMessageBox::No, QMessageBox::Yes}) {
        panels.chooseSaveFile(&window, request, [&](const QString& path) { answers << path; });
        QFileDialog* dialog = window.findChild<QFileDialog*>();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(testing_support::waitUntil([&] { return dialog->isVisible(); }, 2000));
        EXPECT_EQ(dialog->defaultSuffix(), "png");
        // The replace question comes up inside the dialog's accept: answer it from the event loop.
        QString asked;
        QTimer::singleShot(0, [&] {
            testing_support::waitUntil([&] { return QApplication::activeModalWidget() &&
                                                    qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); },
                                       3000);
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                asked = box->text();
                box->button(reply)->click();
            }
        });
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        name->setText("big2");
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        ASSERT_NE(buttons, nullptr);
        buttons->button(QDialogButtonBox::Save)->click();
        EXPECT_TRUE(asked.contains("big2.png")) << asked.toStdString();
        if (reply == QMessageBox::No) {
            dialog->reject();
            testing_support::drainEvents(20);
        }
    }
    EXPECT_EQ(answers, QStringList({QString(), dir.filePath("big2.png")}));
}
