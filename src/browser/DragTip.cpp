/*
 * Builds a one-line tip bar (icon, elided text, a "Don't show again" box and a close button) that
 * only reports the box's toggles and the button's clicks as signals and leaves storing and hiding
 * to its owner. reveal shows or hides it, at once or by running a QVariantAnimation from 0 to 1
 * (or back) that caps the widget's maximum height at that fraction of its size hint. When the
 * animation ends, a collapse hides the widget, and the cap is lifted either way. A palette watcher
 * recolours the icon and texts whenever the palette changes.
 */
#include "browser/DragTip.h"

#include "toolkit/ElidedLabel.h"
#include "toolkit/SymbolButton.h"

#include "app/AppState.h"
#include "theme/Style.h"
#include "platform/Icons.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

DragTip::DragTip(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(20, 8, 20, 8);
    layout->setSpacing(10);
    m_icon = new QLabel(this);
    m_icon->setFixedSize(12, 12);
    layout->addWidget(m_icon);
    // One line, cut short with "…" where the window is too narrow for all of it.
    const QString tip = QStringLiteral("Tip: Drag to reorder your favorites. This updates the order in the Menu Bar.");
    m_text = new ElidedLabel(this);
    m_text->setFont(Style::font(12));
    m_text->setFullText(tip);
    m_text->setAccessibleName(tip);
    layout->addWidget(m_text, 1);
    m_check = new QCheckBox(QStringLiteral("Don't show again"), this);
    m_check->setFont(Style::font(11));
    layout->addWidget(m_check);
    m_close = new SymbolButton(Icons::symbolName("xmark"), 10, 18, QStringLiteral("Close tip"), this);
    // m_close is held as a QAbstractButton, so it is cast back to reach the symbol weight.
    static_cast<SymbolButton*>(m_close)->setSymbolWeight(int(Icons::Weight::medium));
    layout->addWidget(m_close);
    connect(m_check, &QCheckBox::toggled, this, &DragTip::doNotShowAgainToggled);
    connect(m_close, &QAbstractButton::clicked, this, &DragTip::closeRequested);

    m_animation = new QVariantAnimation(this);
    m_animation->setEasingCurve(QEasingCurve::OutQuad);
    connect(m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& v) { setMaximumHeight(qRound(v.toReal() * sizeHint().height())); });
    connect(m_animation, &QVariantAnimation::finished, this, [this] {
        if (m_animation->endValue().toReal() == 0.0)
            hide();
        // Lifted after both directions, so a finished tip never keeps a stale cap that would clip
        // it in later layouts.
        setMaximumHeight(QWIDGETSIZE_MAX);
    });

    Style::watchPalette(this, [this] {
        const Palette& palette = Palette::of(this);
        m_icon->setPixmap(Icons::pixmap(QStringLiteral("line.3.horizontal"), 12, palette.secondary,
                                        Icons::Weight::medium, devicePixelRatioF()));
        Style::setTextColor(m_text, palette.secondary);
        Style::setTextColor(m_check, palette.secondary);
    });
}

void DragTip::setChecked(bool checked)
{
    // Setting the box from stored state must not come back out as a user toggle through
    // doNotShowAgainToggled.
    const QSignalBlocker block(m_check);
    m_check->setChecked(checked);
}

void DragTip::reveal(bool shown, int durationMs)
{
    // A running slide is dropped, and a new one restarts from 0 or 1 rather than from the current
    // height.
    m_animation->stop();
    // A zero or negative duration shows or hides at once, without an animation.
    if (durationMs <= 0) {
        setVisible(shown);
        setMaximumHeight(QWIDGETSIZE_MAX);
        return;
    }
    // Already fully open with no cap: sliding in again would first collapse it to 0 and flicker.
    if (shown && isVisible() && maximumHeight() == QWIDGETSIZE_MAX)
        return;
    if (!shown && !isVisible())
        return;
    m_animation->setDuration(durationMs);
    m_animation->setStartValue(shown ? 0.0 : 1.0);
    m_animation->setEndValue(shown ? 1.0 : 0.0);
    if (shown) {
        // Capped at 0 before it is shown, so the first painted frame is empty rather than full
        // height.
        setMaximumHeight(0);
        show();
    }
    m_animation->start();
}

void DragTip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Palette::faded(Palette::of(this).quaternary, 0.4));
}
