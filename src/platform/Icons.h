#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QStringList>

// Symbol names (such as "star.fill") drawn from the bundled icon set, tinted in any colour.
#include <QIconEngine>

namespace Icons {

// An icon drawn by `paint` at any size; its pixmaps are painted the same way.
class PaintedIconEngine : public QIconEngine {
public:
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
};

enum class Weight { light, regular, medium, semibold, bold };

bool has(const QString& symbol);
// The SVG source with its strokes and fills in `color`, its line width set by `weight`.
QByteArray svg(const QString& symbol, const QColor& color, Weight weight = Weight::regular);
// A square pixmap of `size` logical pixels for the given device pixel ratio.
QPixmap pixmap(const QString& symbol, int size, const QColor& color, Weight weight = Weight::regular,
               qreal devicePixelRatio = 1.0);
QIcon icon(const QString& symbol, const QColor& color, Weight weight = Weight::regular);

// Marks a symbol name kept in a table rather than passed straight to the calls above, so the check
// that every name the program draws has an icon finds it too.
inline QString symbolName(const char* name) { return QString::fromUtf8(name); }

// Every name asked for so far that has no icon; tests fail when this is not empty.
QStringList missingSymbols();
void clearMissingSymbols();

}  // namespace Icons
