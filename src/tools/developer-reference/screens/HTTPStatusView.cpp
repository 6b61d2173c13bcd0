#include "tools/developer-reference/screens/HTTPStatusView.h"

#include "theme/ProgramStyle.h"
#include "platform/Pasteboard.h"
#include "theme/FocusRing.h"
#include "toolkit/Divider.h"
#include "toolkit/ElidedLabel.h"
#include "toolkit/SymbolButton.h"
#include "toolkit/SymbolLabel.h"
#include "toolkit/ToneLabel.h"
#include "toolkit/ToolServices.h"
#include "tools/developer-reference/screens/ReferenceParts.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QColor classColor(StatusClass statusClass, const Palette& palette)
{
    switch (statusClass) {
    case StatusClass::informational:
        return systemGray(palette);
    case StatusClass::success:
        return palette.green;
    case StatusClass::redirection:
        return palette.blue;
    case StatusClass::clientError:
        return palette.orange;
    case StatusClass::serverError:
        return palette.red;
    }
    return systemGray(palette);
}

// The coloured bar, title and count of one class, on the window colour so rows never show through.
class GroupHeader : public QWidget {
public:
    GroupHeader(const StatusGroup& group, QWidget* parent) : QWidget(parent), m_group(group)
    {
        setAutoFillBackground(true);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(16, 8, 16, 8);
        row->setSpacing(8);
        auto* bar = new BadgeLabel(QString(), font(), [](const Palette&) { return QColor(Qt::transparent); },
                                   [statusClass = group.statusClass](const Palette& p) { return classColor(statusClass, p); },
                                   0, 0, 3, this);
        bar->setFixedSize(4, 16);
        row->addWidget(bar);
        row->addWidget(new ToneLabel(group.title, 12, QFont::DemiBold, TextTone::secondary, this));
        row->addStretch(1);
        const QString count = codeCountText(group.statuses.size());
        row->addWidget(new ToneLabel(count, 11, QFont::Normal, TextTone::tertiary, this));
        setAccessibleName(group.title + QStringLiteral(": ") + count);
        Style::watchPalette(this, [this] {
            QPalette p = palette();
            p.setColor(QPalette::Window, Palette::of(this).window);
            setPalette(p);
        });
    }
    const StatusGroup& group() const { return m_group; }

private:
    StatusGroup m_group;
};

}  // namespace

