#include "tools/pdf/screens/PdfToolFrame.h"

#include "platform/FilePanels.h"
#include "platform/Icons.h"
#include "theme/Style.h"
#include "toolkit/PlainTextButton.h"
#include "toolkit/SymbolLabel.h"
#include "toolkit/ToneLabel.h"
#include "toolkit/ToolServices.h"
#include "tools/pdf/engine/PdfFiles.h"

#include <QAccessible>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QVariantAnimation>
#include <QVBoxLayout>

namespace pdfui {

namespace {

class DropFilter final : public QObject {
public:
    DropFilter(QWidget* screen, std::function<void(const QString&)> handle)
        : QObject(screen), m_screen(screen), m_handle(std::move(handle))
    {
        screen->setAcceptDrops(true);
        screen->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDropEvent*>(event);
            if (drag->mimeData()->hasUrls())
                drag->acceptProposedAction();
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            for (const QUrl& url : drop->mimeData()->urls()) {
                if (!url.isLocalFile())
                    continue;
                // One queued call per file keeps them in order and lets each finish before the next.
                QTimer::singleShot(0, m_screen, [handle = m_handle, path = url.toLocalFile()] { handle(path); });
            }
            drop->acceptProposedAction();
            return true;
        }
        default:
            return false;
        }
    }

private:
    QWidget* m_screen;
    std::function<void(const QString&)> m_handle;
};

constexpr int bannerTop = 60;

}  // namespace

void acceptFileDrops(QWidget* screen, std::function<void(const QString& path)> handle)
{
    new DropFilter(screen, std::move(handle));
}

UnsupportedFileBanner::UnsupportedFileBanner(QWidget* screen) : QWidget(screen)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 10, 16, 10);
    row->setSpacing(8);
    auto* symbol = new QLabel(this);
    symbol->setPixmap(Icons::pixmap(QStringLiteral("exclamationmark.triangle.fill"), 13, QColor(Qt::white)));
    row->addWidget(symbol);
    auto* text = new QLabel(pdf::unsupportedFileMessage(), this);
    text->setTextFormat(Qt::PlainText);
    text->setFont(Style::font(13, QFont::Medium));
    Style::setTextColor(text, Qt::white);
    row->addWidget(text);
    setAccessibleName(pdf::unsupportedFileMessage());
    text->setAccessibleName(pdf::unsupportedFileMessage());

    m_opacity = new QGraphicsOpacityEffect(this);
    setGraphicsEffect(m_opacity);
    m_animation = new QVariantAnimation(this);
    m_animation->setDuration(250);
    m_animation->setEasingCurve(QEasingCurve::InOutQuad);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) { place(value.toReal()); });
    connect(m_animation, &QVariantAnimation::finished, this, [this] {
        if (!m_showing)
            hide();
    });
    screen->installEventFilter(this);
    hide();
}

void UnsupportedFileBanner::showBriefly()
{
    setShowing(true);
    QTimer::singleShot(lifetimeMs, this, [this] { setShowing(false); });
}

void UnsupportedFileBanner::setShowing(bool showing)
{
    if (m_showing == showing)
        return;
    m_showing = showing;
    if (showing) {
        show();
        raise();
        QAccessibleEvent alert(this, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    }
    m_animation->stop();
    m_animation->setStartValue(m_progress);
    m_animation->setEndValue(showing ? 1.0 : 0.0);
    m_animation->start();
}

void UnsupportedFileBanner::place(qreal progress)
{
    m_progress = progress;
    m_opacity->setOpacity(progress);
    adjustSize();
    const QWidget* screen = parentWidget();
    // It slides down from the top edge as it fades in.
    const int y = int((bannerTop + height()) * progress) - height();
    move((screen->width() - width()) / 2, y);
}

bool UnsupportedFileBanner::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        place(m_progress);
    return false;
}

void UnsupportedFileBanner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor red = Palette::of(parentWidget()).red;
    red.setAlphaF(0.9);
    painter.setPen(Qt::NoPen);
    painter.setBrush(red);
    const qreal radius = height() / 2.0;
    painter.drawRoundedRect(rect(), radius, radius);
}

FileRow::FileRow(bool showsPageCount, std::function<void()> change, QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(20, 12, 20, 12);
    row->setSpacing(8);
    row->addWidget(new SymbolLabel(QStringLiteral("doc.fill"), 14, TextTone::secondary, this));
    m_name = makeValueLabel(13, QFont::Medium, this);
    row->addWidget(m_name);
    m_count = makeValueLabel(12, QFont::Normal, this);
    followTone(m_count, TextTone::secondary);
    m_count->setVisible(showsPageCount);
    row->addWidget(m_count);
    row->addStretch(1);
    m_change = new PlainTextButton(QStringLiteral("Change PDF"), QString(), this);
    m_change->setTone(TextTone::accent);
    m_change->setAccessibleName(QStringLiteral("Change PDF"));
    connect(m_change, &QPushButton::clicked, this, [change = std::move(change)] { change(); });
    row->addWidget(m_change);
}

