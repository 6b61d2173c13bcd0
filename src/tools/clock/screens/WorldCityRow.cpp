/*
 * Builds one world-clock row: the city name with country and offset on the left, time and date on
 * the right, and a remove button. A click on the remove button is re-emitted as `removeRequested`.
 * `display` fills the three changing labels from `cityTexts` and composes the row's accessible
 * name from them.
 */
#include "tools/clock/screens/WorldCityRow.h"

#include "theme/Style.h"
#include "toolkit/PlainTextButton.h"
#include "toolkit/ToneLabel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

WorldCityRow::WorldCityRow(const WorldCity& city, QWidget* parent) : QWidget(parent), m_city(city)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(20, 12, 20, 12);
    auto* left = new QVBoxLayout;
    left->setSpacing(2);
    left->addWidget(new ToneLabel(city.name, Style::font(14, QFont::Medium), TextTone::label, this));
    auto* details = new QHBoxLayout;
    details->setSpacing(6);
    details->addWidget(new ToneLabel(city.country, Style::font(11), TextTone::secondary, this));
    // Offset, time and date labels stay empty until the first `display` call.
    m_offset = new ToneLabel(QString(), Style::monospaceFont(11), TextTone::tertiary, this);
    details->addWidget(m_offset);
    details->addStretch(1);
    left->addLayout(details);
    row->addLayout(left);
    row->addStretch(1);
    auto* right = new QVBoxLayout;
    right->setSpacing(2);
    m_time = new ToneLabel(QString(), Style::monospaceFont(18, QFont::DemiBold), TextTone::label, this);
    m_time->setAlignment(Qt::AlignRight);
    right->addWidget(m_time);
    m_date = new ToneLabel(QString(), Style::font(11), TextTone::secondary, this);
    m_date->setAlignment(Qt::AlignRight);
    right->addWidget(m_date);
    row->addLayout(right);
    row->addSpacing(8);
    m_remove = new PlainTextButton(QString(), QStringLiteral("xmark.circle.fill"), this);
    m_remove->setTone(TextTone::tertiary);
    m_remove->setIconSize(QSize(14, 14));
    // The tooltip reads "Remove " plus the city name, and the accessible name copies it.
    m_remove->setToolTip(QStringLiteral("Remove ") + city.name);
    m_remove->setAccessibleName(m_remove->toolTip());
    row->addWidget(m_remove);
    // Signal-to-signal connection: a click re-emits as `removeRequested` with no handling in the
    // row.
    connect(m_remove, &QPushButton::clicked, this, &WorldCityRow::removeRequested);
}

void WorldCityRow::display(const QDateTime& instant, bool use24Hour, const QByteArray& systemZone)
{
    const CityTexts texts = cityTexts(m_city, instant, use24Hour, systemZone);
    m_time->setText(texts.time);
    m_date->setText(texts.date);
    m_offset->setText(texts.offset);
    // City name, time, date and offset, joined by ", ".
    const QString name = m_city.name + QStringLiteral(", ") + texts.time + QStringLiteral(", ") + texts.date + QStringLiteral(", ") + texts.offset;
    // The name is set only when its text changes, since rows are redisplayed every second.
    if (accessibleName() != name)
        setAccessibleName(name);
}

QString WorldCityRow::timeText() const { return m_time->text(); }
