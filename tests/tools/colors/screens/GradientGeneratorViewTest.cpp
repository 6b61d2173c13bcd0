#include "tools/colors/screens/GradientGeneratorView.h"

#include "ColorScreenTesting.h"
#include "theme/Style.h"
#include "toolkit/ColorWell.h"
#include "toolkit/InlineCopyButton.h"
#include "toolkit/SegmentedPicker.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QToolButton>

#include <csignal>
#include <sys/resource.h>

namespace {

class GradientGeneratorViewTest : public ColorScreenTest {
protected:
    void pickAspect(GradientGeneratorView& view, const QString& title)
    {
        for (int i = 0; i < 6; ++i)
            if (view.aspectPicker()->segment(i)->text() == title)
                view.aspectPicker()->segment(i)->click();
    }

    // Clicks "Download PNG" and waits for the drawing to reach the save panel and the file to be written.
    void download(GradientGeneratorView& view)
    {
        const qsizetype before = files.requests.size();
        view.downloadButton()->click();
        EXPECT_TRUE(testing_support::waitUntil([&] { return files.requests.size() > before && !view.isExporting(); }));
    }

    QTemporaryDir dir;
};

QColor pixel(QWidget* widget, QPoint at) { return widget->grab().toImage().pixelColor(at); }

}  // namespace

TEST_F(GradientGeneratorViewTest, PreviewAndStylesheetFollowTheColoursAndTheAngle)
{
    auto view = open<GradientGeneratorView>("Gradient Generator");
    // It starts from the theme's blue and purple.
    const QString start = view->hexField(0)->text();
    const QString end = view->hexField(1)->text();
    EXPECT_EQ(view->cssLabel()->text(), "linear-gradient(90deg, " + start + ", " + end + ")");
    EXPECT_EQ(view->sizeLabel()->text(), "1024 x 1024 px");

    // Until picked, the colours follow a theme switch.
    view->setPalette(Palette::light().toQPalette());
    EXPECT_EQ(view->hexField(0)->text(), "#007AFF");
    view->setPalette(Palette::dark().toQPalette());
    EXPECT_EQ(view->hexField(0)->text(), "#0A84FF");

    view->well(0)->pick(QColor(255, 0, 0));
    view->well(1)->pick(QColor(0, 0, 255));
    view->setPalette(Palette::light().toQPalette());
    EXPECT_EQ(view->cssText(), "linear-gradient(90deg, #FF0000, #0000FF)");
    EXPECT_EQ(view->cssLabel()->accessibleName(), "CSS Output: linear-gradient(90deg, #FF0000, #0000FF)");
    view->cssCopyButton()->click();
    EXPECT_EQ(clipboard.board.string(), "linear-gradient(90deg, #FF0000, #0000FF)");

    // 90 runs left to right; 0 from the bottom up; 360 draws as 0 and says 360.
    QWidget* preview = view->preview();
    const QPoint middle(preview->width() / 2, preview->height() / 2);
    EXPECT_GT(pixel(preview, {8, middle.y()}).red(), 200);
    EXPECT_GT(pixel(preview, {preview->width() - 8, middle.y()}).blue(), 200);
    view->angleSlider()->setValue(0);
    EXPECT_EQ(view->angleLabel()->text(), "0°");
    EXPECT_GT(pixel(preview, {middle.x(), preview->height() - 4}).red(), 200);
    EXPECT_GT(pixel(preview, {middle.x(), 4}).blue(), 200);
    view->angleSlider()->setValue(360);
    EXPECT_EQ(view->cssText(), "linear-gradient(360deg, #FF0000, #0000FF)");
    EXPECT_GT(pixel(preview, {middle.x(), preview->height() - 4}).red(), 200);
}

TEST_F(GradientGeneratorViewTest, ExportsAPngOfTheChosenSizeWhereTheUserSaysAndNowhereOnCancel)
{
    auto view = open<GradientGeneratorView>("Gradient Generator");
    pickAspect(*view, "16:9");
    EXPECT_EQ(view->sizeLabel()->text(), "1920 x 1080 px");
    files.answer = dir.filePath("wide");
    download(*view);
    ASSERT_EQ(files.requests.size(), 1);
    EXPECT_EQ(files.requests[0].suggestedName, "gradient_1920x1080.png");
    EXPECT_TRUE(files.requests[0].directory.isEmpty());  // the panel opens in Downloads
    EXPECT_EQ(files.requests[0].nameFilters, QStringList({"PNG Image (*.png)"}));
    // The panel gives a bare name its ".png" before it asks about replacing a file: the file written
    // is the one it asked about.
    EXPECT_EQ(files.requests[0].defaultSuffix, "png");
    EXPECT_EQ(QImage(dir.filePath("wide.png")).size(), QSize(1920, 1080));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("wide")));


    // Custom sizes are read as typed; text that is no whole number of at least 1 does nothing.
    pickAspect(*view, "Custom");
    EXPECT_TRUE(view->customRowVisible());
    EXPECT_EQ(view->widthField()->text(), "1920");
    for (const char* bad : {"", " 800", "800.0", "8e2", "0", "-600", "99999999999999999999"}) {
        retype(view->widthField(), bad);
        view->downloadButton()->click();
        testing_support::drainEvents(50);
        EXPECT_EQ(files.requests.size(), 1) << bad;
        EXPECT_EQ(view->alert(), nullptr) << bad;
    }
    retype(view->widthField(), "+800");
    retype(view->heightField(), "0600");
    files.answer.clear();  // the user cancels
    download(*view);
    ASSERT_EQ(files.requests.size(), 2);
    EXPECT_EQ(files.requests[1].suggestedName, "gradient_800x600.png");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"wide.png"}));
    EXPECT_EQ(view->alert(), nullptr);

    // The custom texts outlive a trip to a preset.
    pickAspect(*view, "4:3");
    EXPECT_FALSE(view->customRowVisible());
    pickAspect(*view, "Custom");
    EXPECT_EQ(view->widthField()->text(), "+800");

    // Past the size limit the user is told, instead of the program running out of memory.
    retype(view->widthField(), "16385");
    view->downloadButton()->click();
    ASSERT_NE(view->alert(), nullptr);
    EXPECT_EQ(view->alert()->windowTitle(), "Image Too Large");
    EXPECT_EQ(files.requests.size(), 2);
}

