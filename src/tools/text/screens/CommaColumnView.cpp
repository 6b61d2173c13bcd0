/*
 * Builds the screen that converts between a comma-separated list and one item per line, on top of
 * LineToolScreen. It keeps two settings, the direction and whether spaces follow commas. job()
 * copies both into the function that LineToolScreen runs on the text, so every change to either
 * setting must be followed by recompute() for the output to match. The direction button switches
 * direction, clears the input and relabels the button, the placeholder and the options row.
 */
#include "tools/text/screens/CommaColumnView.h"
#include "toolkit/Divider.h"

#include "theme/Style.h"
#include "toolkit/TextInputPanel.h"
#include "platform/Icons.h"
#include "toolkit/TextView.h"
#include "toolkit/ToneLabel.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

CommaColumnView::CommaColumnView(const ToolContext& context, QWidget* parent)
    : LineToolScreen(context, QString(), parent)
{
    m_directionButton = new PlainTextButton(QString(), QString(), this);
    m_directionButton->setFlat(true);
    m_directionButton->setCursor(Qt::PointingHandCursor);
    m_directionButton->setFont(Style::font(12, QFont::Medium));
    m_directionButton->setIconSize(QSize(11, 11));
    addTrailingControl(m_directionButton);
    connect(m_directionButton, &QPushButton::clicked, this, &CommaColumnView::switchDirection);

    m_options = new QWidget(body());
    auto* options = new QVBoxLayout(m_options);
    options->setContentsMargins(0, 0, 0, 0);
    options->setSpacing(0);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(20, 7, 20, 7);
    row->addStretch(1);
    m_spaces = new QCheckBox(QStringLiteral("Spaces after commas"), m_options);
    m_spaces->setFont(Style::font(12));
    row->addWidget(m_spaces);
    options->addLayout(row);
    options->addWidget(new Divider(Qt::Horizontal, m_options));
    topLayout()->addWidget(m_options);
    // The flag is stored before recompute(), because job() reads m_spacesAfterCommas when the next
    // job is made.
    connect(m_spaces, &QCheckBox::toggled, this, [this](bool on) {
        m_spacesAfterCommas = on;
        recompute();
    });

    // The button's icon is drawn in the accent colour and the check box text in the secondary
    // colour, so a palette change sets both again.
    Style::watchPalette(this, [this] {
        refreshDirection();
        Style::setTextColor(m_spaces, Palette::of(this).secondary);
    });
    recompute();
}

LineToolScreen::Job CommaColumnView::job() const
{
    // The settings are copied into the closure, so the function never reads the view's members
    // when it runs; each recompute gets a job fixed to the settings of that moment.
    return [direction = m_direction, spaces = m_spacesAfterCommas](const QString& text) {
        CommaColumn::Result result = CommaColumn::convert(text, direction, spaces);
        // The header is built from the input text and the item count that the conversion reports.
        QString header = CommaColumn::header(text, direction, result.itemCount);
        return Result{std::move(result.output), std::move(header)};
    };
}

void CommaColumnView::switchDirection()
{
    m_direction = m_direction == Direction::commaToColumn ? Direction::columnToComma : Direction::commaToColumn;
    refreshDirection();
    // The input of one direction means nothing in the other, so it goes.
    setText(QString());
    recompute();
    // Focus goes back to the editor, so the input for the new direction can be pasted at once.
    inputPanel()->setFocused(true);
}

void CommaColumnView::refreshDirection()
{
    const QColor accent = Palette::of(this).accent;
    const QString title = CommaColumn::directionTitle(m_direction);
    m_directionButton->setText(title);
    m_directionButton->setAccessibleName(title);
    m_directionButton->setIcon(Icons::icon(QStringLiteral("arrow.left.arrow.right"), accent));
    m_directionButton->setTone(TextTone::accent);

    const QString placeholder = m_direction == Direction::commaToColumn ? QStringLiteral("Paste comma-separated values…")
                                                                        : QStringLiteral("Paste one item per line…");
    inputPanel()->editor()->setPlaceholderText(placeholder);
    inputPanel()->editor()->setAccessibleName(placeholder);
    // "Spaces after commas" only matters when lines are joined into one list, so the row shows
    // only in column-to-comma.
    m_options->setVisible(m_direction == Direction::columnToComma);
}
