/*
 * Builds the HTML preview screen: an editor pane with a line counter, a web preview pane, and
 * Open, Copy and Clear buttons in the header. m_code holds the last text seen and is the single
 * source for the preview, the copy, the browser file and the button states. Each edit updates
 * m_code and the buttons at once and restarts a single-shot timer; the preview loads m_code only
 * when that timer fires. The sample text is set before the edit signal is connected and reaches
 * the preview on the first show.
 */
#include "tools/data/screens/HTMLPreviewView.h"

#include "theme/Style.h"
#include "toolkit/CopyFeedback.h"
#include "toolkit/Divider.h"
#include "toolkit/PlainTextButton.h"
#include "toolkit/TextInputPanel.h"
#include "toolkit/TextView.h"
#include "toolkit/ToneLabel.h"
#include "toolkit/ToolHeader.h"
#include "toolkit/ToolServices.h"
#include "tools/data/engine/HtmlPreviewDocument.h"
#include "tools/data/screens/WebPreview.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPainter>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Painted rather than filled through its palette, which its labels would inherit.
class FaintBar final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The colour is worked out on every paint, so a repaint is enough to follow the palette.
        QPainter(this).fillRect(rect(), Palette::faded(Palette::of(this).quaternary, 0.3));
    }
};

// A pane's title bar: on a faint fill, the title on the left and whatever follows it on the right.
QWidget* paneBar(const QString& title, QWidget* trailing, QWidget* parent)
{
    auto* bar = new FaintBar(parent);
    // A palette change alone does not repaint this widget, so an update is requested here.
    Style::watchPalette(bar, [bar] { bar->update(); });
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(12, 8, 12, 8);
    row->addWidget(new ToneLabel(title, 11, QFont::Medium, TextTone::secondary, bar));
    row->addStretch(1);
    if (trailing) {
        // The trailing widget is reparented into the bar; the line counter is created without a
        // parent and gets one here.
        trailing->setParent(bar);
        row->addWidget(trailing);
    }
    return bar;
}

PlainTextButton* headerButton(const QString& title, const QString& symbol, const QString& tip, QWidget* parent)
{
    auto* button = new PlainTextButton(title, symbol, parent);
    button->setFont(Style::font(13));
    button->setToolTip(tip);
    button->setAccessibleName(title);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

}  // namespace

