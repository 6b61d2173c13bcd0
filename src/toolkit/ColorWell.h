#pragma once

#include "toolkit/PlainButton.h"

#include <QColor>
#include <QPointer>

class QColorDialog;

// A swatch button that shows one opaque colour and, when clicked, opens the colour dialog beside the
// window. The dialog has no opacity and no OK/Cancel: every change in it (each step of a drag, the
// screen eyedropper) reaches the well at once, and closing it keeps what was chosen. Screen readers
// hear the caption and the colour as hex text, "Base Color: #3498DB".
class ColorWell : public PlainButton {
    Q_OBJECT
public:
    explicit ColorWell(const QString& caption = QString(), QWidget* parent = nullptr);
    ~ColorWell() override;

    QColor color() const { return m_color; }
    // Shows `color` without announcing it: a change the program makes. An open dialog follows.
    void setColor(const QColor& color);
    // What choosing a colour in the dialog does: the well takes it and announces it. Choosing the
    // colour the well already shows is no change and announces nothing.
    void pick(const QColor& color);

    void openDialog();
    // The dialog while it is open, else nothing.
    QColorDialog* dialog() const;

    QSize sizeHint() const override { return {44, 24}; }

signals:
    void colorPicked(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void describe();

    QString m_caption;
    QColor m_color;
    QPointer<QColorDialog> m_dialog;
};
