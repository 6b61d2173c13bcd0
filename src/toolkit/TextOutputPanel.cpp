#include "toolkit/TextOutputPanel.h"
#include "toolkit/Divider.h"

#include "theme/Style.h"
#include "toolkit/CopyFeedback.h"
#include "toolkit/InlineCopyButton.h"
#include "toolkit/ReleaseOffThread.h"
#include "toolkit/TextBuffer.h"
#include "toolkit/TextView.h"
#include "toolkit/ToolScreen.h"
#include "platform/Icons.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The previous output, once the view and the copy icon have let go of it too, is freed on a worker: a
// result of megabytes would otherwise be freed on the UI thread as the next one is shown.
void releaseIfLong(QString&& previous)
{
    if (previous.size() >= TextBuffer::maxBlockLength * 64)
        releaseOffThread(std::move(previous));
}

}  // namespace

TextOutputPanel::TextOutputPanel(const QString& header, QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* headerRow = new QWidget(this);
    m_headerBar = headerRow;
    auto* row = new QHBoxLayout(headerRow);
    row->setContentsMargins(14, 8, 14, 8);
    m_header = new QLabel(header, headerRow);
    m_header->setTextFormat(Qt::PlainText);
    m_header->setFont(Style::font(11));
    row->addWidget(m_header);
    row->addStretch(1);
    m_copy = new QPushButton(QStringLiteral("Copy All"), headerRow);
    m_copy->setFlat(true);
    m_copy->setCursor(Qt::PointingHandCursor);
    m_copy->setFont(Style::font(11));
    m_copy->setIconSize(QSize(11, 11));
    m_copy->setToolTip(QStringLiteral("Copy to clipboard"));
    row->addWidget(m_copy);
    // The small form of "Copy All", shown in its place.
    m_iconCopy = new InlineCopyButton(QStringLiteral("All"), headerRow);
    m_iconCopy->hide();
    row->addWidget(m_iconCopy);
    layout->addWidget(headerRow);
    layout->addWidget(new Divider(Qt::Horizontal, this));

    m_view = new TextView(this);
    m_view->setReadOnly(true);
    m_view->setFont(Style::font(13));
    m_view->setPlaceholderText(QStringLiteral("Output will appear here…"));
    m_view->setAccessibleName(header);
    m_view->setDocumentMargin(12);
    layout->addWidget(m_view, 1);
    m_empty = new QLabel(this);
    m_empty->setFont(Style::font(13));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setWordWrap(true);
    m_empty->hide();
    layout->addWidget(m_empty, 1);

    m_feedback = new CopyFeedback(this);
    connect(m_copy, &QPushButton::clicked, this, [this] { m_feedback->copyAndNotify(m_output); });
    connect(m_feedback, &CopyFeedback::copiedChanged, this, [this] { refresh(); });
    refresh();
}

void TextOutputPanel::setOutput(const QString& output)
{
    if (output == m_output)
        return;
    QString previous = std::exchange(m_output, output);
    m_view->setText(output);
    m_iconCopy->setValue(output);
    releaseIfLong(std::move(previous));
    refresh();
}

void TextOutputPanel::setCompactCopy(bool compact)
{
    m_compactCopy = compact;
    // The icon keeps its room while there is nothing to copy, so the header keeps its height.
    QSizePolicy policy = m_iconCopy->sizePolicy();
    policy.setRetainSizeWhenHidden(compact);
    m_iconCopy->setSizePolicy(policy);
    refresh();
}

void TextOutputPanel::setEmptyText(const QString& text)
{
    m_empty->setText(text);
    m_empty->setAccessibleName(text);
    refresh();
}

void TextOutputPanel::setFadedBackground(bool faded)
{
    m_fadedBackground = faded;
    refresh();
}

void TextOutputPanel::setOutput(const TextView::Prepared& output)
{
    // A buffer cut from one string gives that string back as it is, without a copy. An equal result
    // keeps the view where it is; past a few megabytes comparing would cost the UI thread more than
    // setting the text again.
    constexpr qsizetype comparedUpTo = 4 << 20;
    QString text = output.text.toString();
    if (text.isSharedWith(m_output) || (text.size() <= comparedUpTo && text == m_output))
        return;
    QString previous = std::exchange(m_output, std::move(text));
    m_view->setText(output);
    m_iconCopy->setValue(m_output);
    releaseIfLong(std::move(previous));
    refresh();
}

void TextOutputPanel::setHeader(const QString& header)
{
    m_header->setText(header);
    // Named outright, so a screen reader is told each time the count changes.
    m_header->setAccessibleName(header);
    m_view->setAccessibleName(header);
}

bool TextOutputPanel::copied() const { return m_feedback->copied(); }

void TextOutputPanel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange)
        refresh();
    QWidget::changeEvent(event);
}

void TextOutputPanel::refresh()
{
    const Palette& palette = Palette::of(this);
    const bool copied = m_feedback->copied();
    const QColor color = copied ? palette.accent : (m_output.isEmpty() ? palette.tertiary : palette.secondary);
    m_copy->setText(copied ? QStringLiteral("Copied") : QStringLiteral("Copy All"));
    // Every output shown comes through here: the icon and the style sheet are made again only when
    // they change, since building an icon and polishing a button by a new sheet take milliseconds of
    // the UI thread, just as a large result arrives.
    const QString symbol = copied ? Icons::symbolName("checkmark") : Icons::symbolName("doc.on.doc");
    const QString icon = symbol + color.name(QColor::HexArgb);
    if (icon != m_copyIcon) {
        m_copyIcon = icon;
        m_copy->setIcon(Icons::icon(symbol, color));
    }
    m_copy->setEnabled(!m_output.isEmpty());
    m_copy->setVisible(!m_compactCopy);
    m_iconCopy->setVisible(m_compactCopy && !m_output.isEmpty());
    const bool showsEmptyText = !m_empty->text().isEmpty() && m_output.isEmpty();
    m_empty->setVisible(showsEmptyText);
    m_view->setVisible(!showsEmptyText);
    QPalette empty = m_empty->palette();
    empty.setColor(QPalette::WindowText, palette.tertiary);
    empty.setColor(QPalette::Window, m_fadedBackground ? Palette::faded(palette.control, 0.5) : palette.control);
    m_empty->setPalette(empty);
    m_empty->setAutoFillBackground(true);
    const QString sheet = QStringLiteral("QPushButton { border: none; background: transparent; color: %1; }")
                              .arg(color.name(QColor::HexArgb));
    if (m_copy->styleSheet() != sheet)
        m_copy->setStyleSheet(sheet);
    QPalette header = m_header->palette();
    header.setColor(QPalette::WindowText, palette.secondary);
    m_header->setPalette(header);
    QPalette view = m_view->palette();
    view.setColor(QPalette::Base, m_fadedBackground ? Palette::faded(palette.control, 0.5) : palette.control);
    view.setColor(QPalette::Text, palette.label);
    view.setColor(QPalette::PlaceholderText, palette.tertiary);
    m_view->setPalette(view);
}