// Each colour can be typed as hex beside its well, and what is typed is not rewritten while typing.
TEST_F(GradientGeneratorViewTest, AColourIsTypedAsHexWithoutBeingRewrittenWhileTyping)
{
    auto view = open<GradientGeneratorView>("Gradient Generator");
    retype(view->hexField(1), "#0a84ff");
    EXPECT_EQ(view->hexField(1)->text(), "#0a84ff");
    EXPECT_EQ(view->cssText(), "linear-gradient(90deg, " + view->hexField(0)->text() + ", #0A84FF)");
    EXPECT_EQ(view->well(1)->color(), QColor(0x0A, 0x84, 0xFF));
    retype(view->hexField(0), "#349");
    EXPECT_EQ(view->hexField(0)->text(), "#349");
    EXPECT_EQ(view->well(0)->color(), QColor(0x33, 0x44, 0x99));
    QTest::keyClick(view->hexField(0), Qt::Key_Return);
    EXPECT_EQ(view->hexField(0)->text(), "#334499");
    // A colour from the well writes the field at once.
    view->well(0)->pick(QColor(1, 2, 3));
    EXPECT_EQ(view->hexField(0)->text(), "#010203");
}

// A name ending in another picture extension gets that format's data, never PNG under ".jpg".
TEST_F(GradientGeneratorViewTest, ANameWithAnotherPictureExtensionGetsThatFormat)
{
    auto view = open<GradientGeneratorView>("Gradient Generator");
    pickAspect(*view, "16:9");
    for (const auto& [name, format] : {std::pair{"photo.jpg", "jpeg"}, {"photo.JPEG", "jpeg"}, {"still.bmp", "bmp"},
                                       {"again.PNG", "png"}}) {
        files.answer = dir.filePath(QString::fromLatin1(name));
        download(*view);
        QImageReader reader(files.answer);
        EXPECT_EQ(reader.format(), QByteArray(format)) << name;
        EXPECT_EQ(reader.size(), QSize(1920, 1080)) << name;
    }

    // Larger than a picture Qt agrees to decode (128 MB): still saved in the asked format.
    pickAspect(*view, "Custom");
    retype(view->widthField(), "5800");
    retype(view->heightField(), "5800");
    files.answer = dir.filePath("large.bmp");
    download(*view);
    EXPECT_EQ(view->alert(), nullptr);
    QImageReader reader(files.answer);
    EXPECT_EQ(reader.format(), QByteArray("bmp"));
    EXPECT_EQ(reader.size(), QSize(5800, 5800));
}

TEST_F(GradientGeneratorViewTest, AFailedSaveSaysSoAndLeavesNoFileAndNoDamage)
{
    auto view = open<GradientGeneratorView>("Gradient Generator");

    // A folder that cannot take files (here a plain file stands where the folder should be).
    QFile blocker(dir.filePath("not-a-folder"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    files.answer = dir.filePath("not-a-folder/gradient_1024x1024.png");
    download(*view);
    ASSERT_TRUE(testing_support::waitUntil([&] { return view->alert() != nullptr; }));
    EXPECT_EQ(view->alert()->windowTitle(), "Save Failed");
    EXPECT_EQ(view->alert()->informativeText(), "The file could not be saved. Please try again.");
    EXPECT_EQ(view->alert()->buttons().size(), 1);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"not-a-folder"}));
    view->alert()->buttons().first()->click();
    testing_support::drainEvents();
    EXPECT_EQ(view->alert(), nullptr);

    // A write that breaks off part way (a file size limit standing in for a full disk) keeps the old
    // file whole.
    const QString target = dir.filePath("gradient.png");
    QFile existing(target);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("old picture");
    existing.close();
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    files.answer = target;
    files.beforeAnswer = [&] {
        rlimit small = saved;
        small.rlim_cur = 64;
        setrlimit(RLIMIT_FSIZE, &small);
    };
    files.afterAnswer = [&] { setrlimit(RLIMIT_FSIZE, &saved); };
    download(*view);
    std::signal(SIGXFSZ, previousHandler);
    ASSERT_NE(view->alert(), nullptr);
    EXPECT_EQ(view->alert()->windowTitle(), "Save Failed");
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), "old picture");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"gradient.png", "not-a-folder"}));
}
