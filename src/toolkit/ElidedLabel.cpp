#include "toolkit/ElidedLabel.h"

#include "theme/Style.h"
#include "toolkit/TextInputPanel.h"
#include "toolkit/ToolScreen.h"
#include "platform/Icons.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent)
{
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setTextFormat(Qt::PlainText);
}

void ElidedLabel::setFullText(const QString& text)
{
    m_full = text;
    refresh();
}

QSize ElidedLabel::minimumSizeHint() const { return {0, QLabel::minimumSizeHint().height()}; }

void ElidedLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    refresh();
}

void ElidedLabel::refresh()
{
    // Only the start can show, so a long text costs no more than a short one.
    constexpr qsizetype shown = 400;
    qsizetype cut = m_full.indexOf(u'\n');
    const qsizetype carriage = m_full.indexOf(u'\r');
    if (carriage >= 0 && (cut < 0 || carriage < cut))
        cut = carriage;
    bool truncated = cut >= 0;
    QString line = truncated ? m_full.first(cut) : m_full;
    if (line.size() > shown) {
        line.truncate(shown);
        truncated = true;
    }
    if (truncated)
        line += QChar(0x2026);
    setText(fontMetrics().elidedText(line, Qt::ElideRight, std::max(0, width())));
    setToolTip(QString());
}
