/*
 * Tests the metadata-stripping screen. A tagged picture is chosen through the fake open dialog,
 * its metadata is read on the work pool and listed in a MetadataTable, and each value can be
 * copied to the in-memory clipboard with the mouse or with Space. The strip button saves a copy
 * without metadata through the fake save dialog. The second test swaps the reader with setReader
 * and holds the first file's read behind a Gate, so it can show that a stale read which finishes
 * late changes nothing. It also checks section captions, column spans after the list changes, and
 * the state when a read finds nothing.
 */
#include "ImageScreenTesting.h"

#include "common/WorkPool.h"
#include "tools/images/engine/MetadataReader.h"
#include "tools/images/screens/MetadataTable.h"
#include "tools/images/screens/StripEXIFView.h"

#include <QLabel>

namespace {

// A PNG that carries personal text chunks, saved under a JPEG's name.
QImage taggedPicture()
{
    QImage picture = patternImage(40, 30);
    // Text keys set on a QImage are written as PNG text chunks when it is saved as PNG.
    picture.setText(QStringLiteral("Author"), QStringLiteral("Jane Roe"));
    picture.setText(QStringLiteral("Comment"), QStringLiteral("taken at home"));
    return picture;
}

// What a screen reader reads in each cell of the list, row by row.
QStringList cellsOf(const MetadataTable* table, int column)
{
    // Reads the accessible text role, the string a screen reader speaks, not the text shown in the
    // cell.
    QStringList cells;
    for (int row = 0; row < table->model()->rowCount(); ++row)
        cells << table->model()->index(row, column).data(Qt::AccessibleTextRole).toString();
    return cells;
}

int rowOfValue(const MetadataTable* table, const QString& value)
{
    // entryAt can be null for a row, for example a caption, so it is checked before its value is
    // read.
    for (int row = 0; row < table->model()->rowCount(); ++row)
        if (table->entryAt(row) && table->entryAt(row)->value == value)
            return row;
    return -1;
}

}  // namespace

using StripExif = ImageScreenTest;

TEST_F(StripExif, ListsTheMetadataByKeyPathAndStripsACopyInTheFilesOwnFormat)
{
    auto view = openScreen<StripEXIFView>(QStringLiteral("Strip EXIF"));
    // The contents are PNG while the name says .jpg, so the screen has to go by the bytes, not by
    // the extension.
    const QString file = writeImage(QStringLiteral("photo.jpg"), taggedPicture(), "PNG");
    choose(*view, file);
    ASSERT_TRUE(view->hasImage());
    ASSERT_FALSE(view->metadata().empty());
    EXPECT_FALSE(view->isLoadingMetadata());
    // The expected count is taken from the view, so the test does not depend on how many entries
    // the reader adds beyond the two text chunks.
    const QString found = QStringLiteral("Found %1 metadata entries").arg(view->metadata().size());
    EXPECT_EQ(view->statusLabel()->text(), found);
    EXPECT_EQ(view->statusLabel()->accessibleName(), QStringLiteral("Status: ") + found);
    EXPECT_TRUE(view->stripButton()->isVisibleTo(view.get()));

    // Every row reads as its key path and value, and its button copies the value.
    MetadataTable* table = view->metadataTable();
    // The row is found by its value because the key path text comes from the reader.
    const int author = rowOfValue(table, QStringLiteral("Jane Roe"));
    ASSERT_GE(author, 0);
    const QString key = table->entryAt(author)->keyPath;
    EXPECT_TRUE(cellsOf(table, MetadataTable::valueColumn).contains(key + QStringLiteral(": Jane Roe")));
    EXPECT_TRUE(cellsOf(table, MetadataTable::copyColumn).contains(QStringLiteral("Copy ") + key));
    // The click lands at the centre of the copy cell, given in viewport coordinates as the view's
    // mouse handling expects.
    const QRect button = table->visualRect(table->model()->index(author, MetadataTable::copyColumn));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, button.center());
    EXPECT_EQ(clipboard.string(), QStringLiteral("Jane Roe"));
    EXPECT_EQ(table->copiedRow(), author);
    // From the keyboard: Space on a row copies its value.
    const int comment = rowOfValue(table, QStringLiteral("taken at home"));
    ASSERT_GE(comment, 0);
    table->setFocus();
    // The current index sits on the value column; Space copies the current row's value.
    table->setCurrentIndex(table->model()->index(comment, MetadataTable::valueColumn));
    QTest::keyClick(table, Qt::Key_Space);
    EXPECT_EQ(clipboard.string(), QStringLiteral("taken at home"));

    // The copy: the file's real format (PNG), named for it, without the text chunks; the pixels alike.
    EXPECT_FALSE(view->confirmation()->isVisibleTo(view.get()));
    const QString target = path(QStringLiteral("photo_stripped.png"));
    const QByteArray written = saveAs(*view, view->stripButton(), target);
    // The suggested name takes the .png extension of the real format, not the source's .jpg.
    EXPECT_EQ(panels.lastSave.suggestedName, QStringLiteral("photo_stripped.png"));
    const QImage stripped = QImage::fromData(written, "PNG");
    ASSERT_FALSE(stripped.isNull());
    EXPECT_TRUE(stripped.textKeys().isEmpty());
    // The decoded copy may come back in another pixel format, so it is converted before the pixels
    // are compared.
    EXPECT_EQ(stripped.convertToFormat(QImage::Format_RGB32), patternImage(40, 30));
    EXPECT_TRUE(view->confirmation()->isVisibleTo(view.get()));
    EXPECT_EQ(view->strippedData(), written);

    // A failed write: the alert, and the earlier confirmation stays; another file clears it.
    saveAs(*view, view->stripButton(), file + QStringLiteral("/nowhere.png"));
    // The target path runs through a file, so the write fails.
    EXPECT_TRUE(alertShows(*view));
    EXPECT_TRUE(view->confirmation()->isVisibleTo(view.get()));
    view->frame()->alert()->buttons().first()->click();
    // Choosing the copy just written loads a new image, which hides the confirmation.
    choose(*view, target, view->selectNewButton());
    EXPECT_FALSE(view->confirmation()->isVisibleTo(view.get()));
}

