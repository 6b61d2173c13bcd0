/*
 * Builds a modal dialog that edits a caller-owned list of timer presets in place. It shows a list
 * panel with one row per preset, and a Label/Minutes/Add row below it. The Add button's enabled
 * state comes from isAddDisabled, which is re-checked on every edit in either field. addPreset and
 * deletePreset change the list through m_presets, rebuild every row from it and emit
 * presetsChanged. The list is held by pointer, so the caller's list has to outlive the sheet.
 */
#include "tools/clock/screens/PresetEditorSheet.h"

#include "platform/Icons.h"
#include "toolkit/Divider.h"
#include "toolkit/ToneLabel.h"
#include "tools/clock/screens/ClockParts.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

PresetEditorSheet::PresetEditorSheet(QList<TimerPreset>& presets, QWidget* parent) : QDialog(parent), m_presets(&presets)
{
    setWindowTitle(QStringLiteral("Edit Presets"));
    setWindowModality(Qt::WindowModal);
    setFixedWidth(360);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(16);
    column->setSizeConstraint(QLayout::SetFixedSize);
    column->addWidget(new ToneLabel(QStringLiteral("Edit Presets"), Style::font(14, QFont::DemiBold), TextTone::label, this));
    auto* panel = new Panel(8, this);
    m_listPanel = panel;
    m_list = panel->column();
    column->addWidget(panel);
    column->addWidget(new Divider(Qt::Horizontal, this));

    auto* addRow = new QHBoxLayout;
    addRow->setSpacing(8);
    m_label = new QLineEdit(this);
    m_label->setPlaceholderText(QStringLiteral("Label"));
    m_label->setAccessibleName(QStringLiteral("Label"));
    m_label->setFixedWidth(100);
    m_minutes = new QLineEdit(this);
    m_minutes->setPlaceholderText(QStringLiteral("Minutes"));
    m_minutes->setAccessibleName(QStringLiteral("Minutes"));
    m_minutes->setFixedWidth(70);
    m_add = new TintedButton(QStringLiteral("Add"), QString(), Tint::accent, true, this);
    // With autoDefault off on Add and Done, neither becomes the dialog's default button when Enter
    // is pressed in a field.
    m_add->setAutoDefault(false);
    addRow->addWidget(m_label);
    addRow->addWidget(m_minutes);
    addRow->addWidget(m_add);
    addRow->addStretch(1);
    column->addLayout(addRow);
    m_done = new TintedButton(QStringLiteral("Done"), QString(), Tint::accent, false, this);
    m_done->setAutoDefault(false);
    auto* doneRow = new QHBoxLayout;
    doneRow->addWidget(m_done);
    doneRow->addStretch(1);
    column->addLayout(doneRow);

    const auto refreshAdd = [this] { m_add->setEnabled(!isAddDisabled()); };
    connect(m_label, &QLineEdit::textChanged, this, refreshAdd);
    connect(m_minutes, &QLineEdit::textChanged, this, refreshAdd);
    connect(m_add, &QPushButton::clicked, this, &PresetEditorSheet::addPreset);
    // Escape closes the sheet like "Done" (QDialog's own reject).
    connect(m_done, &QPushButton::clicked, this, &QDialog::accept);
    refreshAdd();
    rebuild();
}

bool PresetEditorSheet::isAddDisabled() const
{
    // Checks only that a label is typed and that presetSecondsFor parses the minutes. addPreset
    // repeats these checks and also rejects zero or negative seconds.
    return m_label->text().isEmpty() || !presetSecondsFor(m_minutes->text()).has_value();
}

void PresetEditorSheet::addPreset()
{
    const std::optional<qint64> seconds = presetSecondsFor(m_minutes->text());
    // Returns without any change when a check fails, so calling it while Add is disabled does
    // nothing.
    if (m_label->text().isEmpty() || !seconds || *seconds <= 0)
        return;
    // Each preset gets a fresh QUuid, so two presets with the same label and length stay distinct
    // for their delete buttons.
    m_presets->append({QUuid::createUuid(), m_label->text(), *seconds});
    m_label->clear();
    m_minutes->clear();
    rebuild();
    emit presetsChanged();
}

void PresetEditorSheet::deletePreset(qsizetype position)
{
    // Positions outside 0..size-1 are ignored, and presetsChanged is not emitted for them.
    if (position < 0 || position >= m_presets->size())
        return;
    m_presets->removeAt(position);
    rebuild();
    emit presetsChanged();
}

QList<QWidget*> PresetEditorSheet::rows() const
{
    QList<QWidget*> rows;
    // Keeps only widgets that own a layout; each row built in rebuild owns a QHBoxLayout.
    for (int i = 0; i < m_list->count(); ++i)
        if (QWidget* widget = m_list->itemAt(i)->widget(); widget && widget->layout())
            rows << widget;
    return rows;
}

void PresetEditorSheet::rebuild()
{
    // takeAt(0) returns null once the layout is empty, which ends the loop. delete frees only the
    // layout item, while the widget is hidden now and freed later.
    while (QLayoutItem* item = m_list->takeAt(0)) {
        // Later: the button that asked for the rebuild may still be inside its click.
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    // The panel is hidden when there are no presets, so an empty list shows no empty box.
    m_listPanel->setVisible(!m_presets->isEmpty());
    for (qsizetype i = 0; i < m_presets->size(); ++i) {
        const TimerPreset& preset = m_presets->at(i);
        if (i > 0)
            m_list->addWidget(insetDivider(m_listPanel, 12));
        auto* row = new QWidget(m_listPanel);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(12, 8, 12, 8);
        auto* label = new ToneLabel(preset.label, Style::font(13), TextTone::label, row);
        // Plain text keeps a label typed by the user from being read as rich text.
        label->setTextFormat(Qt::PlainText);
        layout->addWidget(label);
        layout->addStretch(1);
        const QString duration = presetDurationText(preset.seconds);
        layout->addWidget(new ToneLabel(duration, Style::monospaceFont(12), TextTone::secondary, row));
        auto* remove = new QPushButton(row);
        remove->setFlat(true);
        remove->setCursor(Qt::PointingHandCursor);
        remove->setToolTip(QStringLiteral("Delete ") + preset.label);
        remove->setAccessibleName(remove->toolTip());
        remove->setAutoDefault(false);
        Style::watchPalette(remove, [remove] {
            remove->setIcon(Icons::icon(QStringLiteral("minus.circle.fill"), Palette::of(remove).red));
        });
        const QUuid id = preset.id;
        // Captures the preset's id rather than its index and looks up its position when clicked,
        // so the right preset is deleted even if the list has shifted. If no preset has that id,
        // nothing happens.
        connect(remove, &QPushButton::clicked, this, [this, id] {
            for (qsizetype j = 0; j < m_presets->size(); ++j)
                if (m_presets->at(j).id == id)
                    return deletePreset(j);
        });
        layout->addWidget(remove);
        // Combines label and duration, the form that rows() promises for each row.
        row->setAccessibleName(preset.label + QStringLiteral(", ") + duration);
        m_list->addWidget(row);
    }
}
