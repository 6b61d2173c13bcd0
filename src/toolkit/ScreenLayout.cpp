#include "toolkit/ScreenLayout.h"

#include "toolkit/Divider.h"

#include "theme/ProgramStyle.h"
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

#include <functional>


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
    // The bar lies in the column's right margin, so the content keeps equal margins on both sides
    // and does not move when the bar comes and goes.
    ProgramStyle::overlayVerticalScrollBar(column.area);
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
    FirstShowFocus(QWidget* screen, std::function<void()> focus) : QObject(screen), m_focus(std::move(focus))
    {
        screen->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            watched->removeEventFilter(this);
            // Whoever shows the screen may hand the keyboard to its first control right after; the
            // field takes it once that is done.
            QTimer::singleShot(0, this, [this] {
                m_focus();
                deleteLater();
            });
        }
        return false;
    }

private:
    std::function<void()> m_focus;
};
}  // namespace

void focusWhenFirstShown(QWidget* screen, TextInputPanel* input)
{
    new FirstShowFocus(screen, [input] { input->setFocused(true); });
}

void focusWhenFirstShown(QWidget* screen, QWidget* field)
{
    new FirstShowFocus(screen, [field] { field->setFocus(Qt::OtherFocusReason); });
}
