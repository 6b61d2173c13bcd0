#include "toolkit/DateTyping.h"

#include <QDateTimeEdit>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

class WholeDateTyping final : public QObject {
public:
    explicit WholeDateTyping(QDateTimeEdit* edit) : QObject(edit), m_edit(edit) { edit->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_edit || event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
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

private:
    QDateTimeEdit* m_edit;
    int m_digitSection = -1;  // the part the last key, a digit, was typed into; -1 after any other key
};

}  // namespace

void acceptWholeDateTyping(QDateTimeEdit* edit) { new WholeDateTyping(edit); }
