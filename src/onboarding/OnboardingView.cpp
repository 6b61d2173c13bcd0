#include "onboarding/OnboardingView.h"

#include "theme/Style.h"
#include "platform/Icons.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>

namespace {
const QColor kBackground(0x0D, 0x11, 0x17);
}

OnboardingView::OnboardingView(std::function<void()> onComplete, QWidget* parent)
    : QWidget(parent), m_onComplete(std::move(onComplete))
{
    setFixedSize(width, height);
    setAttribute(Qt::WA_TranslucentBackground);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(48, 48, 48, 48);
    layout->setSpacing(16);
    layout->addStretch(1);

    auto* icon = new QLabel(this);
    icon->setPixmap(Icons::pixmap(QStringLiteral("wrench.and.screwdriver"), 56, Palette::dark().accent,
                                  Icons::Weight::medium, devicePixelRatioF()));
    icon->setAlignment(Qt::AlignCenter);
    layout->addWidget(icon);

    auto* title = new QLabel(QStringLiteral("Welcome to Farrowby"), this);
    title->setFont(Style::font(28, QFont::Bold));
    title->setStyleSheet(QStringLiteral("color: white;"));
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);

    auto* subtitle = new QLabel(QStringLiteral("78 everyday tools, one click away in your menu bar."), this);
    subtitle->setFont(Style::font(15));
    subtitle->setStyleSheet(QStringLiteral("color: rgba(255,255,255,0.6);"));
    subtitle->setAlignment(Qt::AlignCenter);
    layout->addWidget(subtitle);
    layout->addStretch(1);

    auto* start = new QPushButton(QStringLiteral("Start Using Farrowby"), this);
    start->setFont(Style::font(14, QFont::DemiBold));
    start->setCursor(Qt::PointingHandCursor);
    start->setFixedHeight(40);
    start->setMinimumWidth(220);
    start->setStyleSheet(QStringLiteral(
        "QPushButton { background: #0A84FF; color: white; border: none; border-radius: 10px; padding: 0 24px; }"
        "QPushButton:hover { background: #339CFF; }"
        "QPushButton:focus { outline: none; border: 2px solid rgba(255,255,255,0.7); }"));
    connect(start, &QPushButton::clicked, this, [this] {
        if (m_onComplete)
            m_onComplete();
    });
    layout->addWidget(start, 0, Qt::AlignHCenter);
}

void OnboardingView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(rect(), 20, 20);
    painter.fillPath(path, kBackground);
}

void OnboardingView::mousePressEvent(QMouseEvent* event)
{
    // The window has no title bar: its background moves it.
    if (event->button() == Qt::LeftButton && window()->windowHandle()) {
        window()->windowHandle()->startSystemMove();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}
