#include "toolkit/CopyFeedback.h"

#include "platform/Pasteboard.h"

#include <QTimer>

bool CopyFeedback::copy(const QString& text)
{
    if (text.isEmpty())
        return false;
    Pasteboard::general().setString(text);
    return true;
}

bool CopyFeedback::copyAndNotify(const QString& text)
{
    if (!copy(text))
        return false;
    notifyCopied();
    return true;
}

void CopyFeedback::notifyCopied()
{
    setCopied(true);
    QTimer::singleShot(resetMs, this, [this] { setCopied(false); });
}

void CopyFeedback::setCopied(bool copied)
{
    if (m_copied == copied)
        return;
    m_copied = copied;
    emit copiedChanged(copied);
}
