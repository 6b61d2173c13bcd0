#pragma once

#include <QObject>
#include <QString>

#include <optional>

// Which swatch shows "Copied!" (Tint & Shade). Each copy marks its swatch and schedules its own reset,
// which clears the mark only if it still names that swatch: a later copy of another swatch keeps its
// mark for its own full time, and copying the same swatch again ends the mark on the first copy's
// time. The mark belongs to a position, not a colour. Resets are tied to this object, so they die
// with the screen.
class CopiedSwatchMark : public QObject {
    Q_OBJECT
public:
    static constexpr int defaultResetMs = 1500;

    explicit CopiedSwatchMark(int resetMs = defaultResetMs, QObject* parent = nullptr);

    const std::optional<QString>& copiedId() const { return m_copiedId; }
    bool isMarked(const QString& swatchId) const { return m_copiedId == swatchId; }

    void markCopied(const QString& swatchId);

signals:
    void copiedIdChanged(const std::optional<QString>& copiedId);

private:
    void assign(std::optional<QString> id);

    int m_resetMs;
    std::optional<QString> m_copiedId;
};
