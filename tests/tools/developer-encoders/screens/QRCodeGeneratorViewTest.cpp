/*
 * Drives the QR code generator screen through the shared encoder screen fixture: typing text,
 * picking sizes, copying, saving through the scripted file panel, and going back during a render.
 * Rendering starts after a pause and runs off the main thread. Each step that changes the text or
 * the size therefore waits with rendered before it reads the image, caption or empty state. Saved
 * files are checked by reading them back with QImageReader. The failure path uses folders the
 * process cannot write into.
 */
#include "tools/developer-encoders/screens/QRCodeGeneratorView.h"

#include "EncoderScreenTesting.h"
#include "common/WorkPool.h"
#include "toolkit/PlainTextButton.h"
#include "toolkit/SegmentedPicker.h"
#include "toolkit/TextInputPanel.h"
#include "toolkit/ToneLabel.h"
#include "toolkit/ToolHeader.h"
#include "tools/developer-encoders/engine/QrCodeRenderer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <unistd.h>

namespace {
class QRCodeGeneratorViewTest : public EncoderScreenTest {
protected:
    // Waits through testing_support::waitUntil until isRendering turns false. The bool it returns
    // is what ASSERT_TRUE checks, so a render that never finishes stops the test before later
    // checks can read an old image.
    static bool rendered(const QRCodeGeneratorView& view)
    {
        return testing_support::waitUntil([&] { return !view.isRendering(); });
    }
};
}  // namespace

TEST_F(QRCodeGeneratorViewTest, RendersAfterAPauseAndFollowsTheSize)
{
    auto view = open<QRCodeGeneratorView>(QStringLiteral("QR Code Generator"));
    EXPECT_TRUE(view->emptyState()->isVisible());
    EXPECT_FALSE(view->clearButton()->isVisible());

    view->input()->setFocused(true);
    // The text has non-ASCII letters. The expected image is built from the very same string, so
    // any encoding step in the screen must match the renderer's own.
    typeHere(QStringLiteral("héllo wörld"));
    // The previous state stays until the pause is over.
    EXPECT_TRUE(view->isRendering());
    EXPECT_TRUE(view->clearButton()->isVisible());
    ASSERT_TRUE(rendered(*view));
    // The view's picture must equal a direct renderQRCode call at 512 pixels, the size the screen
    // starts with, so the screen adds nothing to the image itself.
    EXPECT_EQ(view->qrImage(), QrCode::renderQRCode(QStringLiteral("héllo wörld"), 512));
    EXPECT_FALSE(view->emptyState()->isVisible());
    EXPECT_EQ(view->caption()->text(), QStringLiteral("512 × 512 px"));
    EXPECT_EQ(view->imageLabel()->accessibleDescription(), QStringLiteral("QR code of “héllo wörld”, 512 × 512 px"));

    // Segment 2 gives a 1024-pixel image, and selectedSize later reads QRSize::large, so that
    // segment is the large size.
    view->sizePicker()->segment(2)->click();
    ASSERT_TRUE(rendered(*view));
    EXPECT_EQ(view->qrImage().size(), QSize(1024, 1024));
    EXPECT_EQ(view->caption()->text(), QStringLiteral("1024 × 1024 px"));

    // Copying puts only the image on the clipboard, with no text beside it, and the button's label
    // turns to "Copied!".
    view->copyButton()->click();
    EXPECT_EQ(clipboard.image(), view->qrImage());
    EXPECT_TRUE(clipboard.string().isEmpty());
    EXPECT_EQ(view->copyButton()->text(), QStringLiteral("Copied!"));

    // Spaces are text too; only an empty field clears the code, and at once.
    view->input()->setText(QStringLiteral("   "));
    ASSERT_TRUE(rendered(*view));
    EXPECT_EQ(view->imageText(), QStringLiteral("   "));
    // Clearing takes effect without any wait: the image is null straight after the click, and the
    // chosen size stays large.
    view->clearButton()->click();
    EXPECT_TRUE(view->qrImage().isNull());
    EXPECT_TRUE(view->emptyState()->isVisible());
    EXPECT_EQ(view->selectedSize(), QrCode::QRSize::large);
    // Letting 400 ms of events run shows that no render scheduled before the clear brings a
    // picture back.
    testing_support::drainEvents(400);
    EXPECT_TRUE(view->qrImage().isNull());

    // Beyond what a code can hold: the empty state, with the text still there.
    view->input()->setText(QString(QrCode::maximumBytes + 1, QLatin1Char('x')));
    // maximumBytes + 1 one-byte characters are one byte past what a code holds. The render still
    // finishes, but it ends in the empty state.
    ASSERT_TRUE(rendered(*view));
    EXPECT_TRUE(view->emptyState()->isVisible());
}

