#pragma once

#include <QPointer>
#include <QProxyStyle>

class ProgramFocusRing;
class QAbstractScrollArea;

// The platform style with thin, quiet scroll bars (a rounded handle on no track) and check boxes that
// read in both themes, as on the desktop the program's look comes from; single-line fields it
// polishes hold text of any length, and every framed one is drawn as the program's one field. It draws
// the program's focus ring (theme/FocusRing.h) round whichever widget has the focus.
class ProgramStyle : public QProxyStyle {
    Q_OBJECT
public:
    ProgramStyle();

    // Lays `area`'s vertical bar over the right edge of its content instead of beside it, for content
    // that keeps a margin at least as wide as the bar: the content keeps the same margins on both
    // sides, and nothing moves when the bar appears.
    static void overlayVerticalScrollBar(QAbstractScrollArea* area);

    void polish(QWidget* widget) override;
    void polish(QApplication* application) override;
    void unpolish(QApplication* application) override;
    using QProxyStyle::polish;
    using QProxyStyle::unpolish;

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl subControl,
                         const QWidget* widget) const override;
    QRect subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contentsSize,
                           const QWidget* widget) const override;

private:
    QPointer<ProgramFocusRing> m_focusRing;
    void drawPopUpField(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const;
    void drawTextField(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
};
