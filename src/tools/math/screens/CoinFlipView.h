#pragma once

#include "toolkit/ToolScreen.h"
#include "tools/math/engine/CoinFlipModel.h"

#include <optional>

class CoinFlipModel;
class QHBoxLayout;
class QMessageBox;
class QPushButton;
class QVariantAnimation;
class ToneLabel;

// The coin: a "?" placeholder before the first toss, then a disc in the face's colour with its letter,
// turned about its horizontal axis while it is tossed.
class CoinFace : public QWidget {
    Q_OBJECT
public:
    explicit CoinFace(QWidget* parent = nullptr);
    void setResult(std::optional<CoinResult> result);
    void setRotation(qreal degrees);
    qreal rotation() const { return m_rotation; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<CoinResult> m_result;
    qreal m_rotation = 0;
};

// Tosses a fair coin with one secure random byte per toss, and keeps the ten latest results.
class CoinFlipView : public ToolScreen {
    Q_OBJECT
public:
    static constexpr int tossMs = 400;

    explicit CoinFlipView(const ToolContext& context, QWidget* parent = nullptr);

    CoinFlipModel* model() const { return m_model; }
    CoinFace* coin() const { return m_coin; }
    QPushButton* flipButton() const { return m_flip; }
    ToneLabel* resultLabel() const { return m_result; }
    ToneLabel* streakLabel() const { return m_streak; }
    ToneLabel* countsLabel() const { return m_counts; }
    // The history block and its chips, newest first.
    QWidget* historyBlock() const { return m_historyBlock; }
    QList<QWidget*> historyChips() const;
    QMessageBox* failureAlert() const { return m_alert; }

private:
    void startFlip();
    void finishFlip();
    void refreshResult();
    void refreshHistory();

    CoinFlipModel* m_model = nullptr;
    CoinFace* m_coin = nullptr;
    QVariantAnimation* m_turn = nullptr;
    ToneLabel* m_result = nullptr;
    ToneLabel* m_streak = nullptr;
    ToneLabel* m_counts = nullptr;
    QPushButton* m_flip = nullptr;
    QWidget* m_historyBlock = nullptr;
    QHBoxLayout* m_chips = nullptr;
    QMessageBox* m_alert = nullptr;
    bool m_refocusFlip = false;
};
