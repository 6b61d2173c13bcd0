#pragma once

#include <QWidget>

#include <memory>
#include <optional>

class DataPreviewWebBackend;

// Shows a text of HTML in the web engine's view. Loading the same text again does nothing, so a
// redraw that leaves the text alone never reloads the page. Where the web engine is not available,
// it says so in place of the page.
class WebPreview : public QWidget {
    Q_OBJECT
public:
    explicit WebPreview(QWidget* parent = nullptr);
    ~WebPreview() override;

    void setHtml(const QString& html);
    // How often a text was handed to the web view.
    int loadCount() const { return m_loads; }
    // The web engine behind the view, or null when it is not available.
    DataPreviewWebBackend* backend() const { return m_backend.get(); }

private:
    std::unique_ptr<DataPreviewWebBackend> m_backend;
    std::optional<QString> m_lastLoaded;
    int m_loads = 0;
};
