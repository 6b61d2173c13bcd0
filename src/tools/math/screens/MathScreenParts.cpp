/*
 * Builds the shared parts of the math screens: painted cards holding name-and-value rows, a
 * centred scrolling column, accent buttons and a calendar styled on first use, plus helpers for
 * history, alerts, layouts and captions. Theme-dependent styles are applied inside
 * Style::watchPalette callbacks, which rebuild a stylesheet from the current palette and set it
 * only when its text differs. Rows are stacked into cards with inset dividers between them, and
 * each widget made here gets a parent that owns it.
 */
#include "tools/math/screens/MathScreenParts.h"

#include "theme/ProgramStyle.h"
#include "platform/Icons.h"
#include "toolkit/Divider.h"
#include "toolkit/PlainTextButton.h"
#include "toolkit/ToneLabel.h"
#include "toolkit/ToolHeader.h"
#include "toolkit/ToolScreen.h"
#include "toolkit/ToolServices.h"
#include "tools/math/engine/CoinFlipModel.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QTextCharFormat>
#include <QToolButton>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStringList>
#include <QVBoxLayout>

MathCard::MathCard(QWidget* parent, qreal radius) : QFrame(parent), m_radius(radius) {}

void MathCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Palette::of(this).control);
    painter.drawRoundedRect(QRectF(rect()), m_radius, m_radius);
}

MathStatRow::MathStatRow(const QString& label, bool isText, QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(8);
    m_label = new ToneLabel(label, Style::font(13), TextTone::secondary, this);
    row->addWidget(m_label, 0, Qt::AlignVCenter);
    row->addStretch(1);
    m_value = new ToneLabel(QString(), Style::font(13), TextTone::label, this);
    m_value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_value->setWordWrap(true);
    m_value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    row->addWidget(m_value, 0, Qt::AlignVCenter);
    // Even the empty first value sets the font chosen by isText and gives the value label the
    // spoken name "<label>: ".
    setValue(QString(), isText);
}

void MathStatRow::setLabel(const QString& label)
{
    m_label->setText(label);
    // The spoken name is rebuilt from the new label and the value already shown, so renaming keeps
    // "<label>: <value>" in step.
    m_value->setAccessibleName(label + QStringLiteral(": ") + m_value->text());
}

void MathStatRow::setValue(const QString& value, bool isText)
{
    // The font is chosen on every set, because the same row can show words at one time and a
    // number at another.
    m_value->setFont(isText ? Style::font(13) : Style::monospaceFont(13));
    m_value->setText(value);
    m_value->setAccessibleName(m_label->text() + QStringLiteral(": ") + value);
}

QString MathStatRow::label() const { return m_label->text(); }

QString MathStatRow::value() const { return m_value->text(); }

