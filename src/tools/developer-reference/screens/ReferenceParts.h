#pragma once

#include "theme/Style.h"

#include <QLabel>
#include <QWidget>

#include <functional>

class QHBoxLayout;
class QLineEdit;
class QVBoxLayout;
class ToneLabel;

// Pieces the reference and network screens share.

// A colour taken from the theme each time it is drawn.
using ThemeColor = std::function<QColor(const Palette&)>;

// The system grey that tints neutral badges and bars.
QColor systemGray(const Palette& palette);

// A rounded card: fill and an optional hairline edge, drawn behind a column of content.
class ReferenceCard : public QWidget {
    Q_OBJECT
public:
    ReferenceCard(ThemeColor fill, ThemeColor edge, qreal radius, int inset, int spacing, QWidget* parent = nullptr);
    QVBoxLayout* column() const { return m_column; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ThemeColor m_fill;
    ThemeColor m_edge;
    qreal m_radius;
    QVBoxLayout* m_column = nullptr;
};

// A short text on a rounded, tinted patch: the status code badge and the record-type badge.
class BadgeLabel : public QWidget {
    Q_OBJECT
public:
    // `text` drawn in `textColor` on `fill`; `padX`/`padY` around the text.
    BadgeLabel(const QString& text, const QFont& font, ThemeColor textColor, ThemeColor fill, int padX, int padY,
               qreal radius, QWidget* parent = nullptr);
    QString text() const { return m_text; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    ThemeColor m_textColor;
    ThemeColor m_fill;
    int m_padX;
    int m_padY;
    qreal m_radius;
};

// A heading in capitals, 12 px semibold, secondary.
ToneLabel* makeHeading(const QString& text, QWidget* parent);

// A column at most `maxWidth` wide, centred in a scroll area that fills `parentLayout`.
QVBoxLayout* addCentredScrollingColumn(QWidget* parent, QVBoxLayout* parentLayout, int maxWidth, int inset, int spacing);

// A single-line field in the monospaced face, as the calculators use.
QLineEdit* makeMonospaceField(const QString& placeholder, int pixelSize, QWidget* parent);

// Sets a value label's text and keeps "<caption>: <value>" as what a screen reader hears.
void showValue(QLabel* label, const QString& caption, const QString& value);
