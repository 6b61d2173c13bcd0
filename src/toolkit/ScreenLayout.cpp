#include "toolkit/ScreenLayout.h"

#include "toolkit/Divider.h"

#include "theme/Style.h"
#include "toolkit/TextInputPanel.h"
#include "toolkit/ToolScreen.h"
#include "platform/Icons.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>


EditorPane addEditorPane(ToolScreen* screen, const QString& placeholder)
{
    EditorPane pane;
    pane.row = new QHBoxLayout;
    pane.row->setContentsMargins(0, 0, 0, 0);
    pane.row->setSpacing(0);
    screen->bodyLayout()->addLayout(pane.row, 1);
    pane.input = new TextInputPanel(placeholder, screen->body());
    pane.row->addWidget(pane.input, 1);
    pane.row->addWidget(new Divider(Qt::Vertical, screen->body()));
    return pane;
}

ScrollingColumn makeScrollingColumn(QWidget* parent, int spacing)
{
    ScrollingColumn column;
    column.area = new QScrollArea(parent);
    column.area->setWidgetResizable(true);
    column.area->setFrameShape(QFrame::NoFrame);
    column.area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    column.area->viewport()->setAutoFillBackground(false);
    column.content = new QWidget(column.area);
    column.area->setWidget(column.content);
    column.layout = new QVBoxLayout(column.content);
    column.layout->setContentsMargins(0, 0, 0, 0);
    column.layout->setSpacing(spacing);
    return column;
}

namespace {
class FirstShowFocus final : public QObject {
public:
    FirstShowFocus(QWidget* screen, TextInputPanel* input) : QObject(screen), m_input(input)
    {
        screen->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            m_input->setFocused(true);
            deleteLater();
        }
        return false;
    }

private:
    TextInputPanel* m_input;
};
}  // namespace

void focusWhenFirstShown(QWidget* screen, TextInputPanel* input) { new FirstShowFocus(screen, input); }