TEST_F(StripExif, OnlyTheReadOfTheFileShownLandsAndEndsTheLoading)
{
    auto view = openScreen<StripEXIFView>(QStringLiteral("Strip EXIF"));
    const QString first = writeImage(QStringLiteral("first.png"), taggedPicture());
    const QString second = writeImage(QStringLiteral("second.png"), patternImage(20, 20));
    const QByteArray firstBytes = readBytes(first);
    auto gate = std::make_shared<Gate>();
    // The first file's read blocks on the gate; any other bytes get four entries at once.
    view->setReader([gate, firstBytes](const QByteArray& bytes) {
        if (bytes == firstBytes) {
            gate->wait();
            return std::vector<images::metadata::Entry>{{QStringLiteral("Exif > Stale"), QStringLiteral("old")}};
        }
        return std::vector<images::metadata::Entry>{
            {QStringLiteral("TIFF > Make"), QStringLiteral("Camera")},
            {QStringLiteral("GPS > Latitude"), QStringLiteral("52.5")},
            {QStringLiteral("Exif > ExposureTime"), QStringLiteral("1/60")},
            {QStringLiteral("PixelWidth"), QStringLiteral("20")},
        };
    });
    panels.openAnswer = first;
    view->frame()->emptyState()->chooseButton()->click();
    // Waiting until the pool thread sits in the gate makes sure the first read is still running
    // when the second file is chosen.
    ASSERT_TRUE(testing_support::waitUntil([&] { return gate->isWaiting(); }));
    EXPECT_TRUE(view->isLoadingMetadata());
    EXPECT_EQ(view->statusLabel()->text(), QStringLiteral("Loading metadata…"));

    // The second file is chosen while the first read is still held.
    choose(*view, second, view->selectNewButton());
    EXPECT_FALSE(view->isLoadingMetadata());
    ASSERT_EQ(view->metadata().size(), 4u);
    // Releasing the gate lets the stale read finish; its single entry must not replace the four
    // entries or the status.
    gate->open();
    common::workPool().waitForDone();
    testing_support::drainEvents();
    EXPECT_EQ(view->metadata().size(), 4u);
    EXPECT_EQ(view->statusLabel()->text(), QStringLiteral("Found 4 metadata entries"));

    // Sections in their order, each under its name in capitals.
    QStringList captions;
    for (int row = 0; row < view->metadataTable()->model()->rowCount(); ++row)
        if (view->metadataTable()->isCaption(row))
            captions << view->metadataTable()->model()->index(row, 0).data().toString();
    // The reader returned TIFF, GPS, Exif and then one unprefixed key, yet EXIF comes first, so
    // the screen fixes the section order. The unprefixed key lands under GENERAL.
    EXPECT_EQ(captions, (QStringList{QStringLiteral("EXIF"), QStringLiteral("TIFF"), QStringLiteral("GPS"),
                                     QStringLiteral("GENERAL")}));

    // A shorter list with its captions elsewhere: every entry row shows its value and copy button again.
    view->setReader([](const QByteArray&) {
        return std::vector<images::metadata::Entry>{{QStringLiteral("PNG > date:create"), QStringLiteral("2026")},
                                                    {QStringLiteral("ColorModel"), QStringLiteral("RGB")},
                                                    {QStringLiteral("Depth"), QStringLiteral("8")},
                                                    {QStringLiteral("PixelHeight"), QStringLiteral("20")}};
    });
    choose(*view, second, view->selectNewButton());
    MetadataTable* table = view->metadataTable();
    for (int row = 0; row < table->model()->rowCount(); ++row) {
        SCOPED_TRACE(row);
        // Caption rows span every column and entry rows span one; a span left over from the
        // earlier layout would hide an entry's value and button.
        EXPECT_EQ(table->columnSpan(row, 0), table->isCaption(row) ? int(MetadataTable::columnCount) : 1);
    }

    // A read that finds nothing: no list and no strip button.
    view->setReader([](const QByteArray&) { return std::vector<images::metadata::Entry>{}; });
    // The empty reader is set before choosing, so this load reads no entries.
    choose(*view, first, view->selectNewButton());
    EXPECT_EQ(view->statusLabel()->text(), QStringLiteral("No EXIF metadata found in this image"));
    EXPECT_FALSE(view->stripButton()->isVisibleTo(view.get()));
    EXPECT_FALSE(view->metadataTable()->isVisibleTo(view.get()));
}
