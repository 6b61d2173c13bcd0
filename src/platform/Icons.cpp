/*
 * Draws bundled SVG symbols in any colour and stroke weight. A symbol's source bytes are read once
 * per name into a static table, which also records names that have no resource. svg() recolours
 * and reweights those bytes, and pixmap() renders them and stores the result in QPixmapCache.
 * icon() wraps them in an engine that calls pixmap() on every paint.
 */
#include "platform/Icons.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <QIconEngine>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

namespace Icons {
namespace {

QString resourcePath(const QString& symbol) { return QStringLiteral(":/icons/") + symbol + QStringLiteral(".svg"); }

QSet<QString>& missing()
{
    // Names whose resource could not be opened, kept until clearMissingSymbols.
    static QSet<QString> names;
    return names;
}

const QByteArray& source(const QString& symbol)
{
    // A failed read is cached too, as empty bytes, so each missing name is looked up and recorded
    // only once.
    static QHash<QString, QByteArray> cache;
    auto it = cache.constFind(symbol);
    if (it != cache.constEnd())
        return *it;
    QFile file(resourcePath(symbol));
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    else if (!symbol.isEmpty())
        missing().insert(symbol);
    return *cache.insert(symbol, bytes);
}

QByteArray strokeWidth(Weight weight)
{
    // The widths only replace attributes written exactly as stroke-width="2" in the source.
    switch (weight) {
    case Weight::light: return "1.5";
    case Weight::regular: return "1.75";
    case Weight::medium: return "2";
    case Weight::semibold: return "2.25";
    case Weight::bold: return "2.5";
    }
    return "2";
}

class SymbolEngine final : public PaintedIconEngine {
public:
    SymbolEngine(QString symbol, QColor color, Weight weight)
        : m_symbol(std::move(symbol)), m_color(color), m_weight(weight) {}
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        QColor color = m_color;
        // Disabled icons use 35% of the colour's alpha: an opaque colour drops to 0.35.
        if (mode == QIcon::Disabled)
            color.setAlphaF(color.alphaF() * 0.35);
        // Symbols are square, so the shorter side is used and the square is centred. In a 40×24
        // rect, a 24 px square sits 8 px in from the left.
        const int side = qMin(rect.width(), rect.height());
        // Uses the painting device's pixel ratio so the symbol stays sharp on scaled screens.
        const QPixmap pm = Icons::pixmap(m_symbol, side, color, m_weight, painter->device()->devicePixelRatioF());
        painter->drawPixmap(QRect(rect.x() + (rect.width() - side) / 2, rect.y() + (rect.height() - side) / 2, side, side), pm);
    }
    QIconEngine* clone() const override { return new SymbolEngine(m_symbol, m_color, m_weight); }

private:
    QString m_symbol;
    QColor m_color;
    Weight m_weight;
};

}  // namespace

QPixmap PaintedIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    QPixmap pm(size);
    // Starts transparent so that only what paint draws is visible.
    pm.fill(Qt::transparent);
    QPainter painter(&pm);
    paint(&painter, QRect(QPoint(0, 0), size), mode, state);
    return pm;
}

// Checks the resource directly, without recording the name as missing.
bool has(const QString& symbol) { return QFile::exists(resourcePath(symbol)); }

QStringList missingSymbols()
{
    QStringList names(missing().begin(), missing().end());
    names.sort();
    return names;
}

void clearMissingSymbols() { missing().clear(); }

QByteArray svg(const QString& symbol, const QColor& color, Weight weight)
{
    QByteArray bytes = source(symbol);
    if (bytes.isEmpty())
        return bytes;
    // Opacity is applied when painting; the SVG gets the opaque colour.
    bytes.replace("currentColor", color.name(QColor::HexRgb).toLatin1());
    bytes.replace("stroke-width=\"2\"", "stroke-width=\"" + strokeWidth(weight) + "\"");
    return bytes;
}

QPixmap pixmap(const QString& symbol, int size, const QColor& color, Weight weight, qreal devicePixelRatio)
{
    // The key holds every input that changes the pixels, including the ARGB colour, so one symbol
    // in two alphas takes two cache entries.
    const QString key = QStringLiteral("sym:%1:%2:%3:%4:%5")
                            .arg(symbol)
                            .arg(size)
                            .arg(color.name(QColor::HexArgb))
                            .arg(int(weight))
                            .arg(devicePixelRatio);
    QPixmap pm;
    if (QPixmapCache::find(key, &pm))
        return pm;
    // The size in device pixels, never below 1: 16 at ratio 1.5 gives 24.
    const int device = qMax(1, qRound(size * devicePixelRatio));
    pm = QPixmap(device, device);
    pm.fill(Qt::transparent);
    QSvgRenderer renderer(svg(symbol, color, weight));
    // An unknown or unreadable symbol leaves a transparent pixmap, and that pixmap is still
    // cached.
    if (renderer.isValid()) {
        QPainter painter(&pm);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setOpacity(color.alphaF());
        renderer.render(&painter, QRectF(0, 0, device, device));
    }
    // Tagging the pixmap with the ratio makes it lay out at `size` logical pixels.
    pm.setDevicePixelRatio(devicePixelRatio);
    QPixmapCache::insert(key, pm);
    return pm;
}

QIcon icon(const QString& symbol, const QColor& color, Weight weight)
{
    return QIcon(new SymbolEngine(symbol, color, weight));
}

}  // namespace Icons
