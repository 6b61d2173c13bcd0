/*
 * Builds the random number screen around a RandomNumberModel that exposes the range texts, the
 * last result, the history and the error. The view pushes each edit of Min and Max into the model
 * and asks it to generate when Generate is pressed. The model's resultChanged, historyChanged and
 * errorChanged signals redraw the big number, the chip row and the error line. Copy puts the
 * model's result text on the clipboard, and a CopyFeedback switches the button to "Copied!" while
 * it reports copied.
 */
#include "tools/math/screens/RandomNumberView.h"

#include "toolkit/Accessibility.h"
#include "common/Numbers.h"
#include "platform/Icons.h"
#include "platform/Pasteboard.h"
#include "toolkit/CopyFeedback.h"
#include "toolkit/Divider.h"
#include "toolkit/ScreenLayout.h"
#include "tools/math/screens/ShrinkingLabel.h"
#include "toolkit/ToneLabel.h"
#include "toolkit/ToolServices.h"
#include "tools/math/engine/RandomNumberModel.h"
#include "tools/math/screens/MathFieldParts.h"
#include "tools/math/screens/MathScreenParts.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QFontMetrics>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

using namespace math_screens;

namespace {

// A caption above a narrow whole-number field.
QLineEdit* addRangeField(QHBoxLayout* row, QWidget* parent, const QString& caption)
{
    // The caption also serves as placeholder and accessible name. The field is fixed at 120
    // pixels, and the caption-and-field pair is appended to the given row.
    auto* part = new QVBoxLayout;
    part->setSpacing(4);
    part->addWidget(new ToneLabel(caption, Style::font(12), TextTone::secondary, parent));
    auto* field = new QLineEdit(parent);
    field->setFixedWidth(120);
    field->setFont(Style::monospaceFont(14));
    field->setPlaceholderText(caption);
    field->setAccessibleName(caption);
    part->addWidget(field);
    row->addLayout(part);
    return field;
}

}  // namespace

RandomNumberView::RandomNumberView(const ToolContext& context, QWidget* parent) : ToolScreen(context, parent)
{
    ToolServices& services = ToolServices::of(this);
    // The model draws from the tool services' random source and is a child of the view.
    m_model = new RandomNumberModel(&services.random(), this);
    m_feedback = new CopyFeedback(this);
    // Each request empties the history and nothing else.
    observeClearAllToolHistory(this, [this] { m_model->clearHistory(); });

    const ScrollingColumn scroll = makeScrollingColumn(body(), 20);
    bodyLayout()->addWidget(scroll.area, 1);
    QWidget* content = scroll.content;
    QVBoxLayout* column = scroll.layout;
    column->setContentsMargins(0, 16, 0, 20);

    // The range.
    auto* range = new QHBoxLayout;
    range->setContentsMargins(20, 0, 20, 0);
    range->setSpacing(16);
    m_min = addRangeField(range, content, QStringLiteral("Min"));
    m_max = addRangeField(range, content, QStringLiteral("Max"));
    range->addStretch(1);
    column->addLayout(range);
    // The fields are filled from the model before they are connected, so filling them does not
    // write the same texts back into the model.
    m_min->setText(m_model->minText());
    m_max->setText(m_model->maxText());
    connect(m_min, &QLineEdit::textChanged, this, [this](const QString& text) { m_model->setMinText(text); });
    connect(m_max, &QLineEdit::textChanged, this, [this](const QString& text) { m_model->setMaxText(text); });

    m_error = new ToneLabel(QString(), Style::font(12), TextTone::red, content);
    m_error->setWordWrap(true);
    m_error->setContentsMargins(20, 0, 20, 0);
    column->addWidget(m_error);
    // Both fields point to the one error line, whichever of them is at fault.
    Accessibility::describeFieldBy(m_min, m_error);
    Accessibility::describeFieldBy(m_max, m_error);

    // The number.
    auto* box = new SurfaceBox([](const Palette& p) { return p.window; }, 10, content, [](const Palette& p) { return p.separator; });
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(16, 24, 16, 24);
    m_result = new ShrinkingLabel(Style::monospaceFont(56, QFont::Bold), TextTone::tertiary, 0.4, box);
    m_result->setAlignment(Qt::AlignCenter);
    boxLayout->addWidget(m_result);
    auto* boxRow = new QHBoxLayout;
    boxRow->setContentsMargins(20, 0, 20, 0);
    boxRow->addWidget(box);
    column->addLayout(boxRow);

    // Generate and Copy.
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(20, 0, 20, 0);
    buttons->setSpacing(12);
    m_generate = new QPushButton(QStringLiteral("Generate"), content);
    m_generate->setFont(Style::font(13, QFont::Medium));
    m_generate->setIcon(Icons::icon(QStringLiteral("die.face.5"), QColor(Qt::white), Icons::Weight::medium));
    styleProminentButton(m_generate, 120);
    // Generate only asks the model; the screen updates when the model signals back.
    connect(m_generate, &QPushButton::clicked, this, [this] { m_model->generate(); });
    buttons->addWidget(m_generate);
    m_copy = new QPushButton(QStringLiteral("Copy"), content);
    m_copy->setFont(Style::font(13, QFont::Medium));
    m_copy->setCursor(Qt::PointingHandCursor);
    connect(m_copy, &QPushButton::clicked, this, [this] {
        // With no result there is nothing to copy, and the feedback is left as it is.
        if (!m_model->result())
            return;
        ToolServices::of(this).clipboard().setString(m_model->resultText());
        m_feedback->notifyCopied();
    });
    buttons->addWidget(m_copy);
    buttons->addStretch(1);
    column->addLayout(buttons);
    connect(m_feedback, &CopyFeedback::copiedChanged, this, &RandomNumberView::refreshCopyButton);

    // The history, newest at the left.
    m_historySection = new QWidget(content);
    auto* history = new QVBoxLayout(m_historySection);
    history->setContentsMargins(0, 0, 0, 0);
    history->setSpacing(8);
    history->addWidget(insetDivider(m_historySection, 20));
    auto* caption = new ToneLabel(QStringLiteral("History"), Style::font(12, QFont::Medium), TextTone::secondary, m_historySection);
    caption->setContentsMargins(20, 12, 20, 0);
    history->addWidget(caption);
    auto* chipScroll = new QScrollArea(m_historySection);
    chipScroll->setFrameShape(QFrame::NoFrame);
    chipScroll->setWidgetResizable(true);
    chipScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // One row of chips; wide numbers scroll sideways, and the row keeps room for that bar below it.
    const int chipHeight = QFontMetrics(Style::monospaceFont(13)).height() + 2 * 5;
    chipScroll->setFixedHeight(chipHeight + chipScroll->horizontalScrollBar()->sizeHint().height());
    chipScroll->viewport()->setAutoFillBackground(false);
    m_chipRow = new QWidget(chipScroll);
    m_chipRow->setAutoFillBackground(false);
    m_chipLayout = new QHBoxLayout(m_chipRow);
    m_chipLayout->setContentsMargins(20, 0, 20, 0);
    m_chipLayout->setSpacing(8);
    m_chipLayout->setAlignment(Qt::AlignTop);
    // The trailing stretch keeps the chips packed to the left, and refreshHistory inserts every
    // chip in front of it.
    m_chipLayout->addStretch(1);
    chipScroll->setWidget(m_chipRow);
    history->addWidget(chipScroll);
    column->addWidget(m_historySection);
    column->addStretch(1);

    connect(m_model, &RandomNumberModel::resultChanged, this, &RandomNumberView::refreshResult);
    connect(m_model, &RandomNumberModel::historyChanged, this, &RandomNumberView::refreshHistory);
    connect(m_model, &RandomNumberModel::errorChanged, this, &RandomNumberView::refreshError);
    Style::watchPalette(this, [this] { restyleCopyButton(); });
    // These three calls show the model's state at construction, before any signal arrives.
    refreshResult();
    refreshHistory();
    refreshError();
}

