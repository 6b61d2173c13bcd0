#pragma once

#include "tools/colors/engine/ColorValues.h"

#include <QObject>
#include <QString>

#include <array>
#include <optional>

class SecureRandom;

// The Color Converter's seven fields. The field texts are the only store of the colour. A change of
// one field from outside — typed, pasted, or set by a screen reader, which may not move the focus —
// converts into the other forms; the conversion's own writes (`isUpdating`) convert nothing further,
// so one change makes exactly one conversion and the fields never feed back into each other. A
// field's own text is never rewritten by its own conversion.
class ColorConverterModel : public QObject {
    Q_OBJECT
public:
    enum class FieldID { hex, r, g, b, h, s, l };
    Q_ENUM(FieldID)
    static constexpr int fieldCount = 7;

    explicit ColorConverterModel(QObject* parent = nullptr);

    const QString& text(FieldID field) const { return m_texts[std::size_t(field)]; }
    bool isUpdating() const { return m_updating; }

    // A field's text changed from outside; runs that field's conversion.
    void setText(FieldID field, const QString& text);
    // Fills all seven fields from one random colour (each time the screen is shown). False when the
    // random source fails; nothing changes then.
    bool setRandomColor(SecureRandom& random);

    // The preview's colour; nothing (a grey preview) while the hex field does not read.
    std::optional<Rgb> previewColor() const { return parseHexColor(text(FieldID::hex)); }
    // The copy texts, made from the field texts as they stand, valid or not.
    QString rgbCopyText() const;
    QString hslCopyText() const;

signals:
    void textChanged(ColorConverterModel::FieldID field, const QString& text);

private:
    void hexChanged();
    void rgbChanged();
    void hslChanged();
    // A group's three fields as whole numbers within 0 and their maximums, when no conversion is
    // writing; nothing otherwise.
    std::optional<std::array<int, 3>> readGroup(std::array<FieldID, 3> fields, std::array<int, 3> maxima) const;
    void writeRgb(Rgb color);
    void writeHsl(Hsl color);

    std::array<QString, fieldCount> m_texts;
    bool m_updating = false;
};
