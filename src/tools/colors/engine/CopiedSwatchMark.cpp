/*
 * Holds the id of the one swatch that is marked as copied. markCopied sets it and starts a timer
 * owned by this object, which clears the mark only if no later copy has replaced it.
 */
#include "tools/colors/engine/CopiedSwatchMark.h"

#include <QTimer>

#include <utility>

CopiedSwatchMark::CopiedSwatchMark(int resetMs, QObject* parent) : QObject(parent), m_resetMs(resetMs) {}

void CopiedSwatchMark::markCopied(const QString& swatchId)
{
    assign(swatchId);
    QTimer::singleShot(m_resetMs, this, [this, swatchId] {
        if (m_copiedId == swatchId)
            assign(std::nullopt);
    });
}

void CopiedSwatchMark::assign(std::optional<QString> id)
{
    // An equal id emits nothing, so a repeated copy of the swatch already marked sends no signal.
    if (id == m_copiedId)
        return;
    m_copiedId = std::move(id);
    emit copiedIdChanged(m_copiedId);
}
