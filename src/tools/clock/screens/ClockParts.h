#pragma once

#include "theme/Style.h"

#include <QPushButton>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

// The colour a clock button is tinted with; looked up in the palette at every theme switch.
enum class Tint { accent, red, green, blue, orange, secondary };
QColor tintColor(Tint tint, const Palette& palette);
// The colour `amount` of the way from `from` to `to`, alpha included (0 gives `from`, 1 gives `to`).
QColor blended(const QColor& from, const QColor& to, qreal amount);

// A large time read-out drawn by hand. Screen readers get "<caption>: <value>" when they ask; a new
// value is not announced, so a display that changes many times a second does not flood them.
class TimeDisplay : public QWidget {
    Q_OBJECT
public:
    TimeDisplay(const QString& caption, int pixelSize, QWidget* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);
    // Dim (tertiary) or strong (label colour), or a colour of its own.
    void setDim(bool dim);
    // A colour of its own, `amount` of the way from the plain colour (for a fade between the two).
    void setTint(std::optional<Tint> tint, qreal amount = 1);
    QString caption() const { return m_caption; }
    QString spokenText() const { return m_caption + QStringLiteral(": ") + m_text; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_caption;
    QString m_text;
    bool m_dim = false;
    std::optional<Tint> m_tint;
    qreal m_tintAmount = 1;
};

// A push button with a symbol before its text: filled in its tint ("prominent") or outlined.
class TintedButton : public QPushButton {
    Q_OBJECT
public:
    TintedButton(const QString& text, const QString& symbol, Tint tint, bool prominent, QWidget* parent = nullptr);
    void setLook(const QString& text, const QString& symbol, Tint tint);

private:
    void refresh();
    QString m_symbol;
    Tint m_tint;
    bool m_prominent;
};

// A rounded panel in the control background colour, or washed with a tint; its content is laid out in
// `column()`.
class Panel : public QWidget {
    Q_OBJECT
public:
    Panel(int radius, QWidget* parent = nullptr);
    QVBoxLayout* column() const { return m_column; }
    // A tint at the given opacity instead of the control colour, `amount` of the way from the control
    // colour; nothing for the plain panel.
    void setWash(std::optional<Tint> tint, qreal opacity = 0.08, qreal amount = 1);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_radius;
    QVBoxLayout* m_column;
    std::optional<Tint> m_wash;
    qreal m_opacity = 0.08;
    qreal m_amount = 1;
};

// One system beep. The countdowns sound it when they reach zero.
void systemBeep();


// Keeps the accessible name of `widget` at "<caption>: <value>".
void setSpokenValue(QWidget* widget, const QString& caption, const QString& value);