HTMLPreviewView::HTMLPreviewView(const ToolContext& context, QWidget* parent)
    : ToolScreen(context, parent),
      m_openInBrowser([](const QString& path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); })
{
    auto* buttons = new QWidget(this);
    auto* buttonRow = new QHBoxLayout(buttons);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttonRow->setSpacing(12);
    m_open = headerButton(QStringLiteral("Open in Browser"), QStringLiteral("safari"),
                          QStringLiteral("Open HTML in default browser"), buttons);
    m_copy = headerButton(QStringLiteral("Copy"), QStringLiteral("doc.on.doc"), QStringLiteral("Copy to clipboard"),
                          buttons);
    m_clear = headerButton(QStringLiteral("Clear"), QStringLiteral("trash"), QStringLiteral("Clear editor"), buttons);
    buttonRow->addWidget(m_open);
    buttonRow->addWidget(m_copy);
    buttonRow->addWidget(m_clear);
    // The three buttons share one container, which sits as the header's trailing widget.
    header()->setTrailingWidget(buttons);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    bodyLayout()->addLayout(row, 1);

    auto* editorPane = new QWidget(body());
    auto* editorColumn = new QVBoxLayout(editorPane);
    editorColumn->setContentsMargins(0, 0, 0, 0);
    editorColumn->setSpacing(0);
    m_lines = new ToneLabel(QString(), Style::monospaceFont(10), TextTone::tertiary);
    m_lines->setTextFormat(Qt::PlainText);
    editorColumn->addWidget(paneBar(QStringLiteral("HTML"), m_lines, editorPane));
    editorColumn->addWidget(new Divider(Qt::Horizontal, editorPane));
    m_input = new TextInputPanel(QString(), editorPane);
    m_input->editor()->setFont(Style::monospaceFont(13));  // code reads in columns
    m_input->editor()->setAccessibleName(QStringLiteral("HTML"));
    editorColumn->addWidget(m_input, 1);
    row->addWidget(editorPane, 1);
    row->addWidget(new Divider(Qt::Vertical, body()));

    auto* previewPane = new QWidget(body());
    auto* previewColumn = new QVBoxLayout(previewPane);
    previewColumn->setContentsMargins(0, 0, 0, 0);
    previewColumn->setSpacing(0);
    previewColumn->addWidget(paneBar(QStringLiteral("Preview"), nullptr, previewPane));
    previewColumn->addWidget(new Divider(Qt::Horizontal, previewPane));
    m_preview = new WebPreview(previewPane);
    previewColumn->addWidget(m_preview, 1);
    row->addWidget(previewPane, 1);

    m_feedback = new CopyFeedback(this);
    connect(m_feedback, &CopyFeedback::copiedChanged, this, [this](bool copied) {
        m_copy->setText(copied ? QStringLiteral("Copied") : QStringLiteral("Copy"));
        m_copy->setSymbol(copied ? QStringLiteral("checkmark") : QStringLiteral("doc.on.doc"));
        m_copy->setAccessibleName(m_copy->text());
    });
    // Copies m_code, which codeEdited keeps equal to the editor's text without waiting for the
    // timer.
    connect(m_copy, &QPushButton::clicked, this, [this] { m_feedback->copyAndNotify(m_code); });
    connect(m_clear, &QPushButton::clicked, this, [this] { m_input->setText(QString()); });
    connect(m_open, &QPushButton::clicked, this, &HTMLPreviewView::openInBrowser);

    m_debounce.setSingleShot(true);
    m_debounce.setInterval(debounceMs);
    // The timer reads m_code when it fires, so the preview always gets the newest text.
    connect(&m_debounce, &QTimer::timeout, this, [this] { m_preview->setHtml(m_code); });

    // The sample is the starting text, not an edit: it reaches the preview when the screen is shown.
    m_code = HtmlPreview::sampleDocument();
    m_input->setText(m_code);
    // Connected only after the sample is in place, so setting the sample starts no timer.
    connect(m_input, &TextInputPanel::textChanged, this, &HTMLPreviewView::codeEdited);
    refreshButtons();
}

void HTMLPreviewView::showEvent(QShowEvent* event)
{
    ToolScreen::showEvent(event);
    // Only the first show loads the preview; later shows keep what the last timer load left there.
    if (m_shown)
        return;
    m_shown = true;
    m_preview->setHtml(m_code);
}

void HTMLPreviewView::codeEdited(const TextBuffer& text)
{
    QString code = text.toString();
    // An edit that leaves the text unchanged neither refreshes the buttons nor restarts the timer.
    if (code == m_code)
        return;
    m_code = std::move(code);
    refreshButtons();
    m_debounce.start();  // a newer edit restarts the wait, so a burst of typing loads once
}

void HTMLPreviewView::refreshButtons()
{
    const bool hasCode = !m_code.isEmpty();
    // With no code, all three buttons go inactive together; the line counter is still updated
    // below.
    for (PlainTextButton* button : {m_open, m_copy, m_clear})
        button->setActive(hasCode);
    m_lines->setText(HtmlPreview::lineCounterText(HtmlPreview::lineCount(m_code)));
    m_lines->setAccessibleName(m_lines->text());
}

void HTMLPreviewView::openInBrowser()
{
    // write() gives a path only when the file was written, using the screen's random source. On
    // failure a warning alert opens without blocking and deletes itself when closed.
    if (const std::optional<QString> path = m_browserCopy.write(m_code, ToolServices::of(this).random())) {
        m_openInBrowser(*path);
        return;
    }
    auto* alert = new QMessageBox(QMessageBox::Warning, QStringLiteral("Could Not Open in Browser"),
                                  QStringLiteral("The preview file could not be written."), QMessageBox::Ok, this);
    alert->setWindowModality(Qt::WindowModal);
    alert->setAttribute(Qt::WA_DeleteOnClose);
    alert->open();
}
