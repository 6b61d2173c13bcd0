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

private:
    ToolHeader* m_header = nullptr;
    QWidget* m_body = nullptr;
    QVBoxLayout* m_bodyLayout = nullptr;
};

// A one-pixel line in the separator colour; a horizontal one may stop short of either end and keep
// room above and below.
class Divider : public QWidget {
    Q_OBJECT
public:
    struct Spacing {
        int left = 0;
        int right = 0;
        int above = 0;
        int below = 0;
    };
    explicit Divider(Qt::Orientation orientation = Qt::Horizontal, QWidget* parent = nullptr);
    explicit Divider(Spacing spacing, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Spacing m_spacing;
};