MathRowCard::MathRowCard(QWidget* parent) : MathCard(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

void MathRowCard::addRow(QWidget* row)
{
    // A divider goes in only before the second and later rows, so a card of three rows holds five
    // items: row, divider, row, divider, row.
    if (layout()->count() > 0)
        layout()->addWidget(insetDivider(this, 16));
    layout()->addWidget(row);
}

MathStatCard::MathStatCard(int rows, QWidget* parent) : MathRowCard(parent)
{
    for (int i = 0; i < rows; ++i) {
        m_rows.append(new MathStatRow(QString(), false, this));
        addRow(m_rows.last());
    }
}

void MathStatCard::showRow(int index, const QString& label, const QString& value, bool isText)
{
    // The only caller shown is showRows, which stops at the shorter of the given list and the
    // card's own rows, so the index stays in range.
    m_rows[index]->setLabel(label);
    m_rows[index]->setValue(value, isText);
}

CenteredColumn addCenteredColumn(ToolScreen* screen, int maxWidth, int spacing)
{
    constexpr int padding = 24;
    CenteredColumn column;
    column.area = new QScrollArea(screen->body());
    screen->bodyLayout()->addWidget(column.area, 1);
    column.area->setWidgetResizable(true);
    column.area->setFrameShape(QFrame::NoFrame);
    // The content is resizable and capped in width, so only vertical scrolling is needed.
    column.area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ProgramStyle::overlayVerticalScrollBar(column.area);
    // Neither the viewport nor the holder paints a background, so the screen's own background
    // shows through.
    column.area->viewport()->setAutoFillBackground(false);
    auto* holder = new QWidget(column.area);
    holder->setAutoFillBackground(false);
    column.area->setWidget(holder);
    auto* centring = new QHBoxLayout(holder);
    centring->setContentsMargins(padding, padding, padding, padding);
    centring->setSpacing(0);
    column.content = new QWidget(holder);
    column.content->setMaximumWidth(maxWidth);
    // The column has stretch factor 1 and the two stretches have 0: the column grows first up to
    // maxWidth, and any width beyond that goes to the stretches on both sides, which centre it.
    centring->addStretch(0);
    centring->addWidget(column.content, 1);
    centring->addStretch(0);
    column.layout = new QVBoxLayout(column.content);
    column.layout->setContentsMargins(0, 0, 0, 0);
    column.layout->setSpacing(spacing);
    return column;
}

ToneLabel* makeCaption(const QString& text, QWidget* parent)
{
    return new ToneLabel(text, Style::font(10, QFont::DemiBold), TextTone::tertiary, parent);
}

void styleProminentButton(QPushButton* button, int width)
{
    button->setFixedWidth(width);
    button->setCursor(Qt::PointingHandCursor);
    // This runs now and again on each palette change; the colours come from the parent's palette
    // when the button has a parent.
    Style::watchPalette(button, [button] {
        const Palette& palette = Palette::of(button->parentWidget() ? button->parentWidget() : button);
        const QString sheet =
            QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 7px; padding: 7px 12px; }"
                           "QPushButton:pressed { background: %2; }"
                           "QPushButton:disabled { background: %3; color: %4; }"
                           "QPushButton:focus { outline: none; border: 2px solid %5; }")
                .arg(palette.accent.name(), palette.accent.darker(120).name(),
                     Palette::faded(palette.accent, 0.45).name(QColor::HexArgb),
                     QColor(255, 255, 255, 150).name(QColor::HexArgb), Palette::faded(palette.label, 0.6).name(QColor::HexArgb));
        // Setting a stylesheet makes Qt re-polish the widget, so an identical sheet is not set a
        // second time.
        if (button->styleSheet() != sheet)
            button->setStyleSheet(sheet);
    });
}

namespace {

// Styles the calendar just before the edit's own handling of the first press or key can pop it up.
class CalendarOnFirstUse final : public QObject {
public:
    // Parented to the edit, so it is deleted along with the edit if the user never presses a mouse
    // button or key on it.
    explicit CalendarOnFirstUse(QDateTimeEdit* edit) : QObject(edit), m_edit(edit) { edit->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        const auto type = event->type();
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick || type == QEvent::KeyPress) {
            // The filter is removed before styling, so the styling runs only once; deleteLater
            // frees the object after this call returns, not from inside its own event handling.
            m_edit->removeEventFilter(this);
            styleCalendar(m_edit->calendarWidget());
            deleteLater();
        }
        // Returning false lets the press or key still reach the edit, which then opens the
        // calendar that is now styled.
        return false;
    }

private:
    QDateTimeEdit* m_edit;
};

}  // namespace

void usePopupCalendar(QDateTimeEdit* edit)
{
    edit->setCalendarPopup(true);
    new CalendarOnFirstUse(edit);
}