HTTPStatusRow::HTTPStatusRow(const HTTPStatus& status, QWidget* parent) : PlainButton(parent), m_code(status.id)
{
    setAccessibleName(QString::number(status.id) + u' ' + status.name);
    setAccessibleDescription(status.description);
    setToolTip(status.description);
    setFocusPolicy(Qt::StrongFocus);
    FocusRing::setShape(this, 6, QMargins(2, 2, 2, 2));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 8, 16, 8);
    row->setSpacing(12);
    const StatusClass statusClass = badgeClass(status.id);
    auto* badge = new BadgeLabel(QString::number(status.id), Style::monospaceFont(13, QFont::Bold),
                                 [](const Palette&) { return QColor(Qt::white); },
                                 [statusClass](const Palette& p) { return classColor(statusClass, p); }, 8, 3, 6, this);
    row->addWidget(badge);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(new ToneLabel(status.name, 13, QFont::Medium, TextTone::label, this));
    auto* description = new ElidedLabel(this);
    description->setFont(Style::font(11));
    followTone(description, TextTone::secondary);
    description->setFullText(status.description);
    texts->addWidget(description);
    row->addLayout(texts, 1);
    m_copyIcon = new SymbolLabel(QStringLiteral("doc.on.doc"), 11, TextTone::secondary, this);
    m_checkIcon = new SymbolLabel(QStringLiteral("checkmark"), 11, TextTone::green, this, 0.0);
    row->addWidget(m_copyIcon);
    row->addWidget(m_checkIcon);
    // The whole row takes the click.
    for (QWidget* child : findChildren<QWidget*>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void HTTPStatusRow::setCopied(bool copied)
{
    m_copied = copied;
    m_copyIcon->setOpacity(copied ? 0.0 : 1.0);
    m_checkIcon->setOpacity(copied ? 1.0 : 0.0);
}

void HTTPStatusRow::paintEvent(QPaintEvent*)
{
    // No hover or pressed look: the row is its text; the program's focus ring shows the keyboard.
}

HTTPStatusView::HTTPStatusView(const ToolContext& context, QWidget* parent) : ToolScreen(context, parent)
{
    setMinimumSize(560, 440);
    auto* searchBar = new QWidget(body());
    auto* searchRow = new QHBoxLayout(searchBar);
    searchRow->setContentsMargins(16, 10, 16, 10);
    searchRow->setSpacing(8);
    searchRow->addWidget(new SymbolLabel(QStringLiteral("magnifyingglass"), 13, TextTone::secondary, searchBar));
    m_search = new QLineEdit(searchBar);
    m_search->setFrame(false);
    m_search->setFont(Style::font(13));
    m_search->setPlaceholderText(QStringLiteral("Search codes, names, descriptions…"));
    m_search->setAccessibleName(QStringLiteral("Search codes, names, descriptions"));
    m_search->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; }"));
    searchRow->addWidget(m_search, 1);
    m_clearSearch = new SymbolButton(QStringLiteral("xmark.circle.fill"), 13, 18, QStringLiteral("Clear search"), searchBar);
    m_clearSearch->hide();
    searchRow->addWidget(m_clearSearch);
    bodyLayout()->addWidget(searchBar);
    bodyLayout()->addWidget(new Divider(Qt::Horizontal, body()));

    m_pages = new QStackedWidget(body());
    auto* empty = new QWidget(m_pages);
    auto* emptyColumn = new QVBoxLayout(empty);
    emptyColumn->setSpacing(12);
    emptyColumn->addStretch(1);
    auto* glass = new SymbolLabel(QStringLiteral("magnifyingglass"), 32, TextTone::tertiary, empty);
    emptyColumn->addWidget(glass, 0, Qt::AlignHCenter);
    m_noResults = new ToneLabel(QString(), 13, QFont::Normal, TextTone::tertiary, empty);
    m_noResults->setTextFormat(Qt::PlainText);
    m_noResults->setAlignment(Qt::AlignCenter);
    m_noResults->setWordWrap(true);
    emptyColumn->addWidget(m_noResults);
    emptyColumn->addStretch(1);
    m_pages->addWidget(empty);

    m_scroll = new QScrollArea(m_pages);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ProgramStyle::overlayVerticalScrollBar(m_scroll);
    m_pages->addWidget(m_scroll);
    bodyLayout()->addWidget(m_pages, 1);

    connect(m_search, &QLineEdit::textChanged, this, [this] { rebuild(); });
    connect(m_clearSearch, &QAbstractButton::clicked, this, [this] { m_search->clear(); });
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { pinHeader(); });
    m_restAfterPaint = true;
    rebuild();
}

QList<HTTPStatusRow*> HTTPStatusView::rows() const
{
    finishList();
    return m_rows;
}

void HTTPStatusView::finishList() const
{
    // The view itself is never const; only the building of rows it already owes is done here.
    auto* self = const_cast<HTTPStatusView*>(this);
    if (self->m_nextGroup < self->m_groups.size())
        self->appendEntries(-1, true);
}

HTTPStatusRow* HTTPStatusView::row(int code) const
{
    finishList();
    for (HTTPStatusRow* row : m_rows) {
        if (row->code() == code)
            return row;
    }
    return nullptr;
}

QStringList HTTPStatusView::groupHeaders() const
{
    finishList();
    QStringList names;
    for (QWidget* header : m_headers)
        names.append(header->accessibleName());
    return names;
}

bool HTTPStatusView::showsNoResults() const { return m_pages->currentIndex() == 0; }

void HTTPStatusView::rebuild()
{
    const QString query = m_search->text();
    m_clearSearch->setVisible(!query.isEmpty());
    m_groups = statusGroups(query);
    m_nextGroup = 0;
    m_nextStatus = -1;
    m_rows.clear();
    m_headers.clear();
    delete m_pinned;
    m_pinned = nullptr;
    if (m_groups.isEmpty()) {
        m_noResults->setText(QStringLiteral("No results for \"") + query + u'"');
        m_noResults->setAccessibleName(m_noResults->text());
        m_pages->setCurrentIndex(0);
        return;
    }
    // Sixty-two rows at most: building them again per keystroke is cheaper than keeping them in step.
    m_list = new QWidget;
    m_listLayout = new QVBoxLayout(m_list);
    m_listLayout->setContentsMargins(0, 0, 0, 0);
    m_listLayout->setSpacing(0);
    m_listLayout->addStretch(1);
    if (m_restAfterPaint) {
        // Opening the screen: laying out every row's text is most of the cost of the first frame, yet only a
        // screenful shows. Build that much now and the rest once the list has been painted.
        appendEntries(screen() ? screen()->availableGeometry().height() : 1080);
        // The list covers the viewport, which is then not painted itself; whichever paints first will do.
        m_list->installEventFilter(this);
        m_scroll->viewport()->installEventFilter(this);
    } else {
        appendEntries(-1);
    }
    m_scroll->setWidget(m_list);  // deletes the previous list
    m_pages->setCurrentIndex(1);
    QTimer::singleShot(0, this, [this] { pinHeader(); });
}

