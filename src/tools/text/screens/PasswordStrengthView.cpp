/*
 * Builds the strength checker: a masked password field above a results block and an empty-state
 * block, only one of which is visible at a time. Each edit of the field goes to passwordChanged.
 * It stores the text and swaps the blocks, and for a non-empty password it feeds the meter, crack
 * time, length and criterion rows. It then calls refreshColors, which draws each row's mark from
 * its stored met flag and also runs on palette changes. The rows are created once up front;
 * afterwards only their text and flags change.
 */
#include "tools/text/screens/PasswordStrengthView.h"
#include "toolkit/Divider.h"

#include "theme/Style.h"
#include "platform/Icons.h"
#include "tools/text/screens/StrengthMeter.h"
#include "toolkit/ScreenLayout.h"
#include "toolkit/ToneLabel.h"
#include "toolkit/ValueLabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
// Number of breakdown rows built up front; passwordChanged fills at most this many from the
// criteria list.
constexpr int criterionCount = 9;
}

PasswordStrengthView::PasswordStrengthView(const ToolContext& context, QWidget* parent)
    : ToolScreen(context, parent)
{
    // Clearing the field emits textChanged, so passwordChanged returns the screen to its empty
    // state.
    m_clear = addClearButton([this] { m_field->clear(); });

    const ScrollingColumn scroll = makeScrollingColumn(body(), 20);
    bodyLayout()->addWidget(scroll.area, 1);
    QWidget* content = scroll.content;
    QVBoxLayout* column = scroll.layout;

    // The field.
    auto* input = new QVBoxLayout;
    input->setContentsMargins(20, 16, 20, 0);
    input->setSpacing(8);
    input->addWidget(new ToneLabel(QStringLiteral("Enter Password"), Style::font(13, QFont::Medium), TextTone::label, content));
    m_field = new QLineEdit(content);
    // Password echo mode keeps the typed characters masked in the field.
    m_field->setEchoMode(QLineEdit::Password);
    m_field->setPlaceholderText(QStringLiteral("Paste a password to check…"));
    m_field->setAccessibleName(QStringLiteral("Enter Password"));
    m_field->setFont(Style::monospaceFont(14));
    m_field->setMinimumHeight(28);
    connect(m_field, &QLineEdit::textChanged, this, &PasswordStrengthView::passwordChanged);
    input->addWidget(m_field);
    column->addLayout(input);

    // Meter, crack time and length, then the breakdown: only while there is a password.
    m_results = new QWidget(content);
    auto* results = new QVBoxLayout(m_results);
    results->setContentsMargins(0, 0, 0, 0);
    results->setSpacing(20);
    auto* summary = new QVBoxLayout;
    summary->setContentsMargins(20, 0, 20, 0);
    summary->setSpacing(10);
    m_meter = new StrengthMeter(StrengthMeter::Metrics::strengthChecker(), m_results);
    summary->addWidget(m_meter);
    // Adds a name-and-value row to the summary and returns the value label, which is also given
    // the row's name.
    auto figureRow = [&](const QString& name, QFont::Weight weight) {
        auto* row = new QHBoxLayout;
        row->addWidget(new ToneLabel(name, Style::font(12), TextTone::secondary, m_results));
        row->addStretch(1);
        auto* value = new ValueLabel(name, Style::monospaceFont(13, weight), TextTone::label, m_results);
        row->addWidget(value);
        summary->addLayout(row);
        return value;
    };
    m_crackTime = figureRow(QStringLiteral("Estimated crack time"), QFont::DemiBold);
    m_length = figureRow(QStringLiteral("Length"), QFont::Medium);
    results->addLayout(summary);
    results->addWidget(insetDivider(m_results, 20));
    auto* breakdown = new QVBoxLayout;
    breakdown->setContentsMargins(20, 0, 20, 20);
    breakdown->setSpacing(10);
    breakdown->addWidget(new ToneLabel(QStringLiteral("Breakdown"), Style::font(13, QFont::Medium), TextTone::label, m_results));
    for (int i = 0; i < criterionCount; ++i) {
        auto* row = new QHBoxLayout;
        row->setSpacing(10);
        CriterionRow entry;
        entry.icon = new QLabel(m_results);
        entry.icon->setFixedSize(14, 14);
        entry.label = new QLabel(m_results);
        entry.label->setTextFormat(Qt::PlainText);
        entry.label->setFont(Style::font(13));
        row->addWidget(entry.icon);
        row->addWidget(entry.label);
        row->addStretch(1);
        breakdown->addLayout(row);
        // Each row is a mark icon and a plain-text label; it starts empty and not met until the
        // first non-empty password.
        m_rows.push_back(entry);
    }
    results->addLayout(breakdown);
    column->addWidget(m_results);

    // The invitation while the field is empty.
    m_empty = new QWidget(content);
    m_empty->setFixedHeight(200);
    auto* empty = new QVBoxLayout(m_empty);
    empty->setSpacing(12);
    empty->addStretch(1);
    m_emptyIcon = new QLabel(m_empty);
    m_emptyIcon->setAlignment(Qt::AlignCenter);
    empty->addWidget(m_emptyIcon);
    QLabel* invitation = new ToneLabel(QStringLiteral("Enter a password above to check its strength"), Style::font(13),
                                       TextTone::secondary, m_empty);
    invitation->setAlignment(Qt::AlignCenter);
    empty->addWidget(invitation);
    empty->addStretch(1);
    column->addWidget(m_empty);
    column->addStretch(1);

    Style::watchPalette(this, [this] { refreshColors(); });
    // Called once with an empty string, so the screen starts with the empty block shown and the
    // results hidden.
    passwordChanged(QString());
}