void FileRow::setFile(const QString& path, qint64 pageCount)
{
    setValueText(m_name, QFileInfo(path).fileName());
    setValueText(m_count, pdf::pageCountText(pageCount));
}

DropZone makeDropZone(QWidget* parent, const QString& symbol, const QString& prompt, const QString& buttonTitle,
                      const QString& hint, std::function<void()> action)
{
    auto* zone = new QWidget(parent);
    auto* column = new QVBoxLayout(zone);
    column->setSpacing(16);
    column->addStretch(1);
    column->addWidget(new SymbolLabel(symbol, 40, TextTone::secondary, zone), 0, Qt::AlignHCenter);
    column->addWidget(new ToneLabel(prompt, 14, QFont::Normal, TextTone::secondary, zone), 0, Qt::AlignHCenter);
    QPushButton* button = makeProminentButton(buttonTitle, QString(), 32, zone);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    QObject::connect(button, &QPushButton::clicked, zone, [action = std::move(action)] { action(); });
    column->addWidget(button, 0, Qt::AlignHCenter);
    column->addWidget(new ToneLabel(hint, 12, QFont::Normal, TextTone::tertiary, zone), 0, Qt::AlignHCenter);
    column->addStretch(1);
    return {zone, button};
}

namespace {

QPushButton* makeButton(const QString& title, const QString& symbol, int height, QWidget* parent, bool prominent)
{
    auto* button = new QPushButton(title, parent);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(Style::font(13, QFont::Medium));
    button->setMinimumHeight(height);
    button->setAccessibleName(title);
    // The style sheet decides the colours, so the button follows the theme through its parent.
    Style::watchPalette(parent, [button, symbol, prominent] {
        const Palette& palette = Palette::of(button->parentWidget());
        const QColor text = prominent ? QColor(Qt::white) : palette.label;
        if (!symbol.isEmpty())
            button->setIcon(Icons::icon(symbol, text));
        const QString sheet =
            prominent ? QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 6px; padding: 0 14px; }"
                                       "QPushButton:pressed { background: %2; }"
                                       "QPushButton:disabled { background: %3; color: %4; }"
                                       "QPushButton:focus { border: 1.5px solid %5; }")
                            .arg(palette.accent.name(), palette.accent.darker(120).name(), palette.quaternary.name(QColor::HexArgb),
                                 palette.tertiary.name(QColor::HexArgb), palette.label.name(QColor::HexArgb))
                      : QStringLiteral("QPushButton { background: %1; color: %2; border: 0.5px solid %3; border-radius: 6px; padding: 0 14px; }"
                                       "QPushButton:disabled { color: %4; }"
                                       "QPushButton:focus { border: 1.5px solid %5; }")
                            .arg(palette.control.name(), palette.label.name(), palette.separator.name(QColor::HexArgb),
                                 palette.tertiary.name(QColor::HexArgb), palette.accent.name());
        if (button->styleSheet() != sheet)
            button->setStyleSheet(sheet);
    });
    return button;
}

}  // namespace

QPushButton* makeProminentButton(const QString& title, const QString& symbol, int height, QWidget* parent)
{
    return makeButton(title, symbol, height, parent, true);
}

QPushButton* makeBorderedButton(const QString& title, const QString& symbol, int height, QWidget* parent)
{
    return makeButton(title, symbol, height, parent, false);
}

QLabel* makeValueLabel(int pixelSize, QFont::Weight weight, QWidget* parent)
{
    auto* label = new QLabel(parent);
    // File names and messages are shown as they are, never as markup.
    label->setTextFormat(Qt::PlainText);
    label->setFont(Style::font(pixelSize, weight));
    return label;
}

void setValueText(QLabel* label, const QString& text)
{
    label->setText(text);
    label->setAccessibleName(text);
}

void choosePdfs(QWidget* screen, bool several, std::function<void(const QStringList& paths)> done)
{
    FilePanels::OpenRequest request;
    request.nameFilters = {QStringLiteral("PDF documents (*.pdf *.PDF)")};
    request.multiple = several;
    ToolServices::of(screen).files().chooseFilesToOpen(screen, request, [done = std::move(done)](const QStringList& paths) {
        if (!paths.isEmpty())
            done(paths);
    });
}

void chooseSaveTarget(QWidget* screen, const QString& proposedName, const QString& filter,
                      std::function<void(const QString& path)> done)
{
    FilePanels::SaveRequest request;
    request.directory = FilePanels::downloadsDirectory();
    request.suggestedName = proposedName;
    request.nameFilters = {filter};
    ToolServices::of(screen).files().chooseSaveFile(screen, request, [done = std::move(done)](const QString& path) {
        if (!path.isEmpty())
            done(path);
    });
}

QMessageBox* showSaveFailed(QWidget* screen, const QString& message)
{
    auto* alert = new QMessageBox(QMessageBox::Warning, pdf::saveFailedTitle(), message, QMessageBox::Ok, screen);
    alert->setWindowModality(Qt::WindowModal);
    alert->setAttribute(Qt::WA_DeleteOnClose);
    alert->open();
    return alert;
}

}  // namespace pdfui
