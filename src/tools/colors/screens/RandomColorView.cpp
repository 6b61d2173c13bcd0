/*
 * Builds the random colour screen: a large swatch with its texts, a button that draws another
 * colour, and a row of recent colours that copy their hex text when clicked. The view holds a
 * RandomColorModel and redraws from its signals: currentColorChanged reaches showCurrent and
 * historyChanged reaches showHistory. The button and the first showing of the screen ask the model
 * to draw, using the random source from ToolServices. One history button per historyLimit slot is
 * made up front; showHistory fills the first ones and hides the rest.
 */
#include "tools/colors/screens/RandomColorView.h"

#include "platform/Pasteboard.h"
#include "theme/FocusRing.h"
#include "toolkit/PlainButton.h"
#include "toolkit/ToolServices.h"
#include "tools/colors/engine/QColorBridge.h"
#include "tools/colors/screens/ColorScreenParts.h"
#include "tools/colors/screens/ColorSwatch.h"
#include "tools/colors/screens/ColorValueRow.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// One earlier colour: its swatch over its hex text. A click copies the hex text and changes nothing
// else on the screen.
class RecentColorButton final : public PlainButton {
public:
    explicit RecentColorButton(QWidget* parent) : PlainButton(parent)
    {
        // The height is the 50-pixel swatch, a 6-pixel gap and a 14-pixel text line, 70 in all.
        setFixedHeight(swatchHeight + 6 + 14);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setMinimumWidth(24);
        FocusRing::setShape(this, 6);
        setAccessibleDescription(QStringLiteral("Copy to clipboard"));
        connect(this, &QAbstractButton::clicked, this, [this] { ToolServices::of(this).clipboard().setString(m_hex); });
    }

    void setColor(Rgb color)
    {
        m_color = color;
        // The hex text is kept once and used for the accessible name, the painted caption and the
        // copied text.
        m_hex = formatHexColor(color);
        setAccessibleName(m_hex);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const Palette& palette = Palette::of(this);
        // The swatch is inset by half a pixel so its 1-pixel border lies on pixel centres.
        const QRectF swatch(0.5, 0.5, width() - 1.0, swatchHeight - 1.0);
        painter.setBrush(qColorFromColor(colorFromRGB(m_color)));
        painter.setPen(QPen(palette.separator, 1));
        painter.drawRoundedRect(swatch, 6, 6);
        painter.setPen(palette.secondary);
        const QFont font = Style::monospaceFont(10, QFont::Medium);
        painter.setFont(font);
        const QRect text(0, swatchHeight + 6, width(), height() - swatchHeight - 6);
        // Hex text wider than the button is cut short with an ellipsis instead of overflowing.
        painter.drawText(text, Qt::AlignHCenter | Qt::AlignTop,
                         QFontMetrics(font).elidedText(m_hex, Qt::ElideRight, width()));
    }

private:
    static constexpr int swatchHeight = 50;
    Rgb m_color;
    QString m_hex;
};

}  // namespace

RandomColorView::RandomColorView(const ToolContext& context, QWidget* parent) : ToolScreen(context, parent)
{
    QVBoxLayout* column = colorui::addColorColumn(this, 16);
    QWidget* content = column->parentWidget();

    m_swatch = new ColorSwatch(120, content, -1, 12);
    m_swatch->setCaption(QStringLiteral("Color"));
    column->addWidget(m_swatch);

    m_rows = new ColorTextRows(36, true, 8, content);
    column->addWidget(m_rows);

    m_generate = new QPushButton(QStringLiteral("Generate Another"), content);
    m_generate->setFont(Style::font(13, QFont::DemiBold));
    colorui::styleProminentButton(m_generate, QString(), 32);
    connect(m_generate, &QPushButton::clicked, this, [this] { m_model.generate(ToolServices::of(this).random()); });
    column->addWidget(m_generate);

    m_historySection = new QWidget(content);
    auto* history = new QVBoxLayout(m_historySection);
    history->setContentsMargins(0, 0, 0, 0);
    history->setSpacing(8);
    history->addWidget(colorui::sectionCaption(QStringLiteral("Recent Colors"), m_historySection));
    auto* entries = new QHBoxLayout;
    entries->setSpacing(8);
    // The buttons are created once; showHistory only changes their colours and visibility.
    for (qsizetype i = 0; i < RandomColorModel::historyLimit; ++i) {
        auto* entry = new RecentColorButton(m_historySection);
        entries->addWidget(entry, 1);
        m_entries.append(entry);
    }
    history->addLayout(entries);
    column->addWidget(m_historySection);
    column->addStretch(1);
    column->addSpacing(16);

    connect(&m_model, &RandomColorModel::currentColorChanged, this, &RandomColorView::showCurrent);
    connect(&m_model, &RandomColorModel::historyChanged, this, &RandomColorView::showHistory);
    // Posted twice for one request; the second finds the history empty already.
    connect(&ToolServices::of(this), &ToolServices::clearAllToolHistory, this, [this] { m_model.clearHistory(); });
    // These two calls show the model's starting state before any signal has arrived.
    showCurrent();
    showHistory();
    // The first colour is drawn when the screen first appears, not when it is built.
    colorui::whenFirstShown(this, [this] { m_model.drawCurrent(ToolServices::of(this).random()); });
}

bool RandomColorView::historyVisible() const { return !m_historySection->isHidden(); }

QList<PlainButton*> RandomColorView::historyEntries() const
{
    QList<PlainButton*> shown;
    for (PlainButton* entry : m_entries)
        if (!entry->isHidden())
            shown.append(entry);
    return shown;
}

void RandomColorView::showCurrent()
{
    const Rgb color = m_model.currentColor();
    m_swatch->setFill(color);
    m_rows->setTexts(colorTexts(color));
}

void RandomColorView::showHistory()
{
    const QList<Rgb>& history = m_model.history();
    m_historySection->setVisible(!history.isEmpty());
    // For example, with three colours in the history, entries 0 to 2 show them newest first and
    // every later entry is hidden.
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        const bool used = i < history.size();
        if (used)
            static_cast<RecentColorButton*>(m_entries[i])->setColor(history[i]);
        m_entries[i]->setVisible(used);
    }
}
