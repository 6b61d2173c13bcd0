#pragma once

#include <QWidget>

#include <functional>

// The window "main": the first-run flow until it is done, then the tool browser.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int browserWidth = 780;
    static constexpr int browserHeight = 520;

    explicit MainWindow(QWidget* parent = nullptr);

    void setContent(QWidget* content, bool onboarding);
    QWidget* content() const { return m_content; }
    bool showsOnboarding() const { return m_onboarding; }

    // Gives the window the look of what it shows: frameless and fixed for the first run, a normal
    // resizable window at the browser's size about its old centre afterwards.
    void restyle();

signals:
    void contentShown();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* m_content = nullptr;
    bool m_onboarding = false;
    bool m_placed = false;
};
