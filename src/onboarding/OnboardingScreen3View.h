#pragma once

#include "onboarding/Motion.h"
#include "onboarding/OnboardingWidgets.h"

#include <QAbstractButton>
#include <QStringList>

#include <functional>

class UserDefaults;
class QScrollArea;
class ToolTile;
class ToolGrid;
class OnboardingToast;
class PlainButton;

// A strip under the grid that shows, with two mock cards, that favourites can be reordered by dragging;
// it plays its demonstration twice and leaves by itself after 6 s.
class OnboardingDragHintBar final : public QWidget {
    Q_OBJECT
public:
    OnboardingDragHintBar(OnboardingScreen& screen, std::function<void()> dismiss, QWidget* parent);
    void playDemonstration();
    bool card1Lifted() const { return m_card1Lifted; }
    bool swapped() const { return m_swapped; }
    bool moving(double now) const { return m_lift.moving(now) || m_swap.moving(now); }
    PlainButton* closeButton() const { return m_close; }
    // How far the bar has come in (0 gone, 1 in place): it fades and rises 6 px.
    void setPresence(double presence);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    OnboardingScreen& m_screen;
    std::function<void()> m_dismiss;
    bool m_card1Lifted = false;
    bool m_swapped = false;
    double m_presence = 0;
    Animated m_lift;
    Animated m_swap;
    PlainButton* m_close;
    QPixmap m_grip, m_cardBack, m_cardFront, m_cardFrontLit, m_xmark;
};

// The third screen: every tool of the catalog as a tile; up to 12 picks, each change stored at once.
class OnboardingScreen3View final : public OnboardingScreen {
    Q_OBJECT
public:
    static inline const QString favoriteNamesKey = QStringLiteral("favoriteNames");

    OnboardingScreen3View(std::function<void()> onBack, std::function<void()> onComplete, FlowClock& clock,
                          UserDefaults& defaults, QWidget* parent = nullptr);

    const QStringList& selectedNames() const { return m_selectedNames; }
    void toggleTool(const QString& name);
    bool showMaxToast() const { return m_showMaxToast; }
    bool showDragHint() const { return m_showDragHint; }
    bool hasShownDragHint() const { return m_hasShownDragHint; }
    double counterScale(double now) const { return m_counterScale.value(now); }
    QString counterText() const;
    OnboardingDragHintBar* dragHintBar() const { return m_hintBar; }
    // The tiles made so far, in catalog order: those in view at first, every tool soon after.
    ToolTile* tile(const QString& name) const;
    QList<ToolTile*> tiles() const;
    int gridColumns() const;
    // The tile the grid's one tab stop is on; the arrow keys move it.
    ToolTile* currentTile() const;

protected:
    void applyFrame(double now) override;
    bool needsFrames(double now) const override;
    void showEvent(QShowEvent* event) override;

private:
    void playEntrance();
    void showMaxToastBriefly();
    void bounceCounter();
    void setDragHint(bool shown);
    void syncTiles();
    ToolTile* makeTile(int index);
    void makeCurrent(int index);
    void moveCurrent(int key);

    std::function<void()> m_onBack;
    std::function<void()> m_onComplete;
    UserDefaults& m_defaults;
    QStringList m_selectedNames;
    bool m_entrancePlayed = false;
    bool m_showMaxToast = false;
    bool m_showDragHint = false;
    bool m_hasShownDragHint = false;
    Animated m_headline;
    Animated m_subtitle;
    Animated m_grid;
    Animated m_nav;
    Animated m_toast;
    Animated m_counterScale{1};
    Animated m_hint;

    OnboardingText* m_headlineText = nullptr;
    OnboardingText* m_subtitleText = nullptr;
    QScrollArea* m_scroll = nullptr;
    ToolGrid* m_gridView = nullptr;
    OnboardingToast* m_toastView = nullptr;
    QWidget* m_hintSlot = nullptr;
    OnboardingDragHintBar* m_hintBar = nullptr;
    OnboardingText* m_counter = nullptr;
    OnboardingButton* m_back = nullptr;
    OnboardingButton* m_continue = nullptr;
    int m_current = 0;
};

// One tool of the picker: a checkable item named after its tool. A click, Space, Return or a screen
// reader's toggle asks the picker to flip it; the picker decides (it refuses a thirteenth pick) and
// sets the state. The arrow keys ask to move to a neighbour.
class ToolTile final : public QAbstractButton {
    Q_OBJECT
public:
    ToolTile(const QString& name, const QString& icon, OnboardingScreen& screen, QWidget* parent);
    QString name() const { return m_name; }
    void setState(bool selected, bool atLimit, bool animated);
    double opacity(double now) const { return m_gridOpacity * m_dim.value(now); }
    // The whole grid fades in together.
    void setGridOpacity(double opacity)
    {
        if (opacity != m_gridOpacity || moving(m_screen.now()))
            update();
        m_gridOpacity = opacity;
    }
    bool moving(double now) const { return m_selection.moving(now) || m_dim.moving(now); }

signals:
    void toggleRequested();
    void moveRequested(int key);
    void focused();

protected:
    void nextCheckState() override {}
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    QPixmap renderFace(bool selected) const;

    OnboardingScreen& m_screen;
    QString m_name;
    QString m_icon;
    Animated m_selection;
    Animated m_dim{1};
    double m_gridOpacity = 1;
    QSize m_faceSize;
    qreal m_faceDpr = 0;
    QPixmap m_facePlain, m_facePicked, m_star;
    bool m_settingState = false;
};
