/*
 * Fills a tool screen's body with a centred column, held in the middle by a stretch above and
 * below: a faded icon of the tool, "Coming Soon", and a line naming the tool.
 */
#include "toolkit/PlaceholderToolView.h"

#include "theme/Style.h"
#include "platform/Icons.h"

#include <QLabel>
#include <QVBoxLayout>

PlaceholderToolView::PlaceholderToolView(const ToolContext& context, QWidget* parent)
    : ToolScreen(context, parent)
{
    auto* layout = bodyLayout();
    layout->addStretch(1);

    auto* icon = new QLabel(body());
    icon->setAlignment(Qt::AlignCenter);
    layout->addWidget(icon);
    layout->addSpacing(16);

    auto* title = new QLabel(QStringLiteral("Coming Soon"), body());
    title->setFont(Style::font(16, QFont::DemiBold));
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    layout->addSpacing(16);

    auto* message = new QLabel(context.tool.name + QStringLiteral(" hasn't been built yet."), body());
    message->setFont(Style::font(13));
    message->setAlignment(Qt::AlignCenter);
    layout->addWidget(message);
    layout->addStretch(1);

    // Colours are read from the current palette inside the watcher, so a theme change redraws the
    // icon and recolours both labels; the tool's symbol is captured by value for these redraws.
    Style::watchPalette(this, [this, icon, title, message, symbol = context.tool.icon] {
        const Palette& palette = Palette::of(this);
        icon->setPixmap(Icons::pixmap(symbol, 40, Palette::faded(palette.accent, 0.5), Icons::Weight::light,
                                      devicePixelRatioF()));
        Style::setTextColor(title, palette.secondary);
        Style::setTextColor(message, palette.tertiary);
    });
}
