#pragma once

#include "catalog/Tool.h"

#include "toolkit/PlainButton.h"
#include <QPointer>

class AppState;
class QTimer;
class QVariantAnimation;

// The small round-ish buttons laid over a card: the favourite star and the description symbol.
class CardSymbolButton : public PlainButton {
    Q_OBJECT
public:
    CardSymbolButton(int symbolSize, int padding, QWidget* parent);
    void setSymbol(const QString& symbol, const QColor& color, int weight);
    void setSymbolScale(qreal scale);
    void setContentOpacity(qreal opacity);
    qreal contentOpacity() const { return m_opacity; }
    QSize sizeHint() const override { return {m_symbolSize + 2 * m_padding, m_symbolSize + 2 * m_padding}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_symbolSize;
    int m_padding;
    QString m_symbol;
    QColor m_color;
    int m_weight = 0;
    qreal m_scale = 1.0;
    qreal m_opacity = 1.0;
};

// A floating panel with a tool's description, shown beside the card's info symbol.
class DescriptionPopover : public QWidget {
    Q_OBJECT
public:
    explicit DescriptionPopover(QWidget* parent = nullptr);
    void setText(const QString& text);
    QString text() const;
    void showBeside(QWidget* anchor);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// One tool as a card: category-tinted tile, name, category, favourite star and description symbol.
// Clicking the card itself is its owner's business (it emits clicked()).
class ToolCardView : public PlainButton {
    Q_OBJECT
public:
    // Room around the card for its shadow and its hover growth.
    static constexpr int margin = 10;

    ToolCardView(const Tool& tool, AppState& appState, QWidget* parent = nullptr);

    const Tool& tool() const { return m_tool; }
    static int cardHeight();
    // The narrowest card on which every tool's name shows whole.
    static int widthForEveryName();
    // Where the name is drawn, and the name as drawn there: the whole name wherever the card is at
    // least widthForEveryName() wide.
    QRectF nameRect() const;
    QString shownName() const;
    // The card proper, without the margin.
    QRect cardRect() const { return rect().adjusted(margin, margin, -margin, -margin); }

    bool isHovering() const { return m_hovering; }
    bool isFavorite() const;
    bool starBounce() const { return m_starBounce; }
    bool showTooltip() const { return m_showTooltip; }
    CardSymbolButton* starButton() const { return m_star; }
    CardSymbolButton* infoButton() const { return m_info; }
    DescriptionPopover* popover() const { return m_popover; }

    // Favourite cards show a drag handle and fade while they are being dragged.
    void setShowsDragHandle(bool shows);
    void setDimmed(bool dimmed);
    bool isDimmed() const { return m_dimmed; }
    void setHovering(bool hovering);

    void favoriteTapped();
    void infoHoverChanged(bool hovering);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    void refreshStar();
    void placeChildren();

    Tool m_tool;
    AppState& m_appState;
    bool m_hovering = false;
    bool m_starBounce = false;
    bool m_showTooltip = false;
    bool m_dragHandle = false;
    bool m_dimmed = false;
    qreal m_hoverProgress = 0.0;
    CardSymbolButton* m_star = nullptr;
    CardSymbolButton* m_info = nullptr;
    QPointer<DescriptionPopover> m_popover;
    QVariantAnimation* m_hoverAnimation = nullptr;
    QVariantAnimation* m_overlayAnimation = nullptr;
    QTimer* m_hideTooltip = nullptr;
};
