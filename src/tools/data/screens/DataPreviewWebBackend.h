#pragma once

#include <QString>
#include <QUrl>

#include <functional>

class QObject;
class QWidget;

// What the HTML preview needs of the web engine. The engine lives in a module of its own
// (libfarrowby_webpreview) that is loaded when HTML Preview first opens, so the program starts without
// mapping it; this interface is all the screen sees of it.
class DataPreviewWebBackend {
public:
    virtual ~DataPreviewWebBackend() = default;

    // The web view, a child of the parent the backend was made for.
    virtual QWidget* view() = 0;
    // Shows `html` as the preview's document: served under the preview's own scheme, with scripts,
    // plugins and every request but the document itself turned away.
    virtual void load(const QString& html) = 0;

    // For tests and diagnostics: loads finished so far, requests the page made that were blocked,
    // navigations away that were refused, and the document's title.
    virtual int finishedLoads() const = 0;
    virtual int blockedRequests() const = 0;
    virtual int refusedNavigations() const = 0;
    virtual QUrl currentUrl() const = 0;
    virtual QString title() const = 0;
    // The document's text as shown, handed to `done` on the UI thread (while `context` lives).
    virtual void readText(QObject* context, std::function<void(const QString&)> done) = 0;
};

// The module's one entry point: makes the backend with its view as a child of `parent`.
using DataPreviewWebFactory = DataPreviewWebBackend* (*)(QWidget* parent);
inline constexpr const char* dataPreviewWebFactoryName = "farrowby_create_web_preview";
