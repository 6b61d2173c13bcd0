#pragma once

#include "toolkit/ToolContext.h"

#include <QWidget>

#include <functional>

class PlainTextButton;
class QVBoxLayout;
class ToolHeader;

// The frame of every tool screen: the header (Back, title, optional Clear), a divider and the body.
class ToolScreen : public QWidget {
    Q_OBJECT
public:
    // Titled with the tool's catalog name; the context's services serve everything inside.
    explicit ToolScreen(const ToolContext& context, QWidget* parent = nullptr);

    ToolHeader* header() const { return m_header; }
    QWidget* body() const { return m_body; }
    QVBoxLayout* bodyLayout() const { return m_bodyLayout; }
    PlainTextButton* addClearButton(std::function<void()> action);

protected:
    bool event(QEvent* event) override;

private:
    ToolHeader* m_header = nullptr;
    QWidget* m_body = nullptr;
    QVBoxLayout* m_bodyLayout = nullptr;
};
