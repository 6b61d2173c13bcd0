/*
 * Holds the random tool's current colour and a history of at most ten colours, newest first. A
 * failed draw from SecureRandom changes nothing. A successful generate first files the current
 * colour in the history, then replaces it.
 */
#include "tools/colors/engine/RandomColorModel.h"

RandomColorModel::RandomColorModel(QObject* parent) : QObject(parent) {}

bool RandomColorModel::drawCurrent(SecureRandom& random)
{
    const auto color = randomRGB(random);
    if (!color)
        return false;
    setCurrent(*color);
    return true;
}

bool RandomColorModel::generate(SecureRandom& random)
{
    // Drawn first, so a failed draw leaves the history as it was.
    const auto color = randomRGB(random);
    if (!color)
        return false;
    // The colour being replaced becomes the newest entry. When the list reaches eleven entries,
    // the resize drops the oldest, leaving ten. historyChanged is emitted before
    // currentColorChanged.
    m_history.prepend(m_current);
    if (m_history.size() > historyLimit)
        m_history.resize(historyLimit);
    emit historyChanged();
    setCurrent(*color);
    return true;
}

void RandomColorModel::clearHistory()
{
    if (m_history.isEmpty())
        return;
    m_history.clear();
    emit historyChanged();
}

void RandomColorModel::setCurrent(Rgb color)
{
    if (color == m_current)
        return;
    m_current = color;
    emit currentColorChanged(m_current);
}
