/*
 * The find-and-replace screen: a find field, a replace field, a case toggle, an input editor and a
 * preview panel. Every change to any of these goes to inputsChanged, which takes a snapshot of all
 * four and hands replaceAll to a DeferredComputation. showResult writes the result to the preview:
 * a header built from the find text and the count, and the replaced text. The clear button empties
 * the three text inputs, and their change signals rebuild the preview.
 */
#include "tools/text/screens/FindReplaceView.h"
#include "toolkit/Divider.h"

#include "theme/Style.h"
#include "toolkit/DeferredComputation.h"
#include "toolkit/TextInputPanel.h"
#include "toolkit/TextOutputPanel.h"
#include "platform/Icons.h"
#include "toolkit/RoundedFieldBox.h"
#include "toolkit/ScreenLayout.h"
#include "toolkit/TextView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// An icon and a plain one-line field in a rounded box.
QLineEdit* addFieldBox(QHBoxLayout* row, QWidget* parent, const QString& prompt, QLabel*& icon)
{
    // The icon is returned through `icon` so the caller can set its pixmap later, when the palette
    // changes. The box takes a stretch of 1 in the row, so the find and replace boxes share the
    // width equally.
    auto* box = new RoundedFieldBox(parent);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(10, 6, 10, 6);
    layout->setSpacing(6);
    icon = new QLabel(box);
    icon->setFixedSize(12, 12);
    layout->addWidget(icon);
    auto* field = new QLineEdit(box);
    field->setFrame(false);
    field->setFont(Style::font(13));
    field->setPlaceholderText(prompt);
    field->setAccessibleName(prompt);
    field->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; }"));
    layout->addWidget(field, 1);
    row->addWidget(box, 1);
    return field;
}

}  // namespace

FindReplaceView::FindReplaceView(const ToolContext& context, QWidget* parent)
    : ToolScreen(context, parent)
{
    m_computation = new DeferredComputation(this);
    // Each cleared field emits its change signal, so the preview is rebuilt without a direct call;
    // focus then returns to the input.
    m_clear = addClearButton([this] {
        m_find->clear();
        m_replace->clear();
        m_input->setText(QString());
        m_input->setFocused(true);
    });

    auto* options = new QHBoxLayout;
    options->setContentsMargins(20, 10, 20, 10);
    options->setSpacing(10);
    // Filled in by addFieldBox and captured by the palette handler below, which sets their
    // pixmaps.
    QLabel* findIcon = nullptr;
    QLabel* replaceIcon = nullptr;
    m_find = addFieldBox(options, body(), QStringLiteral("Find…"), findIcon);
    auto* arrow = new QLabel(body());
    arrow->setFixedSize(11, 11);
    options->addWidget(arrow);
    m_replace = addFieldBox(options, body(), QStringLiteral("Replace with…"), replaceIcon);
    m_caseSensitive = new QPushButton(QStringLiteral("Aa"), body());
    m_caseSensitive->setCheckable(true);
    m_caseSensitive->setFont(Style::font(12));
    m_caseSensitive->setToolTip(QStringLiteral("Case sensitive"));
    m_caseSensitive->setAccessibleName(QStringLiteral("Aa"));
    m_caseSensitive->setAccessibleDescription(QStringLiteral("Case sensitive"));
    m_caseSensitive->setCursor(Qt::PointingHandCursor);
    options->addWidget(m_caseSensitive);
    bodyLayout()->addLayout(options);
    bodyLayout()->addWidget(new Divider(Qt::Horizontal, body()));

    const EditorPane pane = addEditorPane(this, QStringLiteral("Paste text here…"));
    m_input = pane.input;
    focusWhenFirstShown(this, m_input);
    m_output = new TextOutputPanel(QStringLiteral("Preview"), body());
    pane.row->addWidget(m_output, 1);
    m_computation->holdWhileStale({m_output});

    connect(m_input, &TextInputPanel::textChanged, this, &FindReplaceView::inputsChanged);
    connect(m_find, &QLineEdit::textChanged, this, &FindReplaceView::inputsChanged);
    connect(m_replace, &QLineEdit::textChanged, this, &FindReplaceView::inputsChanged);
    connect(m_caseSensitive, &QPushButton::toggled, this, &FindReplaceView::inputsChanged);
    // The tab order runs find, replace, case toggle, then the input editor.
    setTabOrder(m_find, m_replace);
    setTabOrder(m_replace, m_caseSensitive);
    setTabOrder(m_caseSensitive, m_input->editor());

    Style::watchPalette(this, [this, findIcon, replaceIcon, arrow] {
        const Palette& palette = Palette::of(this);
        const qreal dpr = devicePixelRatioF();
        findIcon->setPixmap(Icons::pixmap(QStringLiteral("magnifyingglass"), 12, palette.secondary, Icons::Weight::regular, dpr));
        replaceIcon->setPixmap(Icons::pixmap(QStringLiteral("pencil"), 12, palette.secondary, Icons::Weight::regular, dpr));
        arrow->setPixmap(Icons::pixmap(QStringLiteral("arrow.right"), 11, palette.tertiary, Icons::Weight::regular, dpr));
        m_caseSensitive->setStyleSheet(
            QStringLiteral("QPushButton { border: 0.5px solid %1; border-radius: 5px; padding: 3px 8px; background: %2; color: %3; }"
                           "QPushButton:checked { background: %4; color: white; border-color: %4; }"
                           "QPushButton:focus { outline: none; border: 1px solid %5; }")
                .arg(palette.separator.name(QColor::HexArgb), palette.control.name(), palette.label.name(QColor::HexArgb),
                     palette.accent.name(), Palette::faded(palette.accent, 0.6).name(QColor::HexArgb)));
        // The same rule as in inputsChanged: clearing is offered while the input or the find text
        // is non-empty, and replacement text alone does not enable it.
        m_clear->setActive(!m_input->isEmpty() || !m_find->text().isEmpty());
    });
    // A first run, so the preview shows its header and output before any input arrives.
    inputsChanged();
}

void FindReplaceView::inputsChanged()
{
    // All four inputs are read now and captured by value, so the work reads this snapshot and
    // never the widgets.
    const TextBuffer input = m_input->content();
    const QString find = m_find->text();
    const QString replacement = m_replace->text();
    const bool caseSensitive = m_caseSensitive->isChecked();
    m_clear->setActive(!input.isEmpty() || !find.isEmpty());
    // The result callback captures `find` from this snapshot, so the header names the find text
    // that produced the result, not the field's text at the time the result arrives.
    m_computation->run(
        input.size(),
        [input, find, replacement, caseSensitive] { return replaceAll(input.toString(), find, replacement, caseSensitive); },
        [this, find](ReplaceResult result) { showResult(result, find); });
}

void FindReplaceView::showResult(const ReplaceResult& result, const QString& find)
{
    m_output->setHeader(replacementHeader(find, result.count));
    m_output->setOutput(result.text);
}
