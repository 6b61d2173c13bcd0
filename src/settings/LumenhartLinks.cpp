/*
 * Holds the fixed web addresses, contact address, footer text and product list that the
 * about-style panes show. They are built once in a function-local static Table and handed out by
 * accessors. Opening an address goes through a replaceable std::function that by default passes it
 * to QDesktopServices.
 */
#include "settings/LumenhartLinks.h"

#include "platform/Icons.h"

#include <QDesktopServices>

namespace LumenhartLinks {

namespace {

struct Table {
    QUrl farrowbyWebsite{QStringLiteral("https://lumenhart.com/farrowby")};
    QUrl makerWebsite{QStringLiteral("https://lumenhart.com")};
    QUrl allProducts{QStringLiteral("https://lumenhart.com/apps")};
    QString contactEmail = QStringLiteral("hello@lumenhart.com");
    QString footer = QStringLiteral("Made with care by Lumenhart.");
    QList<Product> products{
        {Icons::symbolName("doc.on.doc"), QStringLiteral("Quayclip"), QStringLiteral("Clipboard history one shortcut away."),
         QUrl(QStringLiteral("https://lumenhart.com/quayclip"))},
        {Icons::symbolName("macwindow"), QStringLiteral("Panewright"), QStringLiteral("Arrange windows with the keyboard."),
         QUrl(QStringLiteral("https://lumenhart.com/panewright"))},
        {Icons::symbolName("timer"), QStringLiteral("Hourlark"), QStringLiteral("Track your time from the menu bar."),
         QUrl(QStringLiteral("https://lumenhart.com/hourlark"))},
    };
};

const Table& table()
{
    // The function-local static is built on the first call, and C++ makes that initialisation
    // thread-safe. The Icons::symbolName calls therefore run then, not at program start.
    static const Table t;
    return t;
}

}  // namespace

QUrl farrowbyWebsite() { return table().farrowbyWebsite; }
QUrl makerWebsite() { return table().makerWebsite; }
QUrl allProducts() { return table().allProducts; }
QString contactEmail() { return table().contactEmail; }
QString footer() { return table().footer; }
// Returns a reference into the static table, so it stays valid for the life of the program.
const QList<Product>& otherProducts() { return table().products; }

// Returned by reference so a caller can assign a different opener. open() then calls whatever is
// stored.
std::function<void(const QUrl&)>& urlOpener()
{
    static std::function<void(const QUrl&)> opener = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    return opener;
}

void open(const QUrl& url) { urlOpener()(url); }

}  // namespace LumenhartLinks
