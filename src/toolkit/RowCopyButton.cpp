/*
 * Narrows the inline copy button to an icon-only control with an accessible name and no tooltip.
 * It paints its own centred 11-point icon: a copy symbol, a green checkmark while copied() holds,
 * and the tertiary colour when disabled.
 */
#include "toolkit/RowCopyButton.h"

#include "theme/Style.h"
#include "toolkit/TextInputPanel.h"
#include "toolkit/ToolScreen.h"
#include "platform/Icons.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>

RowCopyButton::RowCopyButton(const QString& accessibleName, bool enabledWhenEmpty, QWidget* parent)
    : InlineCopyButton(QString(), parent), m_enabledWhenEmpty(enabledWhenEmpty)
{
    setToolTip(QString());
    setAccessibleName(accessibleName);
    // Until a value is set, the button is enabled only if enabledWhenEmpty asks for it.
    setEnabled(enabledWhenEmpty);
}

void RowCopyButton::setValue(const QString& value)
{
    InlineCopyButton::setValue(value);
    // With enabledWhenEmpty the button is enabled again after the base takes the value, whatever
    // that value is.
    if (m_enabledWhenEmpty)
        setEnabled(true);
}

void RowCopyButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const Palette& palette = Palette::of(this);
    QColor color = copied() ? palette.green : palette.secondary;
    // Disabled overrides both states, so a copied but disabled button still shows the tertiary
    // colour.
    if (!isEnabled())
        color = palette.tertiary;
    const QPixmap icon = copied() ? Icons::pixmap(QStringLiteral("checkmark"), 11, color, Icons::Weight::regular, devicePixelRatioF())
                                  : Icons::pixmap(QStringLiteral("doc.on.doc"), 11, color, Icons::Weight::regular, devicePixelRatioF());
    // (width − 11) / 2 centres the icon; in a 20-wide button it starts at 4.
    painter.drawPixmap(QPoint((width() - 11) / 2, (height() - 11) / 2), icon);
}
