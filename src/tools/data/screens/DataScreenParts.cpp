/*
 * Holds the small pieces the data screens share: the mode picker with its accessible group name,
 * the "Working…" header, the "Clear Input?" alert and the error panel. The alert is created, wired
 * and opened here, then returned to the caller. The caller stores it and learns from its
 * destruction when it is gone. The error panel keeps the last message it was given, shows it as
 * plain selectable text inside a scroll area, and repaints the scroll area's background whenever
 * the palette changes.
 */
#include "tools/data/screens/DataScreenParts.h"

#include "theme/ProgramStyle.h"
#include "theme/Style.h"
#include "toolkit/Divider.h"
#include "toolkit/SegmentedPicker.h"
#include "toolkit/SymbolLabel.h"
#include "toolkit/ToneLabel.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

SegmentedPicker* modePicker(const QStringList& titles, int width, const QString& accessibleName, QWidget* parent)
{
    auto* picker = new SegmentedPicker(titles, width, parent);
    picker->setAccessibleName(accessibleName);
    return picker;
}

QString workingText() { return QStringLiteral("Working…"); }

QMessageBox* askToClearInput(QWidget* screen, std::function<void()> clear)
{
    auto* box = new QMessageBox(QMessageBox::NoIcon, QStringLiteral("Clear Input?"),
                                QStringLiteral("Switching modes will clear your current input."), QMessageBox::NoButton,
                                screen);
    box->setWindowModality(Qt::WindowModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    QAbstractButton* clearButton = box->addButton(QStringLiteral("Clear"), QMessageBox::DestructiveRole);
    QPushButton* keep = box->addButton(QStringLiteral("Keep"), QMessageBox::RejectRole);
    // Keep is both the default and the escape button, so Return or Esc keeps the text; only a
    // click on Clear empties it.
    box->setDefaultButton(keep);
    box->setEscapeButton(keep);
    // The screen is the context of the connection, so `clear` cannot run after the screen is gone.
    QObject::connect(clearButton, &QAbstractButton::clicked, screen, std::move(clear));
    box->open();
    return box;
}

DataScreenErrorPanel::DataScreenErrorPanel(QWidget* parent) : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(14, 8, 14, 8);
    header->setSpacing(6);
    header->addWidget(new SymbolLabel(QStringLiteral("exclamationmark.triangle.fill"), 11, TextTone::orange, this));
    auto* title = new ToneLabel(QStringLiteral("Parse error"), 11, QFont::Normal, TextTone::secondary, this);
    header->addWidget(title);
    header->addStretch(1);
    column->addLayout(header);
    column->addWidget(new Divider(Qt::Horizontal, this));

    m_scroll = new QScrollArea(this);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ProgramStyle::overlayVerticalScrollBar(m_scroll);
    m_text = new ToneLabel(QString(), 13, QFont::Normal, TextTone::orange);
    m_text->setTextFormat(Qt::PlainText);  // the reader's message may quote the input
    m_text->setWordWrap(true);
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_text->setFocusPolicy(Qt::StrongFocus);
    m_text->setContentsMargins(12, 12, 12, 12);
    // An ignored width lets long messages wrap to the scroll area's width instead of widening the
    // column. Horizontal scrolling is off, so wrapping is the only way the text fits.
    m_text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_scroll->setWidget(m_text);
    column->addWidget(m_scroll, 1);
    // The viewport takes the control colour, and this runs again on each palette change, so the
    // panel keeps up with theme switches.
    Style::watchPalette(this, [this] {
        const QColor background = Palette::of(this).control;
        QPalette palette = m_scroll->viewport()->palette();
        palette.setColor(QPalette::Window, background);
        m_scroll->viewport()->setPalette(palette);
        m_scroll->viewport()->setAutoFillBackground(true);
    });
}

void DataScreenErrorPanel::setMessage(const QString& message)
{
    // Kept apart from the label so that message() returns exactly what was set.
    m_message = message;
    m_text->setText(message);
    m_text->setAccessibleName(QStringLiteral("Parse error: ") + message);
    // The panel and its label both carry the message, so a screen reader hears it from whichever
    // one gets focus.
    setAccessibleName(QStringLiteral("Parse error: ") + message);
}