TEST_F(QRCodeGeneratorViewTest, SavesAPngIntoTheChosenFile)
{
    QTemporaryDir dir;
    auto view = open<QRCodeGeneratorView>(QStringLiteral("QR Code Generator"));
    view->input()->setText(QStringLiteral("https://example.org/?q=1"));
    ASSERT_TRUE(rendered(*view));

    // An empty answer scripts a cancelled panel; the temporary folder must stay empty afterwards.
    files.answer = QString();  // cancelled: nothing happens
    view->downloadButton()->click();
    // Even a cancelled request records what was asked: the suggested name, an empty directory and
    // a single PNG filter.
    EXPECT_EQ(files.lastRequest.suggestedName, QStringLiteral("qrcode.png"));
    EXPECT_TRUE(files.lastRequest.directory.isEmpty());  // Downloads
    EXPECT_EQ(files.lastRequest.nameFilters, QStringList{QStringLiteral("PNG image (*.png)")});
    EXPECT_TRUE(QDir(dir.path()).isEmpty());

    // The answer has no extension, so the file lands as code.png through the request's default
    // suffix "png".
    files.answer = dir.filePath(QStringLiteral("code"));
    view->downloadButton()->click();
    EXPECT_EQ(files.lastRequest.defaultSuffix, QStringLiteral("png"));
    QImageReader reader(dir.filePath(QStringLiteral("code.png")));
    EXPECT_EQ(reader.format(), QByteArray("png"));
    // The image read back is converted to the view image's pixel format before the comparison,
    // because a PNG may load in another format.
    EXPECT_EQ(reader.read().convertToFormat(view->qrImage().format()), view->qrImage());
    EXPECT_EQ(view->saveErrorAlert(), nullptr);

    // Another picture extension gets its own format's data, under the very name the panel confirmed.
    files.answer = dir.filePath(QStringLiteral("code.jpg"));
    // With a .jpg name the file holds JPEG data and keeps that name: no ".png" is appended.
    view->downloadButton()->click();
    EXPECT_EQ(QImageReader(files.answer).format(), QByteArray("jpeg"));
    EXPECT_FALSE(QFileInfo::exists(files.answer + QStringLiteral(".png")));
}

TEST_F(QRCodeGeneratorViewTest, SaveIntoAnUnwritableFolderShowsTheAlertAndLeavesNoFile)
{
    QTemporaryDir dir;
    // /proc stays on the list for every user, since the locked folder below only binds users other
    // than the superuser.
    QStringList folders = {QStringLiteral("/proc")};
    if (geteuid() != 0) {
        // Permissions bind everyone but the superuser.
        QDir(dir.path()).mkdir(QStringLiteral("locked"));
        // The owner keeps read and execute but not write, so creating a file inside fails.
        QFile::setPermissions(dir.filePath(QStringLiteral("locked")), QFile::ReadOwner | QFile::ExeOwner);
        folders << dir.filePath(QStringLiteral("locked"));
    }
    auto view = open<QRCodeGeneratorView>(QStringLiteral("QR Code Generator"));
    view->input()->setText(QStringLiteral("x"));
    ASSERT_TRUE(rendered(*view));
    // For each folder: one window-modal alert with a single button, no file left behind, and the
    // image still there after the alert is dismissed.
    for (const QString& folder : folders) {
        files.answer = folder + QStringLiteral("/qrcode.png");
        view->downloadButton()->click();
        QMessageBox* alert = view->saveErrorAlert();
        ASSERT_NE(alert, nullptr);
        EXPECT_TRUE(alert->isVisible());
        EXPECT_EQ(alert->windowModality(), Qt::WindowModal);
        EXPECT_EQ(alert->text(), QStringLiteral("Save Failed"));
        EXPECT_EQ(alert->informativeText(), QStringLiteral("The file could not be saved. Please try again."));
        EXPECT_FALSE(QFile::exists(files.answer)) << files.answer.toStdString();
        ASSERT_EQ(alert->buttons().size(), 1);
        alert->buttons().first()->click();
        EXPECT_FALSE(alert->isVisible());
        EXPECT_FALSE(view->qrImage().isNull());
    }
    // Only the locked subfolder may remain in the temporary folder, never a file.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(QRCodeGeneratorViewTest, GoingBackWhileRenderingDropsTheRender)
{
    bool wentBack = false;
    auto view = open<QRCodeGeneratorView>(QStringLiteral("QR Code Generator"), [&] { wentBack = true; });
    // The large size plus maximumBytes of text makes the heaviest render this screen can start.
    view->sizePicker()->segment(2)->click();
    view->input()->setText(QString(QrCode::maximumBytes, QLatin1Char('7')));
    // Past the pause, so the largest code there is is being drawn on a worker.
    QTest::qWait(QrCode::Renderer::defaultPauseMs + 20);
    // Going back runs the callback passed to open.
    view->header()->backButton()->click();
    EXPECT_TRUE(wentBack);
    // The view is destroyed while the worker may still be drawing. waitForDone then lets the pool
    // finish, and draining delivers whatever it posted after the view is gone.
    view.reset();
    common::workPool().waitForDone();
    testing_support::drainEvents(50);
}
