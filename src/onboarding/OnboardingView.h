#pragma once

#include <QWidget>

#include <functional>

// The first-run flow shown in the main window until the user finishes it once.
class OnboardingView : public QWidget {
    Q_OBJECT
public:
    static constexpr int width = 700;
    static constexpr int height = 500;

    explicit OnboardingView(std::function<void()> onComplete, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::function<void()> m_onComplete;
};
