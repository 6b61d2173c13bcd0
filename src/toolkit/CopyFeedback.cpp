/*
 * Copies text to the clipboard of a widget's screen and raises the copied flag, which a timer
 * lowers resetMs later; copiedChanged is emitted only when the flag actually changes.
 */
#include "toolkit/CopyFeedback.h"

#include "platform/Pasteboard.h"
#include "toolkit/ToolServices.h"

#include <QWidget>

#include <QTimer>

bool CopyFeedback::copy(const QWidget* from, const QString& text)
{
    if (text.isEmpty())
        return false;
    ToolServices::of(from).clipboard().setString(text);
    return true;
}

bool CopyFeedback::copyAndNotify(const QString& text)
{
    if (!copy(qobject_cast<const QWidget*>(parent()), text))
        return false;
    notifyCopied();
    return true;
}

void CopyFeedback::notifyCopied()
{
    setCopied(true);
    // The timer uses this object as its context, so the reset is dropped if the feedback is
    // destroyed first.
    QTimer::singleShot(resetMs, this, [this] { setCopied(false); });
}

void CopyFeedback::setCopied(bool copied)
{
    if (m_copied == copied)
        return;
    m_copied = copied;
    emit copiedChanged(copied);
}
