/*
 * Runs a modal list picker whose rows come from the caller's function of the search text. Every
 * edit of the search field rebuilds the list from scratch. The old row widgets are hidden and
 * deleted later, and a flat button plus a divider is inserted for each row ahead of the trailing
 * stretch. Clicking a row passes its index in the latest row list to the caller's choose function
 * and then accepts the dialog. Cancel rejects it.
 */
#include "tools/clock/screens/PickListSheet.h"

#include "platform/Icons.h"
#include "toolkit/Divider.h"
#include "toolkit/ScreenLayout.h"
#include "toolkit/SymbolLabel.h"
#include "toolkit/ToneLabel.h"
#include "tools/clock/screens/ClockParts.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

PickListSheet::PickListSheet(const QString& title, const QString& placeholder, std::function<QList<Row>(const QString&)> rows,
                             std::function<void(qsizetype)> choose, QWidget* parent)
    : QDialog(parent), m_rows(std::move(rows)), m_choose(std::move(choose))
{
    setWindowTitle(title);
    setWindowModality(Qt::WindowModal);
    setFixedWidth(360);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(12);
    column->addWidget(new ToneLabel(title, Style::font(14, QFont::DemiBold), TextTone::label, this));
    m_search = new QLineEdit(this);
    m_search->setPlaceholderText(placeholder);
    m_search->setAccessibleName(QStringLiteral("Search"));
    column->addWidget(m_search);

    auto* panel = new Panel(8, this);
    const ScrollingColumn scroll = makeScrollingColumn(panel, 0);
    m_list = scroll.layout;
    // This stretch stays last. rebuild inserts rows in front of it and removes everything except
    // it, which is why its loop stops at count() > 1.
    m_list->addStretch(1);
    panel->column()->addWidget(scroll.area);
    panel->setFixedHeight(300);
    column->addWidget(panel);

    m_cancel = new TintedButton(QStringLiteral("Cancel"), QString(), Tint::accent, false, this);
    m_cancel->setAutoDefault(false);
    auto* cancelRow = new QHBoxLayout;
    cancelRow->addWidget(m_cancel);
    cancelRow->addStretch(1);
    column->addLayout(cancelRow);

    connect(m_search, &QLineEdit::textChanged, this, &PickListSheet::rebuild);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // First fill, using the empty search text.
    rebuild();
}

void PickListSheet::rebuild()
{
    // Removes every item before the final stretch. Widgets are hidden at once, and deleteLater
    // defers their destruction to the event loop.
    while (m_list->count() > 1) {
        QLayoutItem* item = m_list->takeAt(0);
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    m_buttons.clear();
    // New rows are parented to the scroll content widget that owns the list layout.
    QWidget* content = m_list->parentWidget();
    // The rows function is called on every rebuild, so the list reflects the current search text
    // and the current added flags.
    const QList<Row> rows = m_rows(m_search->text());
    int at = 0;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        auto* button = new QPushButton(content);
        button->setFlat(true);
        button->setAutoDefault(false);
        button->setCursor(Qt::PointingHandCursor);
        // Rows already added stay listed but are disabled, so they cannot be chosen.
        button->setEnabled(!row.added);
        // For example, title "Paris", subtitle "France" and added give "Paris, France, added".
        button->setAccessibleName(row.title + (row.subtitle.isEmpty() ? QString() : QStringLiteral(", ") + row.subtitle)
                                  + (row.added ? QStringLiteral(", added") : QString()));
        button->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; text-align: left; }"));
        auto* layout = new QHBoxLayout(button);
        layout->setContentsMargins(12, 8, 12, 8);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(1);
        auto* title = new ToneLabel(row.title, Style::font(13, row.subtitle.isEmpty() ? QFont::Normal : QFont::Medium), TextTone::label, button);
        // The labels let clicks through to the button underneath.
        title->setAttribute(Qt::WA_TransparentForMouseEvents);
        texts->addWidget(title);
        if (!row.subtitle.isEmpty()) {
            auto* subtitle = new ToneLabel(row.subtitle, Style::font(11), TextTone::secondary, button);
            subtitle->setAttribute(Qt::WA_TransparentForMouseEvents);
            texts->addWidget(subtitle);
        }
        layout->addLayout(texts);
        layout->addStretch(1);
        if (row.added)
            layout->addWidget(new SymbolLabel(QStringLiteral("checkmark"), 11, TextTone::green, button));
        // The button draws its content through its own layout, not its text, so its minimum height
        // is taken from that layout.
        button->setMinimumHeight(layout->sizeHint().height());
        // i indexes the rows returned for this rebuild's search text. choose runs before accept()
        // closes the sheet.
        connect(button, &QPushButton::clicked, this, [this, i] {
            m_choose(i);
            accept();
        });
        // at advances by two per row, button then divider, so every row, the last included, is
        // followed by a divider.
        m_list->insertWidget(at++, button);
        m_list->insertWidget(at++, insetDivider(content, 12));
        m_buttons << button;
    }
}
