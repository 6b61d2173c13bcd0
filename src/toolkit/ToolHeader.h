#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QHBoxLayout;

// The header row of every tool screen: "Back" on the left, the title centred, an optional "Clear" on the
// right (or an invisible "Back" that keeps the title centred).
class ToolHeader : public QWidget {
    Q_OBJECT
public:
    ToolHeader(const QString& title, std::function<void()> onBack, QWidget* parent = nullptr);

    QPushButton* backButton() const { return m_back; }
    QLabel* titleLabel() const { return m_title; }
    QPushButton* addClearButton(std::function<void()> action);
    // For screens that put their own controls at the trailing end.
    void setTrailingWidget(QWidget* widget);

protected:
    void changeEvent(QEvent* event) override;

private:
    void refreshColors();

    QPushButton* m_back = nullptr;
    QLabel* m_title = nullptr;
    QWidget* m_trailingHolder = nullptr;
    QHBoxLayout* m_trailingLayout = nullptr;
    QWidget* m_balance = nullptr;
    QPushButton* m_clear = nullptr;
};

// A plain (borderless) text button drawn in the secondary colour, with an optional symbol.
QPushButton* makePlainButton(const QString& text, const QString& symbol, QWidget* parent);
void refreshPlainButton(QPushButton* button);
