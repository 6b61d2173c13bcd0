/*
 * Creates the labels, fields, sliders and rows that the image screens share. Widgets get the given
 * parent. The layouts come back unparented, so the caller must add them to its own layout for them
 * to show.
 */
#include "tools/images/screens/ImageScreenParts.h"

#include "toolkit/ToneLabel.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QSlider>


namespace imagescreens {

QLineEdit* makeTextField(const QString& placeholder, const QString& accessibleName, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setPlaceholderText(placeholder);
    field->setAccessibleName(accessibleName);
    field->setFont(Style::font(13));
    field->setAcceptDrops(false);
    return field;
}

void setFigure(QLabel* label, const QString& caption, const QString& value)
{
    label->setText(value);
    // Spoken as the caption and value together, for example "Size: 2 MB".
    label->setAccessibleName(caption + QStringLiteral(": ") + value);
}

FigureRow makeFigureRow(const QString& caption, const QFont& captionFont, const QFont& valueFont, TextTone valueTone,
                        QWidget* parent)
{
    FigureRow figure;
    figure.row = new QHBoxLayout;
    figure.row->setContentsMargins(0, 0, 0, 0);
    figure.row->setSpacing(8);
    figure.caption = new ToneLabel(caption, captionFont, TextTone::secondary, parent);
    figure.row->addWidget(figure.caption);
    figure.row->addStretch(1);
    figure.value = new ToneLabel(QString(), valueFont, valueTone, parent);
    // Until setFigure runs, the value label's name is the caption alone.
    figure.value->setAccessibleName(caption);
    figure.row->addWidget(figure.value);
    return figure;
}

QSlider* makeSlider(int minimum, int maximum, int step, const QString& accessibleName, QWidget* parent)
{
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setRange(minimum, maximum);
    slider->setSingleStep(step);
    // The page step equals the single step, so Page Up or a click on the track moves one position.
    slider->setPageStep(step);
    slider->setAccessibleName(accessibleName);
    // Strong focus lets both Tab and a click focus the slider for keyboard use.
    slider->setFocusPolicy(Qt::StrongFocus);
    return slider;
}

QHBoxLayout* makeSliderEnds(const QString& low, const QString& high, QWidget* parent)
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new ToneLabel(low, Style::font(11), TextTone::tertiary, parent));
    row->addStretch(1);
    row->addWidget(new ToneLabel(high, Style::font(11), TextTone::tertiary, parent));
    return row;
}

}  // namespace imagescreens