void HTTPStatusView::appendEntries(int budget, bool showNow)
{
    // Lower bounds of a header's and a row's height, so a screenful is never short.
    constexpr int headerHeight = 28;
    constexpr int rowHeight = 44;
    int used = 0;
    // Added to a list already on screen, a widget only shows on a later turn of the event loop, which keeps the
    // rows built after the first paint from delaying the next frame. A caller asking for the rows now gets
    // them shown now.
    const bool shown = showNow && m_list->isVisible();
    const auto place = [this, shown](int at, QWidget* widget) {
        m_listLayout->insertWidget(at, widget);
        if (shown)
            widget->show();
    };
    while (m_nextGroup < m_groups.size() && (budget < 0 || used < budget)) {
        const StatusGroup& group = m_groups[m_nextGroup];
        // Before the stretch that keeps the rows at the top.
        const int at = m_listLayout->count() - 1;
        if (m_nextStatus < 0) {
            auto* header = new GroupHeader(group, m_list);
            m_headers.append(header);
            place(at, header);
            used += headerHeight;
            m_nextStatus = 0;
        }
        if (m_nextStatus >= group.statuses.size()) {
            ++m_nextGroup;
            m_nextStatus = -1;
            continue;
        }
        if (m_nextStatus > 0)
            place(at, insetDivider(m_list, 16));
        auto* row = new HTTPStatusRow(group.statuses[m_nextStatus], m_list);
        row->setCopied(m_copiedCode == row->code());
        connect(row, &QAbstractButton::clicked, this, [this, code = row->code()] { copyCode(code); });
        m_rows.append(row);
        place(m_listLayout->count() - 1, row);
        used += rowHeight;
        ++m_nextStatus;
    }
}

bool HTTPStatusView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && m_restAfterPaint && (watched == m_list || watched == m_scroll->viewport())) {
        m_restAfterPaint = false;
        m_list->removeEventFilter(this);
        m_scroll->viewport()->removeEventFilter(this);
        appendRestInSteps();
    }
    return ToolScreen::eventFilter(watched, event);
}

void HTTPStatusView::appendRestInSteps()
{
    // Queued, so the rows are added after this frame has reached the screen, and a few milliseconds' worth
    // per turn of the event loop, so the frames of the opening slide keep coming while the rest is built.
    QTimer::singleShot(0, this, [this, list = QPointer<QWidget>(m_list)] {
        if (!list || list != m_list || m_nextGroup >= m_groups.size())
            return;
        QElapsedTimer spent;
        spent.start();
        while (m_nextGroup < m_groups.size() && spent.elapsed() < 4)
            appendEntries(1, false);
        pinHeader();
        appendRestInSteps();
    });
}

void HTTPStatusView::pinHeader()
{
    if (m_headers.isEmpty())
        return;
    const int top = m_scroll->verticalScrollBar()->value();
    auto* current = static_cast<GroupHeader*>(m_headers.first());
    int previous = -1;
    for (QWidget* header : m_headers) {
        // Headers just added are not placed yet: they sit at the top until they show and their list is
        // laid out again, so the first one out of order ends the placed ones.
        if (header->isHidden() || header->y() <= previous)
            break;
        previous = header->y();
        if (header->y() <= top)
            current = static_cast<GroupHeader*>(header);
    }
    // Nothing to pin while the section's own header is in view at the top.
    if (top <= current->y() && current == m_headers.first()) {
        delete m_pinned;
        m_pinned = nullptr;
        return;
    }
    if (!m_pinned || m_pinned->accessibleName() != current->accessibleName()) {
        delete m_pinned;
        m_pinned = new GroupHeader(current->group(), m_scroll->viewport());
        // The copy is only drawn; the header in the list is the one a screen reader reads.
        m_pinned->setAccessibleName(current->accessibleName());
        m_pinned->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    m_pinned->setGeometry(0, 0, m_scroll->viewport()->width(), current->sizeHint().height());
    m_pinned->show();
    m_pinned->raise();
}

void HTTPStatusView::copyCode(int code)
{
    ToolServices::of(this).clipboard().setString(QString::number(code));
    setCopiedCode(code);
    // Each copy schedules its own reset, which clears whatever confirmation shows by then.
    QTimer::singleShot(1500, this, [this] { setCopiedCode(std::nullopt); });
}

void HTTPStatusView::setCopiedCode(std::optional<int> code)
{
    m_copiedCode = code;
    for (HTTPStatusRow* row : m_rows)
        row->setCopied(code == row->code());
}
