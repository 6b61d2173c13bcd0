#pragma once

#include <QList>
#include <QString>
#include <QUrl>

#include <functional>

// Where the About and "More Lumenhart" panes lead: deployment values, kept together here.
namespace LumenhartLinks {

struct Product {
    QString symbol;
    QString name;
    QString description;
    QUrl url;
};

QUrl farrowbyWebsite();
QUrl makerWebsite();       // "Explore More Lumenhart"
QUrl allProducts();        // "View All Lumenhart"
QString contactEmail();
QString footer();
// The maker's other products, in the order the pane lists them.
const QList<Product>& otherProducts();

// Opens a web address in the default browser; tests record instead.
std::function<void(const QUrl&)>& urlOpener();
void open(const QUrl& url);

}  // namespace LumenhartLinks
