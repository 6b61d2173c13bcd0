/*
 * Builds the Sort Lines screen on LineToolScreen and adds a flat order button as its trailing
 * control. A click flips m_ascending, restyles the button and recomputes. job() snapshots the
 * direction and locale into the function the base class runs on the text.
 */
#include "tools/text/screens/SortLinesView.h"

#include "theme/Style.h"
#include "platform/Icons.h"
#include "toolkit/ToneLabel.h"
#include "tools/text/engine/SortLines.h"

#include <QLocale>
#include <QPushButton>

SortLinesView::SortLinesView(const ToolContext& context, QWidget* parent)
    : LineToolScreen(context, QStringLiteral("Paste lines to sort…"), parent)
{
    m_order = new PlainTextButton(QString(), QString(), this);
    m_order->setFlat(true);
    m_order->setCursor(Qt::PointingHandCursor);
    m_order->setFont(Style::font(13));
    m_order->setIconSize(QSize(11, 11));
    addTrailingControl(m_order);
    // The button is restyled before recompute, so its label already shows the new order while the
    // text is re-sorted.
    connect(m_order, &QPushButton::clicked, this, [this] {
        m_ascending = !m_ascending;
        refreshOrderButton();
        recompute();
    });
    // The arrow icon is tinted with the palette accent when it is made, so a palette change has to
    // rebuild it.
    Style::watchPalette(this, [this] { refreshOrderButton(); });
    recompute();
}

LineToolScreen::Job SortLinesView::job() const
{
    // The direction and a default QLocale are copied into the lambda, so a job keeps the settings
    // it was made with even if the button is clicked again later.
    return [ascending = m_ascending, locale = QLocale()](const QString& text) {
        return Result{SortLines::sortedOutput(text, ascending, locale), SortLines::header(text)};
    };
}

void SortLinesView::refreshOrderButton()
{
    const QColor accent = Palette::of(this).accent;
    const QString title = m_ascending ? QStringLiteral("A → Z") : QStringLiteral("Z → A");
    m_order->setText(title);
    m_order->setAccessibleName(title);
    m_order->setIcon(Icons::icon(m_ascending ? QStringLiteral("arrow.up") : QStringLiteral("arrow.down"), accent,
                                 Icons::Weight::semibold));
    m_order->setTone(TextTone::accent);
}
