/*
 * Implements the word counter: an editor pane beside a fixed 220 px column of seven StatRows. Each
 * edit sends the text to the DeferredComputation, and the finished TextStatistics are written into
 * the rows by index. StatRow watches its caption's resizes and switches word wrap on only when the
 * caption no longer fits on one line, so the figure keeps its full width.
 */
#include "tools/text/screens/WordCounterView.h"
#include "toolkit/Divider.h"

#include "theme/Style.h"
#include "toolkit/DeferredComputation.h"
#include "toolkit/TextInputPanel.h"
#include "toolkit/RowCopyButton.h"
#include "toolkit/ScreenLayout.h"
#include "toolkit/ToneLabel.h"
#include "toolkit/ValueLabel.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

StatRow::StatRow(const QString& label, QWidget* parent) : QWidget(parent), m_label(label)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 10, 16, 10);
    row->setSpacing(6);
    // The caption takes what the figure leaves; the figure always keeps its whole width.
    m_name = new ToneLabel(label, Style::font(12), TextTone::secondary, this);
    // With the Ignored horizontal policy the layout can shrink the caption below its text width,
    // and stretch 1 gives it whatever the figure and button leave.
    m_name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Minimum);
    m_name->setMinimumWidth(0);
    // The row filters the caption's own events, so that resizes trigger fitCaption.
    m_name->installEventFilter(this);
    row->addWidget(m_name, 1);
    m_value = new ValueLabel(label, Style::font(13, QFont::DemiBold), TextTone::label, this);
    // The Minimum policy keeps the figure at least as wide as its size hint.
    m_value->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    row->addWidget(m_value);
    // The button's name is built from the caption, so "Words" becomes "Copy words".
    m_copy = new RowCopyButton(QStringLiteral("Copy ") + label.toLower(), true, this);
    m_copy->setToolTip(QStringLiteral("Copy ") + label.toLower());
    row->addWidget(m_copy);
}

void StatRow::setValue(std::int64_t value)
{
    // The shown figure follows the user's locale; the copied one is plain digits.
    showValue(QLocale().toString(qlonglong(value)), QString::number(value));
}

QString StatRow::shownValue() const { return m_value->text(); }

QLabel* StatRow::valueLabel() const { return m_value; }

void StatRow::showValue(const QString& shown, const QString& copied)
{
    m_value->setValue(shown);
    m_copy->setValue(copied);
}

bool StatRow::captionShownWhole() const
{
    const QRect room = m_name->contentsRect();
    // On one line the caption's width is checked against the room. When wrapped, its wrapped
    // height is checked against the label's height.
    if (!m_name->wordWrap())
        return m_name->fontMetrics().horizontalAdvance(m_label) <= room.width();
    return m_name->fontMetrics().boundingRect(room, Qt::TextWordWrap, m_label).height() <= room.height();
}

bool StatRow::eventFilter(QObject* watched, QEvent* event)
{
    // The event is passed on to the base filter, so the caption still handles its own resize.
    if (watched == m_name && event->type() == QEvent::Resize)
        fitCaption();
    return QWidget::eventFilter(watched, event);
}

void StatRow::fitCaption()
{
    // The column is narrow: beside a large figure a long caption goes onto a second line rather than
    // being cut, and the figure always keeps its whole width.
    const bool fits = m_name->fontMetrics().horizontalAdvance(m_label) <= m_name->contentsRect().width();
    // Returns when the wrap state already matches. This avoids re-setting it and calling
    // updateGeometry on every resize. For example, if wrap is off and the text fits, !fits is
    // false, which equals wordWrap().
    if (m_name->wordWrap() == !fits)
        return;
    m_name->setWordWrap(!fits);
    // The layout has to ask again for the row's height, because a wrapped caption needs two lines.
    updateGeometry();
}

WordCounterView::WordCounterView(const ToolContext& context, QWidget* parent)
    : ToolScreen(context, parent)
{
    // Created first, because textChanged, called at the end of the constructor, runs through it.
    m_computation = new DeferredComputation(this);
    // The lambda reads m_input, which is assigned below. That works because it runs only on a
    // click.
    m_clear = addClearButton([this] {
        m_input->setText(QString());
        m_input->setFocused(true);
    });

    const EditorPane pane = addEditorPane(this, QStringLiteral("Paste or type your text here…"));
    m_input = pane.input;
    focusWhenFirstShown(this, m_input);

    auto* column = new QWidget(body());
    column->setFixedWidth(220);
    auto* rows = new QVBoxLayout(column);
    rows->setContentsMargins(0, 8, 0, 0);
    rows->setSpacing(0);
    const QString labels[6] = {QStringLiteral("Words"),     QStringLiteral("Characters"),
                               QStringLiteral("Characters (no spaces)"), QStringLiteral("Sentences"),
                               QStringLiteral("Paragraphs"), QStringLiteral("Lines")};
    // Each of the six count rows is followed by an inset divider. The reading-time row comes last
    // with none, and the stretch keeps the rows at the top.
    for (int i = 0; i < 6; ++i) {
        m_rows[i] = new StatRow(labels[i], column);
        rows->addWidget(m_rows[i]);
        rows->addWidget(insetDivider(column, 16));
    }
    // Index 6 is built as a TextStatRow, and showStatistics relies on this when it casts.
    m_rows[6] = new TextStatRow(QStringLiteral("Reading Time"), column);
    rows->addWidget(m_rows[6]);
    rows->addStretch(1);
    pane.row->addWidget(column);
    m_computation->holdWhileStale({column});

    connect(m_input, &TextInputPanel::textChanged, this, &WordCounterView::textChanged);
    // An empty buffer sets the first figures and leaves the clear button inactive before any
    // typing.
    textChanged(TextBuffer());
    Style::watchPalette(this, [this] {
        // On a theme change the clear button's state is set again from whether the editor is
        // empty.
        m_clear->setActive(!m_input->isEmpty());
    });
}

void WordCounterView::textChanged(const TextBuffer& text)
{
    m_clear->setActive(!text.isEmpty());
    // The worker lambda captures the buffer by value, so it works on the text as it was at this
    // edit. The results come back through showStatistics.
    m_computation->run(text.size(), [text] { return textStatistics(text.toString()); },
                       [this](TextStatistics stats) { showStatistics(stats); });
}

void WordCounterView::showStatistics(const TextStatistics& stats)
{
    // This is kept so that statistics() returns the last figures shown.
    m_stats = stats;
    m_rows[0]->setValue(stats.words);
    m_rows[1]->setValue(stats.characters);
    m_rows[2]->setValue(stats.charactersNoSpaces);
    m_rows[3]->setValue(stats.sentences);
    m_rows[4]->setValue(stats.paragraphs);
    m_rows[5]->setValue(stats.lines);
    // The cast is needed because TextStatRow::setValue(QString) hides StatRow's integer overload.
    // It is valid only because slot 6 was built as a TextStatRow.
    static_cast<TextStatRow*>(m_rows[6])->setValue(stats.readingTimeText());
}