// A result switches the figure to the label tone and shows Copy. Without one, whatever resultText
// gives is drawn in the tertiary tone and Copy hides.
void RandomNumberView::refreshResult()
{
    const QString text = m_model->resultText();
    m_result->setText(text);
    m_result->setTone(m_model->result() ? TextTone::label : TextTone::tertiary);
    exposeValue(m_result, QStringLiteral("Random number"), text);
    m_copy->setVisible(m_model->result().has_value());
}

// The text changes first, then the icon and sheet, so the label and the checkmark switch together.
void RandomNumberView::refreshCopyButton()
{
    m_copy->setText(m_feedback->copied() ? QStringLiteral("Copied!") : QStringLiteral("Copy"));
    restyleCopyButton();
}

void RandomNumberView::refreshHistory()
{
    // Rebuilt whole: ten chips at most, and each draw changes every position.
    for (QLabel* chip : std::as_const(m_chips))
        delete chip->parentWidget();
    // Deleting each label's parent removes the whole chip box, which owns its label; m_chips keeps
    // only the labels.
    m_chips.clear();
    const QList<RandomHistoryEntry>& entries = m_model->history();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        auto* chip = new SurfaceBox([](const Palette& p) { return p.window; }, 6, m_chipRow,
                                    [](const Palette& p) { return p.separator; });
        auto* chipLayout = new QHBoxLayout(chip);
        chipLayout->setContentsMargins(10, 5, 10, 5);
        const QString value = numbers::format("%lld", static_cast<long long>(entries[i].value));
        auto* label = new ToneLabel(value, Style::monospaceFont(13), TextTone::label, chip);
        exposeValue(label, QStringLiteral("History"), value);
        chipLayout->addWidget(label);
        // Chip i goes to layout position i, in front of the stretch, so the chips read left to
        // right in the order history() returns them.
        m_chipLayout->insertWidget(int(i), chip);
        m_chips.append(label);
    }
    // The whole section, divider and caption included, hides while the history is empty.
    m_historySection->setVisible(!entries.isEmpty());
}

// The error line's text and visibility follow the model's optional error, and it is announced on
// each errorChanged.
void RandomNumberView::refreshError()
{
    const std::optional<QString>& error = m_model->error();
    m_error->setText(error.value_or(QString()));
    m_error->setVisible(error.has_value());
    Accessibility::announce(m_error);
}

// Rebuilds the icon and sheet from the current palette, so it serves both palette changes and
// copy-state changes. The checkmark replaces the copy icon while the feedback reports copied.
void RandomNumberView::restyleCopyButton()
{
    const Palette& palette = Palette::of(this);
    const bool copied = m_feedback->copied();
    m_copy->setIcon(Icons::icon(copied ? QStringLiteral("checkmark") : QStringLiteral("doc.on.doc"), palette.label, Icons::Weight::medium));
    m_copy->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: %2; border: 0.5px solid %3; border-radius: 6px; padding: 5px 12px; }"
                       "QPushButton:pressed { background: %4; }"
                       "QPushButton:focus { border: 1.5px solid %5; }")
            .arg(palette.control.name(), palette.label.name(QColor::HexArgb), palette.separator.name(QColor::HexArgb),
                 palette.quaternary.name(QColor::HexArgb), Palette::faded(palette.accent, 0.7).name(QColor::HexArgb)));
}
