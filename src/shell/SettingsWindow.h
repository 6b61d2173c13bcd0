#pragma once

#include <QWidget>

// The window "settings". Its content is made when the window opens and dropped when it closes.
class SettingsWindow : public QWidget {
    Q_OBJECT
public:
    explicit SettingsWindow(std::function<QWidget*()> makeContent, QWidget* parent = nullptr);
    void open();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::function<QWidget*()> m_makeContent;
    QWidget* m_content = nullptr;
};
