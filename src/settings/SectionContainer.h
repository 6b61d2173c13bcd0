#pragma once

#include "toolkit/ToneLabel.h"

#include <QScrollArea>

class QVBoxLayout;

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
