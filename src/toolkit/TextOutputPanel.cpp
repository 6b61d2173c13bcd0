#include "toolkit/TextOutputPanel.h"
#include "toolkit/Divider.h"

#include "theme/Style.h"
#include "toolkit/CopyFeedback.h"
#include "toolkit/ToolScreen.h"
#include "platform/Icons.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTimer>
#include <QVBoxLayout>

TextOutputPanel::TextOutputPanel(const QString& header, QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* headerRow = new QWidget(this);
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
    layout->addWidget(headerRow);
    layout->addWidget(new Divider(Qt::Horizontal, this));

    m_view = new QPlainTextEdit(this);
    m_view->setReadOnly(true);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setFont(Style::font(13));
    m_view->setPlaceholderText(QStringLiteral("Output will appear here…"));
    m_view->setAccessibleName(header);
    m_view->document()->setDocumentMargin(12);
    m_view->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_view->document()->setUndoRedoEnabled(false);
    layout->addWidget(m_view, 1);

    m_feedback = new CopyFeedback(this);
    connect(m_copy, &QPushButton::clicked, this, [this] { m_feedback->copyAndNotify(m_output); });
    connect(m_feedback, &CopyFeedback::copiedChanged, this, [this] { refresh(); });
    refresh();
}

void TextOutputPanel::setOutput(const QString& output)
{
    if (output == m_output)
        return;
    m_output = output;
    ++m_generation;
    // Laying out megabytes of text at once freezes the window for seconds: a large result is shown in
    // slices, one per turn of the event loop, and the newest result stops any older one's slices.
    const qsizetype first = sliceEnd(output, 0);
    m_view->setPlainText(first >= output.size() ? output : output.left(first));
    if (first < output.size())
        appendSlice(m_generation, first);
    refresh();
}

qsizetype TextOutputPanel::sliceEnd(const QString& text, qsizetype from)
{
    qsizetype end = qMin(text.size(), from + sliceLength);
    if (end < text.size()) {
        // End a slice on a line break so no line is split across two blocks.
        const qsizetype newline = text.lastIndexOf(QLatin1Char('\n'), end - 1);
        if (newline >= from)
            end = newline + 1;
    }
    return end;
}

void TextOutputPanel::appendSlice(quint64 generation, qsizetype from)
{
    QTimer::singleShot(0, this, [this, generation, from] {
        if (generation != m_generation)
            return;
        const qsizetype end = sliceEnd(m_output, from);
        QTextCursor cursor(m_view->document());
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(m_output.mid(from, end - from));
        if (end < m_output.size())
            appendSlice(generation, end);
    });
}

bool TextOutputPanel::isShowingEverything() const
{
    return m_view->document()->characterCount() - 1 == m_output.size();
}

void TextOutputPanel::setHeader(const QString& header)
{
    m_header->setText(header);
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
    m_copy->setIcon(Icons::icon(copied ? Icons::symbolName("checkmark") : Icons::symbolName("doc.on.doc"), color));
    m_copy->setEnabled(!m_output.isEmpty());
    m_copy->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; color: %1; }")
                              .arg(color.name(QColor::HexArgb)));
    QPalette header = m_header->palette();
    header.setColor(QPalette::WindowText, palette.secondary);
    m_header->setPalette(header);
    QPalette view = m_view->palette();
    view.setColor(QPalette::Base, palette.control);
    view.setColor(QPalette::Text, palette.label);
    view.setColor(QPalette::PlaceholderText, palette.tertiary);
    m_view->setPalette(view);
}
