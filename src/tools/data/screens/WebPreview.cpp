#include "tools/data/screens/WebPreview.h"

#include "toolkit/ToneLabel.h"
#include "tools/data/screens/DataPreviewWebBackend.h"
#include "tools/data/screens/DataPreviewWebLoader.h"

#include <QVBoxLayout>

WebPreview::WebPreview(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_backend = DataPreviewWebLoader::create(this);
    if (m_backend) {
        layout->addWidget(m_backend->view());
        return;
    }
    // Root is the one case the user can change: say so, rather than blame the system.
    const QString why = DataPreviewWebLoader::sandboxCanStart()
                            ? QStringLiteral("The HTML preview is not available on this system.")
                            : QStringLiteral("The HTML preview is not available while Farrowby runs as root: the web "
                                             "engine's sandbox cannot start as root.");
    auto* missing = new ToneLabel(why, 13, QFont::Normal, TextTone::tertiary, this);
    missing->setAlignment(Qt::AlignCenter);
    missing->setWordWrap(true);
    // The pane title's side margins: the lines wrap inside them rather than run to the pane's edges.
    layout->setContentsMargins(12, 0, 12, 0);
    layout->addWidget(missing);
}

WebPreview::~WebPreview() = default;

void WebPreview::setHtml(const QString& html)
{
    if (m_lastLoaded && *m_lastLoaded == html)
        return;
    m_lastLoaded = html;
    ++m_loads;
    if (m_backend)
        m_backend->load(html);
}