void styleCalendar(QCalendarWidget* calendar)
{
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar->setGridVisible(false);
    // The month buttons are found by the object names of the calendar's built-in navigation
    // buttons. Either may be absent, and each use below checks for null first.
    auto* previous = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_prevmonth"));
    auto* next = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_nextmonth"));
    if (previous)
        previous->setAccessibleName(QStringLiteral("Previous month"));
    if (next)
        next->setAccessibleName(QStringLiteral("Next month"));
    // The keyboard lands on the calendar's inner table: it carries the calendar's name too.
    if (auto* days = calendar->findChild<QAbstractItemView*>(); days && !calendar->accessibleName().isEmpty())
        days->setAccessibleName(calendar->accessibleName());
    Style::watchPalette(calendar, [calendar, previous, next] {
        const Palette& palette = Palette::of(calendar->parentWidget() ? calendar->parentWidget() : calendar);
        if (previous)
            previous->setIcon(Icons::icon(Icons::symbolName("chevron.left"), palette.accent, Icons::Weight::semibold));
        if (next)
            next->setIcon(Icons::icon(Icons::symbolName("chevron.right"), palette.accent, Icons::Weight::semibold));
        // Weekends are days like the others.
        QTextCharFormat day;
        day.setForeground(palette.label);
        calendar->setWeekdayTextFormat(Qt::Saturday, day);
        calendar->setWeekdayTextFormat(Qt::Sunday, day);
        QTextCharFormat header;
        header.setForeground(palette.secondary);
        header.setFontPointSize(8);
        calendar->setHeaderTextFormat(header);
        const QString sheet =
            QStringLiteral("QWidget#qt_calendar_navigationbar { background: transparent; }"
                           "QToolButton { color: %1; background: transparent; border: none; font-weight: 600; padding: 2px 6px; }"
                           "QToolButton:hover { background: %4; border-radius: 5px; }"
                           "QToolButton::menu-indicator { image: none; width: 0px; }"
                           "QAbstractItemView { background: %2; color: %1; selection-background-color: %3;"
                           " selection-color: white; outline: none; border: none; }"
                           "QAbstractItemView:disabled { color: %5; }"
                           "QSpinBox { background: %2; color: %1; border: 1px solid %4; }")
                .arg(palette.label.name(QColor::HexArgb), palette.control.name(QColor::HexArgb), palette.accent.name(),
                     palette.quaternary.name(QColor::HexArgb), palette.tertiary.name(QColor::HexArgb));
        if (calendar->styleSheet() != sheet)
            calendar->setStyleSheet(sheet);
    });
}

void observeClearAllToolHistory(ToolScreen* screen, std::function<void()> clear)
{
    // The screen is the context, so the connection ends with it. Going back hands the screen to an
    // exit animation before it is deleted; the request must not reach it in that time either.
    const QMetaObject::Connection connection =
        QObject::connect(&ToolServices::of(screen), &ToolServices::clearAllToolHistory, screen, std::move(clear));
    QObject::connect(screen->header()->backButton(), &QPushButton::clicked, screen,
                     [connection] { QObject::disconnect(connection); });
}

void openSecureRandomAlert(QMessageBox*& alert, QWidget* parent, const QString& title, std::function<void()> closed)
{
    // The box is built once and kept in the caller's pointer. Later calls reopen the same box, and
    // closed is connected only on that first call, so the closed passed on a later call is never
    // connected.
    if (!alert) {
        alert = new QMessageBox(QMessageBox::Warning, title, kSecureRandomFailureMessage, QMessageBox::Ok, parent);
        // It is window-modal and shown with open() rather than exec(), so this call returns at
        // once and the alert blocks only its parent window.
        alert->setWindowModality(Qt::WindowModal);
        QObject::connect(alert, &QMessageBox::finished, parent, std::move(closed));
    }
    alert->open();
}

QList<QWidget*> layoutWidgets(const QLayout* layout)
{
    QList<QWidget*> widgets;
    for (int i = 0; i < layout->count(); ++i) {
        // Spacers and nested layouts have no widget and are skipped, so the list can be shorter
        // than count().
        if (QWidget* widget = layout->itemAt(i)->widget())
            widgets.append(widget);
    }
    return widgets;
}

void deleteLayoutItems(QLayout* layout, int keep)
{
    // Items are taken from the front, so the last keep items survive: with five items and keep 1,
    // the first four are deleted and the final stretch remains.
    while (layout->count() > keep) {
        QLayoutItem* item = layout->takeAt(0);
        // Deleting the widget also removes it from its parent. For a spacer, widget() is null and
        // deleting null does nothing.
        delete item->widget();
        delete item;
    }
}

QString spokenCaption(const QString& caption)
{
    // Words go to lower case; a lone letter such as the X of "PERCENTAGE (X)" stays a capital.
    QStringList words = caption.split(u' ');
    // Letters are counted rather than characters, so "(X)" has one letter and keeps its capital,
    // while "PERCENTAGE" has ten and is lowered.
    for (QString& word : words) {
        qsizetype letters = 0;
        for (QChar ch : word)
            letters += ch.isLetter();
        if (letters > 1)
            word = word.toLower();
    }
    QString spoken = words.join(u' ');
    // Only the first character is raised, so "FROM DATE" becomes "from date" and then "From date".
    // An empty caption is returned unchanged without being indexed.
    if (!spoken.isEmpty())
        spoken[0] = spoken[0].toUpper();
    return spoken;
}
