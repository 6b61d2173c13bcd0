#pragma once

#include "toolkit/ToneLabel.h"
#include "toolkit/ToolScreen.h"

#include <QLabel>
#include <QScrollArea>
#include <QWidget>

#include <optional>

class QVBoxLayout;
struct Palette;

// The section caption: upper-case 10 px semibold tertiary text.
ToneLabel* sectionCaption(const QString& text, QWidget* parent = nullptr);
// The footnote: 11 px secondary text that wraps.
ToneLabel* footnote(const QString& text, QWidget* parent = nullptr);

// A pane: the heading and the content below it, scrolling vertically, at the top-leading corner.
// Panes derive from it and fill contentLayout(), a vertical stack aligned to the leading edge.
class SectionContainer : public QScrollArea {
    Q_OBJECT
public:
    explicit SectionContainer(const QString& title, int spacing = 0, QWidget* parent = nullptr);
    QString title() const { return m_title; }
    QLabel* heading() const { return m_heading; }
    QWidget* content() const { return m_content; }
    QVBoxLayout* contentLayout() const { return m_contentLayout; }

private:
    QString m_title;
    QLabel* m_heading = nullptr;
    QWidget* m_content = nullptr;
    QVBoxLayout* m_contentLayout = nullptr;
};

// The card behind a group of rows: a rounded rectangle filled with the quaternary colour at 0.35.
class Card : public QWidget {
    Q_OBJECT
public:
    // `horizontalPadding`/`verticalPadding`: the margins of the card's vertical stack.
    explicit Card(int horizontalPadding = 0, int verticalPadding = 0, int spacing = 0, QWidget* parent = nullptr);
    QVBoxLayout* stack() const { return m_stack; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVBoxLayout* m_stack = nullptr;
};

// A labelled setting: the name (and an optional line under it) on the left, the control on the right.
class SettingsRow : public QWidget {
    Q_OBJECT
public:
    SettingsRow(const QString& label, const std::optional<QString>& description, QWidget* control,
                QWidget* parent = nullptr);
    QLabel* labelWidget() const { return m_label; }
    QLabel* descriptionWidget() const { return m_description; }
    QWidget* control() const { return m_control; }

private:
    QLabel* m_label = nullptr;
    QLabel* m_description = nullptr;
    QWidget* m_control = nullptr;
};

// The divider between two rows of one card: 2 px above and below.
class SettingsDivider : public Divider {
    Q_OBJECT
public:
    explicit SettingsDivider(QWidget* parent = nullptr) : Divider(Spacing{0, 0, 2, 2}, parent) {}
};

// A whole-row button drawn by its content: a link row or a product row. Activates on click and on
// Space/Return when focused; its accessible name is its title.
class RowButton : public QWidget {
    Q_OBJECT
public:
    explicit RowButton(const QString& accessibleTitle, QWidget* parent = nullptr);

public slots:
    void press() { emit activated(); }

signals:
    void activated();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

// A symbol drawn from the icon set in a theme colour, following theme changes.
class SymbolLabel : public QLabel {
    Q_OBJECT
public:
    SymbolLabel(const QString& symbol, int pixelSize, TextTone tone, QWidget* parent = nullptr, qreal opacity = 1.0);
    void setOpacity(qreal opacity);

protected:
    void changeEvent(QEvent* event) override;

private:
    void render();
    QString m_symbol;
    int m_size;
    TextTone m_tone;
    qreal m_opacity;
};
