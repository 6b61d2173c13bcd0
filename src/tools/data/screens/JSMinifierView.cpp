/*
 * Builds the JavaScript minifier on the line-tool screen. The constructor styles the input bar and
 * the output pane, and builds a statistics row that starts hidden. The job closure runs on the
 * text it is given: it minifies, counts the bytes before and after, builds the header, and returns
 * the two counts as the result's details. After each shown result, refreshStatistics() reads those
 * counts back by position. It shows the original size whenever the editor has text, and the
 * minified size and percentage only when there is a positive saving.
 */
#include "tools/data/screens/JSMinifierView.h"

#include "theme/Style.h"
#include "toolkit/Divider.h"
#include "toolkit/SymbolLabel.h"
#include "toolkit/TextInputPanel.h"
#include "toolkit/TextOutputPanel.h"
#include "toolkit/TextView.h"
#include "toolkit/ToneLabel.h"
#include "tools/data/engine/JsMinifier.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// A symbol and its text side by side, as one item of the statistics row.
QWidget* symbolItem(const QString& symbol, ToneLabel* label, QWidget* parent)
{
    auto* item = new QWidget(parent);
    auto* row = new QHBoxLayout(item);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addWidget(new SymbolLabel(symbol, 12, TextTone::secondary, item));
    // The caller's label is reparented into the item, which lets the constructor create labels
    // without a parent and keep pointers to them.
    label->setParent(item);
    label->setTextFormat(Qt::PlainText);
    row->addWidget(label);
    return item;
}

}  // namespace

JSMinifierView::JSMinifierView(const ToolContext& context, QWidget* parent)
    : LineToolScreen(context, QString(), parent)
{
    // The editor under its own bar, which holds "Clear" while there is text; code reads in columns.
    addInputBar({QStringLiteral("JavaScript Input").toUpper(), Style::font(11, QFont::DemiBold), QMargins(12, 8, 12, 8),
                 true});
    inputPanel()->editor()->setAccessibleName(QStringLiteral("JavaScript Input"));
    inputPanel()->editor()->setFont(Style::monospaceFont(12));
    // The code sits 10 points inside the pane, as its minified form does beside it.
    inputPanel()->layout()->setContentsMargins(0, 0, 0, 0);
    inputPanel()->editor()->setDocumentMargin(10);
    // The result on a lighter ground, with the small copy icon and a hint while there is none.
    TextOutputPanel* output = outputPanel();
    output->setCompactCopy(true);
    output->setFadedBackground(true);
    output->setEmptyText(QStringLiteral("Paste JavaScript on the left to minify"));
    output->headerLabel()->setFont(Style::font(11, QFont::DemiBold));
    output->outputView()->setFont(Style::monospaceFont(12));
    output->outputView()->setDocumentMargin(10);
    // The statistics row goes into the top layout, above the panes.
    m_statistics = new QWidget(body());
    auto* column = new QVBoxLayout(m_statistics);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(20, 8, 20, 8);
    row->setSpacing(20);
    m_original = new ToneLabel(QString(), 12, QFont::Normal, TextTone::secondary);
    row->addWidget(symbolItem(QStringLiteral("doc.text"), m_original, m_statistics));

    m_savingItems = new QWidget(m_statistics);
    auto* saving = new QHBoxLayout(m_savingItems);
    saving->setContentsMargins(0, 0, 0, 0);
    saving->setSpacing(20);
    m_minified = new ToneLabel(QString(), 12, QFont::Normal, TextTone::secondary);
    saving->addWidget(symbolItem(QStringLiteral("arrow.down.circle"), m_minified, m_savingItems));
    m_smaller = new ToneLabel(QString(), 12, QFont::Medium, TextTone::accent, m_savingItems);
    m_smaller->setTextFormat(Qt::PlainText);
    saving->addWidget(m_smaller);
    row->addWidget(m_savingItems);
    row->addStretch(1);
    column->addLayout(row);
    column->addWidget(new Divider(Qt::Horizontal, m_statistics));
    topLayout()->addWidget(m_statistics);
    // Hidden until a shown result finds text in the editor.
    m_statistics->hide();

    // Statistics follow each shown result rather than each edit, so they always match the output
    // on screen.
    connect(this, &LineToolScreen::resultShown, this, [this] { refreshStatistics(); });
    recompute();
}

LineToolScreen::Job JSMinifierView::job() const
{
    return [](const QString& text) {
        // Empty input skips the minifier and leaves the output empty.
        QString output = text.isEmpty() ? QString() : JsMinifier::minify(text);
        // Counted here, with the result: a pass over megabytes has no place on the UI thread.
        const std::int64_t inputBytes = JsMinifier::byteCount(text);
        const std::int64_t outputBytes = JsMinifier::byteCount(output);
        const QString header = JsMinifier::savingsText(inputBytes, outputBytes, output.isEmpty());
        // The details are input bytes then output bytes, in that order; refreshStatistics reads
        // them by index.
        return Result{std::move(output), header.toUpper(), QVariantList{qint64(inputBytes), qint64(outputBytes)}};
    };
}

void JSMinifierView::refreshStatistics()
{
    const QVariantList counts = resultDetails().toList();
    // Before any result the list is empty, and value() gives an invalid variant, which reads as 0.
    const std::int64_t inputBytes = counts.value(0).toLongLong();
    const std::int64_t outputBytes = counts.value(1).toLongLong();
    // The row follows the editor's emptiness, not the counts, so a non-empty input whose output is
    // empty still shows it.
    m_statistics->setVisible(!inputPanel()->isEmpty());
    m_original->setText(JsMinifier::originalBytesText(inputBytes));
    m_original->setAccessibleName(m_original->text());

    const std::optional<double> saved = JsMinifier::saving(inputBytes, outputBytes);
    // With no saving, or one of zero or less, only the original size is shown.
    const bool showsSaving = saved && *saved > 0;
    m_savingItems->setVisible(showsSaving);
    // The hidden labels are not updated, so they keep their old text until a positive saving shows
    // them again.
    if (showsSaving) {
        m_minified->setText(JsMinifier::minifiedBytesText(outputBytes));
        m_minified->setAccessibleName(m_minified->text());
        m_smaller->setText(JsMinifier::smallerText(*saved));
        m_smaller->setAccessibleName(m_smaller->text());
    }
}
