#include "toolkit/DateField.h"

#include <QDateTimeEdit>
#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

namespace {

class DateFieldHelper final : public QObject {
public:
    explicit DateFieldHelper(QDateTimeEdit* edit) : QObject(edit), m_edit(edit) { edit->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_edit)
            return false;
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
        default:
            return false;
        }
    }

private:
    bool keyPressed(const QKeyEvent* key)
    {
        const QString typed = key->text();
        if (typed.isEmpty() || !typed.at(0).isPrint()) {
            m_digitSection = -1;
            return false;
        }
        const QLineEdit* line = m_edit->findChild<QLineEdit*>();
        if (line && !line->text().isEmpty() && line->selectedText() == line->text()) {
            // Only the first part is replaced by what comes; the key itself goes on as usual.
            m_edit->setCurrentSectionIndex(0);
            m_edit->setSelectedSection(m_edit->sectionAt(0));
        }
        if (typed.at(0).isDigit()) {
            m_digitSection = m_edit->currentSectionIndex();
            return false;
        }
        // A separator right after a digit that already completed its part (a month of 3 can take no
        // second digit, so the field moved on by itself) would skip the next part too.
        const bool movedOnAlready = m_digitSection >= 0 && m_edit->currentSectionIndex() > m_digitSection;
        m_digitSection = -1;
        return movedOnAlready;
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
    int m_digitSection = -1;  // the part the last key, a digit, was typed into; -1 after any other key
};

}  // namespace

void prepareDateField(QDateTimeEdit* edit) { new DateFieldHelper(edit); }