void PasswordStrengthView::passwordChanged(const QString& password)
{
    m_password = password;
    const bool empty = password.isEmpty();
    m_results->setVisible(!empty);
    m_empty->setVisible(empty);
    if (!empty) {
        m_meter->setPassword(password);
        m_crackTime->setValue(::crackTimeText(password));
        m_length->setValue(QString::number(passwordLength(password)) + QStringLiteral(" characters"));
        const std::vector<Criterion> list = passwordCriteria(password);
        // Stops at the shorter of the rows and the criteria list. A list longer than nine leaves
        // its extra entries unshown, and a shorter one leaves the later rows with their previous
        // text.
        for (std::size_t i = 0; i < m_rows.size() && i < list.size(); ++i) {
            m_rows[i].label->setText(list[i].label);
            m_rows[i].met = list[i].met;
            // The mark before the row is only a colour and a symbol: the row says it in words.
            setAccessibleValue(m_rows[i].label, list[i].label, list[i].met ? QStringLiteral("met") : QStringLiteral("not met"));
        }
    }
    // Runs after the met flags are updated, since the marks and label colours are drawn from them.
    refreshColors();
}

void PasswordStrengthView::refreshColors()
{
    const Palette& palette = Palette::of(this);
    m_clear->setActive(!m_password.isEmpty());
    // Pixmaps are rendered at the widget's device pixel ratio to match the screen's pixel density.
    m_emptyIcon->setPixmap(Icons::pixmap(QStringLiteral("lock.shield"), 40, palette.tertiary, Icons::Weight::regular,
                                         devicePixelRatioF()));
    for (CriterionRow& row : m_rows) {
        row.icon->setPixmap(row.met ? Icons::pixmap(QStringLiteral("checkmark.circle.fill"), 14, palette.green,
                                                    Icons::Weight::regular, devicePixelRatioF())
                                    : Icons::pixmap(QStringLiteral("xmark.circle.fill"), 14, palette.red,
                                                    Icons::Weight::regular, devicePixelRatioF()));
        row.icon->setAccessibleName(row.met ? QStringLiteral("Met") : QStringLiteral("Not met"));
        Style::setTextColor(row.label, row.met ? palette.label : palette.secondary);
    }
}

QString PasswordStrengthView::shownCrackTime() const { return m_crackTime->text(); }
QString PasswordStrengthView::shownLength() const { return m_length->text(); }

std::vector<Criterion> PasswordStrengthView::shownCriteria() const
{
    std::vector<Criterion> shown;
    // Checks visibility relative to this screen, so an empty password yields an empty list even
    // when the screen itself is not shown.
    if (!m_results->isVisibleTo(this))
        return shown;
    for (const CriterionRow& row : m_rows)
        shown.push_back({row.label->text(), row.met});
    return shown;
}
