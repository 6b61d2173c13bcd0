#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class PlainTextButton;
class QHBoxLayout;

// The header row of every tool screen: "Back" on the left, the title centred, an optional "Clear" on the
// right (or an invisible "Back" that keeps the title centred).
class ToolHeader : public QWidget {
    Q_OBJECT
public:
    ToolHeader(const QString& title, std::function<void()> onBack, QWidget* parent = nullptr);

    PlainTextButton* backButton() const { return m_back; }
    QLabel* titleLabel() const { return m_title; }
    PlainTextButton* addClearButton(std::function<void()> action);
    // For screens that put their own controls at the trailing end.
    void setTrailingWidget(QWidget* widget);
    // For a screen whose mode switch stands where the title would (the title still names the screen).
    void setTitleWidget(QWidget* widget);

private:
    PlainTextButton* m_back = nullptr;
    QLabel* m_title = nullptr;
    QWidget* m_trailingHolder = nullptr;
    QHBoxLayout* m_trailingLayout = nullptr;
    QWidget* m_balance = nullptr;
    PlainTextButton* m_clear = nullptr;
};
