#include "toolkit/DateField.h"

#include "common/TypedDate.h"

#include <QDateTimeEdit>
#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QSignalBlocker>

#include <algorithm>

namespace {

class DateFieldHelper final : public QObject {
public:
    explicit DateFieldHelper(QDateTimeEdit* edit) : QObject(edit), m_edit(edit), m_line(edit->findChild<QLineEdit*>())
    {
        edit->installEventFilter(this);
        if (m_line)
            m_line->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_edit) {
            // The text inside the field: a press there while typing ends the typing first.
            if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
                finishTyping();
            return false;
        }
        switch (event->type()) {
        case QEvent::Show:
            fitWidestText();
            return false;
        case QEvent::FontChange:
        case QEvent::StyleChange:
        case QEvent::LocaleChange:
            // After the field itself has taken the change in.
            QMetaObject::invokeMethod(this, &DateFieldHelper::fitWidestText, Qt::QueuedConnection);
            return false;
        case QEvent::KeyPress:
            return keyPressed(static_cast<QKeyEvent*>(event));
        case QEvent::FocusOut:
            if (static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason) {
                finishTyping();
                return false;
            }
            [[fallthrough]];
        case QEvent::Hide:
            // The window may be going, with the screen that listens to the field half gone already:
            // the date is read once the event loop is back, unless the field has gone with it.
            QMetaObject::invokeMethod(this, &DateFieldHelper::finishTyping, Qt::QueuedConnection);
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::EnabledChange:
            finishTyping();
            return false;
        default:
            return false;
        }
    }

private:
    static bool typesText(const QKeyEvent* key)
    {
        const QString text = key->text();
        return !text.isEmpty() && text.at(0).isPrint()
               && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    }

    // Shift, Alt Gr and the like come as keys of their own before the character they make.
    static bool onlyModifies(const QKeyEvent* key)
    {
        switch (key->key()) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_Meta:
        case Qt::Key_Super_L:
        case Qt::Key_Super_R:
        case Qt::Key_Hyper_L:
        case Qt::Key_Hyper_R:
        case Qt::Key_Mode_switch:
        case Qt::Key_CapsLock:
        case Qt::Key_NumLock:
        case Qt::Key_unknown: return true;
        default: return key->key() >= Qt::Key_Dead_Grave && key->key() <= Qt::Key_Dead_Longsolidusoverlay;
        }
    }

    bool keyPressed(const QKeyEvent* key)
    {
        if (m_typing && onlyModifies(key))
            return false;
        if (m_typing) {
            switch (key->key()) {
            case Qt::Key_Backspace:
                m_typed.chop(1);
                showTyped();
                return true;
            case Qt::Key_Escape:
                m_typing = false;
                showDate();
                return true;
            default:
                if (typesText(key)) {
                    m_typed += key->text();
                    showTyped();
                    return true;
                }
                // Return, Tab, arrows, the calendar's key: the typed date is taken in before the field
                // acts on the key.
                finishTyping();
                return false;
            }
        }
        if (!typesText(key)) {
            m_digitSection = -1;
            return false;
        }
        if (m_line && !m_line->text().isEmpty() && m_line->selectedText() == m_line->text()) {
            m_typing = true;
            m_typed = key->text();
            m_digitSection = -1;
            showTyped();
            return true;
        }
        if (key->text().at(0).isDigit()) {
            m_digitSection = m_edit->currentSectionIndex();
            return false;
        }
        // A separator right after a digit that already completed its part (a month of 3 can take no
        // second digit, so the field moved on by itself) would skip the next part too.
        const bool movedOnAlready = m_digitSection >= 0 && m_edit->currentSectionIndex() > m_digitSection;
        m_digitSection = -1;
        return movedOnAlready;
    }

    // The typed text stands in the field as it is; the field itself learns of it only when it is read.
    void showTyped()
    {
        if (!m_line)
            return;
        const QSignalBlocker blocker(m_line);
        m_line->setText(m_typed);
    }

    // Setting the field's own value puts its text back, also when the value stays the same.
    void showDate() { m_edit->setDateTime(m_edit->dateTime()); }

    void finishTyping()
    {
        if (!m_typing)
            return;
        m_typing = false;
        // A field being destroyed loses its focus after its date part is gone: nothing left to set.
        if (!qobject_cast<QDateTimeEdit*>(static_cast<QObject*>(m_edit)) || !m_line)
            return;
        const std::optional<QDateTime> read =
            dates::readTypedDate(m_typed, m_edit->displayFormat(), m_edit->locale(), m_edit->dateTime());
        // The field would move a date outside its range to the nearest end: another date than the one typed.
        if (read && *read >= m_edit->minimumDateTime() && *read <= m_edit->maximumDateTime())
            m_edit->setDateTime(*read);
        showDate();
    }

    // The widest text the field's format can give: every month (the 28th of each falls on every day of
    // the week), morning and afternoon, every digit the widest one.
    void fitWidestText()
    {
        const QString format = m_edit->displayFormat();
        const QFontMetrics metrics(m_edit->font());
        QChar widestDigit = u'0';
        for (char16_t digit = u'1'; digit <= u'9'; ++digit)
            if (metrics.horizontalAdvance(QChar(digit)) > metrics.horizontalAdvance(widestDigit))
                widestDigit = QChar(digit);
        int widest = 0;
        for (int month = 1; month <= 12; ++month) {
            for (const int hour : {0, 12}) {
                QString text = m_edit->locale().toString(QDateTime(QDate(2000, month, 28), QTime(hour, 0)), format);
                for (QChar& c : text)
                    if (c.isDigit())
                        c = widestDigit;
                widest = std::max(widest, metrics.horizontalAdvance(text + u' '));
            }
        }
        // Qt's own hint holds the longer of the range's two ends the same way; add what it lacks.
        int ends = 0;
        for (const QDateTime& end : {m_edit->minimumDateTime(), m_edit->maximumDateTime()})
            ends = std::max(ends, metrics.horizontalAdvance(m_edit->locale().toString(end, format) + u' '));
        const int hinted = m_edit->sizeHint().width();
        m_edit->setMinimumWidth(hinted + std::max(0, widest - ends));
    }

    QDateTimeEdit* m_edit;
    QPointer<QLineEdit> m_line;
    bool m_typing = false;  // a date typed over the whole text, not read yet
    QString m_typed;
    int m_digitSection = -1;  // the part the last key, a digit, was typed into; -1 after any other key
};

}  // namespace

void prepareDateField(QDateTimeEdit* edit, dates::FieldShows shows)
{
    edit->setDisplayFormat(dates::fieldFormat(edit->locale(), shows));
    new DateFieldHelper(edit);
}
