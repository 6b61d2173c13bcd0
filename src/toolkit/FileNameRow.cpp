/*
 * Puts a symbol, an elided name label that takes the spare width and a change button in one row.
 * The button's clicks are re-emitted as changeClicked, and fileName() reads back the full name
 * rather than the shortened one shown.
 */
#include "toolkit/FileNameRow.h"

#include "theme/Style.h"
#include "toolkit/ElidedLabel.h"
#include "toolkit/PlainTextButton.h"
#include "toolkit/SymbolLabel.h"

#include <QHBoxLayout>

FileNameRow::FileNameRow(const QString& symbol, const QString& changeTitle, QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(new SymbolLabel(symbol, 14, TextTone::secondary, this));
    m_name = new ElidedLabel(this);
    m_name->setFont(Style::font(13, QFont::Medium));
    // Stretch 1 gives the name all spare width, which keeps the change button at the far end.
    row->addWidget(m_name, 1);
    m_change = new PlainTextButton(changeTitle, QString(), this);
    m_change->setTone(TextTone::accent);
    connect(m_change, &QPushButton::clicked, this, &FileNameRow::changeClicked);
    row->addWidget(m_change);
}

void FileNameRow::setFileName(const QString& name)
{
    m_name->setFullText(name);
    // The label may show only the start of a long name; a screen reader gets all of it.
    m_name->setAccessibleName(QStringLiteral("File: ") + name);
}

QString FileNameRow::fileName() const { return m_name->fullText(); }
