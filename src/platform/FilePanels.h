#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// The open and save panels. They answer through a callback so no caller blocks in a nested event
// loop; tests install a fake that answers at once without a dialog.
class FilePanels {
public:
    virtual ~FilePanels() = default;

    struct OpenRequest {
        QString title;
        QString directory;        // empty: the user's home
        QStringList nameFilters;  // "Images (*.png *.jpg)"
        bool multiple = false;
    };
    struct SaveRequest {
        QString title;
        QString directory;      // empty: Downloads
        QString suggestedName;  // "qrcode.png"
        QStringList nameFilters;
        // Added to a name typed without an extension ("png"), before the panel asks whether to
        // replace a file of that name. Empty: the first extension of the first name filter.
        QString defaultSuffix;
        // The extensions the caller can write ("png", "jpg", …). A name typed with another one
        // ("logo.gif") gets the default extension added too ("logo.gif.png"), before the panel asks
        // about replacing, so the file never holds data its name does not say. Empty: any extension.
        QStringList writableSuffixes;
    };

    // `done` receives the chosen paths, or nothing when the user cancels. `parent` is the window the
    // panel belongs to; `done` is not called once it is gone.
    virtual void chooseFilesToOpen(QWidget* parent, const OpenRequest& request,
                                   std::function<void(const QStringList&)> done) = 0;
    // `done` receives the chosen path, or an empty text when the user cancels.
    virtual void chooseSaveFile(QWidget* parent, const SaveRequest& request, std::function<void(const QString&)> done) = 0;

    static QString downloadsDirectory();
    // The extension a save adds to a bare name: the request's own, else the first filter's first.
    static QString defaultSuffixOf(const SaveRequest& request);
    // The name as a save panel hands it back: with the default extension when it had none or one the
    // caller cannot write.
    static QString withDefaultSuffix(const QString& path, const SaveRequest& request);
};

// Qt's file dialogs, window-modal. Saving always uses Qt's own dialog rather than the desktop's: it
// adds the default extension before it asks whether to replace a file, so the question is about the
// file that will really be written.
class DialogFilePanels final : public FilePanels {
public:
    void chooseFilesToOpen(QWidget* parent, const OpenRequest& request,
                           std::function<void(const QStringList&)> done) override;
    void chooseSaveFile(QWidget* parent, const SaveRequest& request, std::function<void(const QString&)> done) override;
};
