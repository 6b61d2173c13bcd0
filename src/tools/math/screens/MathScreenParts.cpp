#include "tools/math/screens/MathScreenParts.h"

#include "toolkit/PlainTextButton.h"
#include "toolkit/ToneLabel.h"
#include "toolkit/ToolHeader.h"
#include "toolkit/ToolScreen.h"
#include "toolkit/ToolServices.h"
#include "tools/math/engine/CoinFlipModel.h"

#include <QHBoxLayout>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStringList>
#include <QVBoxLayout>

MathCard::MathCard(QWidget* parent, qreal radius) : QFrame(parent), m_radius(radius) {}

void MathCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Palette::of(this).control);
    painter.drawRoundedRect(QRectF(rect()), m_radius, m_radius);
}

MathStatRow::MathStatRow(const QString& label, bool isText, QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(8);
    m_label = new ToneLabel(label, Style::font(13), TextTone::secondary, this);
    row->addWidget(m_label, 0, Qt::AlignVCenter);
    row->addStretch(1);
    m_value = new ToneLabel(QString(), Style::font(13), TextTone::label, this);
    m_value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_value->setWordWrap(true);
    m_value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    row->addWidget(m_value, 0, Qt::AlignVCenter);
    setValue(QString(), isText);
}

void MathStatRow::setLabel(const QString& label)
{
    m_label->setText(label);
    m_value->setAccessibleName(label + QStringLiteral(": ") + m_value->text());
}

void MathStatRow::setValue(const QString& value, bool isText)
{
    m_value->setFont(isText ? Style::font(13) : Style::monospaceFont(13));
    m_value->setText(value);
    m_value->setAccessibleName(m_label->text() + QStringLiteral(": ") + value);
}

QString MathStatRow::label() const { return m_label->text(); }

QString MathStatRow::value() const { return m_value->text(); }

CenteredColumn makeCenteredColumn(QWidget* parent, int maxWidth, int padding, int spacing)
{
    CenteredColumn column;
    column.area = new QScrollArea(parent);
    column.area->setWidgetResizable(true);
    column.area->setFrameShape(QFrame::NoFrame);
    column.area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    column.area->viewport()->setAutoFillBackground(false);
    auto* holder = new QWidget(column.area);
    holder->setAutoFillBackground(false);
    column.area->setWidget(holder);
    auto* centring = new QHBoxLayout(holder);
    centring->setContentsMargins(padding, padding, padding, padding);
    centring->setSpacing(0);
    column.content = new QWidget(holder);
    column.content->setMaximumWidth(maxWidth);
    centring->addStretch(0);
    centring->addWidget(column.content, 1);
    centring->addStretch(0);
    column.layout = new QVBoxLayout(column.content);
    column.layout->setContentsMargins(0, 0, 0, 0);
    column.layout->setSpacing(spacing);
    return column;
}

ToneLabel* makeCaption(const QString& text, QWidget* parent)
{
    return new ToneLabel(text, Style::font(10, QFont::DemiBold), TextTone::tertiary, parent);
}

void styleProminentButton(QPushButton* button, int width)
{
    button->setFixedWidth(width);
    button->setCursor(Qt::PointingHandCursor);
    Style::watchPalette(button, [button] {
        const Palette& palette = Palette::of(button->parentWidget() ? button->parentWidget() : button);
        const QString sheet =
            QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 7px; padding: 7px 12px; }"
                           "QPushButton:pressed { background: %2; }"
                           "QPushButton:disabled { background: %3; color: %4; }"
                           "QPushButton:focus { outline: none; border: 2px solid %5; }")
                .arg(palette.accent.name(), palette.accent.darker(120).name(),
                     Palette::faded(palette.accent, 0.45).name(QColor::HexArgb),
                     QColor(255, 255, 255, 150).name(QColor::HexArgb), Palette::faded(palette.label, 0.6).name(QColor::HexArgb));
        if (button->styleSheet() != sheet)
            button->setStyleSheet(sheet);
    });
}

void observeClearAllToolHistory(ToolScreen* screen, std::function<void()> clear)
{
    // The screen is the context, so the connection ends with it. Going back hands the screen to an
    // exit animation before it is deleted; the request must not reach it in that time either.
    const QMetaObject::Connection connection =
        QObject::connect(&ToolServices::of(screen), &ToolServices::clearAllToolHistory, screen, std::move(clear));
    QObject::connect(screen->header()->backButton(), &QPushButton::clicked, screen,
                     [connection] { QObject::disconnect(connection); });
}

QMessageBox* makeSecureRandomAlert(QWidget* parent, const QString& title, std::function<void()> closed)
{
    auto* alert = new QMessageBox(QMessageBox::Warning, title, kSecureRandomFailureMessage, QMessageBox::Ok, parent);
    alert->setWindowModality(Qt::WindowModal);
    QObject::connect(alert, &QMessageBox::finished, parent, std::move(closed));
    return alert;
}

QString spokenCaption(const QString& caption)
{
    // Words go to lower case; a lone letter such as the X of "PERCENTAGE (X)" stays a capital.
    QStringList words = caption.split(u' ');
    for (QString& word : words) {
        qsizetype letters = 0;
        for (QChar ch : word)
            letters += ch.isLetter();
        if (letters > 1)
            word = word.toLower();
    }
    QString spoken = words.join(u' ');
    if (!spoken.isEmpty())
        spoken[0] = spoken[0].toUpper();
    return spoken;
}
