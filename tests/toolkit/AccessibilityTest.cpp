/*
 * Checks the program's accessibility helpers through the announcements a spy records and the
 * interfaces Qt reports: a refusal banner that speaks as an alert, an error label tied to its
 * field's description, announcements made for a whole screen, a row collapsed into one static
 * text, and a copy button's name and passing description. Wherever a spy is used, it is made after
 * the widgets are shown, so it records only what the steps under test announce.
 */
#include "support/AccessibleEventSpy.h"
#include "support/TestSupport.h"
#include "toolkit/Accessibility.h"
#include "toolkit/FileBanner.h"
#include "toolkit/InlineCopyButton.h"

#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

TEST(Accessibility, ARefusedFileIsAnnouncedAsAnAlertEachTimeItsWordsChange)
{
    QWidget host;
    host.resize(500, 300);
    host.show();
    FileBanner banner(&host);
    AccessibleEventSpy spy;
    banner.showMessage(QStringLiteral("Unsupported file type"), 4000);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&banner)->role(), QAccessible::AlertMessage);
    EXPECT_EQ(spy.alerts(), QStringList{"Unsupported file type"});
    // A second refusal while the first is in view is said too; the same words again are not.
    banner.showMessage(QStringLiteral("The image is too large"), 4000);
    // The same words twice in a row give one alert, so the list holds two entries, not three.
    banner.showMessage(QStringLiteral("The image is too large"), 4000);
    EXPECT_EQ(spy.alerts(), QStringList({"Unsupported file type", "The image is too large"}));
}

TEST(Accessibility, AnErrorIsAnnouncedAndDescribesItsField)
{
    QWidget screen;
    auto* layout = new QVBoxLayout(&screen);
    auto* field = new QLineEdit(&screen);
    auto* error = new QLabel(&screen);
    layout->addWidget(field);
    layout->addWidget(error);
    // Starts hidden, as an error with nothing to say would be; describeFieldBy ties the field's
    // description to the label's text while it shows.
    error->hide();
    Accessibility::describeFieldBy(field, error);
    screen.show();
    AccessibleEventSpy spy;

    error->setText(QStringLiteral("Enter a number from 1 to 3999"));
    error->show();
    Accessibility::announce(error);  // what a screen does after each change: said once
    EXPECT_EQ(spy.alerts(), QStringList{"Enter a number from 1 to 3999"});
    EXPECT_EQ(QAccessible::queryAccessibleInterface(field)->text(QAccessible::Description), "Enter a number from 1 to 3999");

    error->setText(QStringLiteral("Invalid Roman numeral"));
    Accessibility::announce(error);
    EXPECT_EQ(spy.alerts().last(), "Invalid Roman numeral");
    // Changing the label's text alone updates the field's description, with no new call to
    // describeFieldBy.
    EXPECT_EQ(field->accessibleDescription(), "Invalid Roman numeral");

    error->hide();
    // Hiding the error clears the description at once, before any announce.
    EXPECT_EQ(field->accessibleDescription(), QString());
    // Cleared so the empty check below sees only what announcing the hidden label produced.
    spy.clear();
    Accessibility::announce(error);  // hidden: nothing to say
    EXPECT_TRUE(spy.alerts().isEmpty());
}

TEST(Accessibility, AChangeWithoutAMessageOfItsOwnIsSaidForTheScreen)
{
    QWidget screen;
    screen.resize(300, 200);
    screen.show();
    AccessibleEventSpy spy;
    Accessibility::announceText(&screen, QStringLiteral("Short Break: 05:00 left"));
    Accessibility::announceText(&screen, QStringLiteral("Focus: 25:00 left"));
    // Two calls with different words give two alerts, in the order they were made.
    EXPECT_EQ(spy.alerts(), QStringList({"Short Break: 05:00 left", "Focus: 25:00 left"}));
}

TEST(Accessibility, ARowReadAsOneIsOneItem)
{
    QWidget row;
    auto* layout = new QHBoxLayout(&row);
    for (const char* text : {"IV", "=", "4"})
        layout->addWidget(new QLabel(QString::fromLatin1(text), &row));
    row.setAccessibleName(QStringLiteral("IV = 4"));
    QAccessibleInterface* before = QAccessible::queryAccessibleInterface(&row);
    EXPECT_EQ(before->childCount(), 3);
    Accessibility::readAsOne(&row);
    QAccessibleInterface* after = QAccessible::queryAccessibleInterface(&row);
    // Before readAsOne the three labels are separate children; after it the row has none and reads
    // as one static text carrying the name set on it.
    EXPECT_EQ(after->childCount(), 0);
    EXPECT_EQ(after->role(), QAccessible::StaticText);
    EXPECT_EQ(after->text(QAccessible::Name), "IV = 4");
}

TEST(Accessibility, ACopyButtonIsNamedAfterWhatItCopiesAndSaysWhenItHas)
{
    // No parent and never shown: naming and the copied description work on a bare button.
    InlineCopyButton button(QStringLiteral("HEX"), nullptr);
    EXPECT_EQ(button.accessibleName(), "Copy HEX");
    EXPECT_EQ(button.toolTip(), "Copy to clipboard");
    button.setValue(QStringLiteral("#FF8800"));
    button.click();
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&button)->text(QAccessible::Description), "Copied");
    // Copied is a passing description, and waitUntil turns the event loop until it clears, failing
    // only after hangMs.
    EXPECT_TRUE(testing_support::waitUntil([&] { return button.accessibleDescription().isEmpty(); }));
}
