#pragma once

// Small widgets and helpers shared by the statistics, case, password, find-and-replace and slug
// screens.

#include "browser/InlineCopyButton.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QTextEdit>
#include <QThreadPool>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <utility>

class QHBoxLayout;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class TextInputPanel;
class ToolScreen;

// Inputs longer than this (in UTF-16 code units) are worked on off the UI thread once typing pauses,
// so typing stays smooth; shorter ones are done at once, inside the edit.
constexpr qsizetype backgroundWorkThreshold = 200'000;

// Runs the computation for the newest input only. Small inputs are computed at once. Large ones
// wait until the typing pauses (showing a large result costs the UI thread too), then run on the
// thread pool; the result reaches `apply` on the UI thread only if no newer run began in the
// meantime and the owner still exists.
class LatestComputation : public QObject {
public:
    static constexpr int pauseMs = 150;

    explicit LatestComputation(QObject* parent) : QObject(parent)
    {
        m_pause.setSingleShot(true);
        m_pause.setInterval(pauseMs);
        connect(&m_pause, &QTimer::timeout, this, [this] {
            if (m_pending)
                std::exchange(m_pending, nullptr)();
        });
    }

    template <typename Result>
    void run(bool large, std::function<Result()> compute, std::function<void(Result)> apply)
    {
        const std::uint64_t generation = ++m_generation;
        if (!large) {
            m_pause.stop();
            m_pending = nullptr;
            apply(compute());
            return;
        }
        QPointer<LatestComputation> self(this);
        m_pending = [self, generation, compute = std::move(compute), apply = std::move(apply)] {
            QThreadPool::globalInstance()->start([self, generation, compute, apply] {
                Result result = compute();
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(),
                    [self, generation, apply, result = std::move(result)]() mutable {
                        if (self && self->m_generation == generation)
                            apply(std::move(result));
                    },
                    Qt::QueuedConnection);
            });
        };
        m_pause.start();
    }

private:
    std::uint64_t m_generation = 0;
    QTimer m_pause;
    std::function<void()> m_pending;
};

// The copy button of a result row: the shared inline copy button with a green checkmark, and
// optionally enabled even while its value is empty.
class RowCopyButton : public InlineCopyButton {
    Q_OBJECT
public:
    RowCopyButton(const QString& accessibleName, bool enabledWhenEmpty, QWidget* parent = nullptr);
    void setValue(const QString& value);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_enabledWhenEmpty = false;
};

// A header "Clear" button: accent while there is something to clear, tertiary and disabled otherwise.
void setClearButtonActive(QPushButton* button, bool active);

// Runs `refresh` now and after every theme switch of `view`, once the switch has reached every child.
void watchTheme(QWidget* view, std::function<void()> refresh);

// A label that shows the first line of its text on one line, cut short with "…" where it does not fit.
class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget* parent = nullptr);
    void setFullText(const QString& text);
    QString fullText() const { return m_full; }
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    QString m_full;
};

// Read-only, selectable text that wraps anywhere (slugs, addresses and passwords have no spaces)
// and is as tall as its lines, up to `maxLines` when given. Very long text is shown in part.
class WrappingTextView : public QTextEdit {
    Q_OBJECT
public:
    explicit WrappingTextView(QWidget* parent = nullptr);
    void setText(const QString& text);
    QString text() const { return m_text; }
    void setMaxLines(int lines);
    void setCentered(bool centered);
    void setTextColor(const QColor& color);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitHeight();
    QString m_text;
    int m_maxLines = 0;
};

// A rounded box (control background, thin separator outline) that draws its outline in the accent
// colour while a child has focus, when asked to.
class RoundedFieldBox : public QFrame {
    Q_OBJECT
public:
    explicit RoundedFieldBox(QWidget* parent = nullptr);
    void setHighlightsFocus(bool highlights) { m_highlightsFocus = highlights; }
    void setFillColorRole(bool windowBackground) { m_windowBackground = windowBackground; }
    void setCornerRadius(qreal radius) { m_radius = radius; }
    void trackFocusOf(QWidget* child);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_highlightsFocus = false;
    bool m_windowBackground = false;
    bool m_focused = false;
    qreal m_radius = 6;
};

// A label drawn in one of the colour tokens; refreshToneLabels recolours every such label under a
// widget after a theme switch.
enum class TextTone { label, secondary, tertiary, accent };
QLabel* makeToneLabel(const QString& text, const QFont& font, TextTone tone, QWidget* parent);
void setTone(QLabel* label, TextTone tone);
void refreshToneLabels(QWidget* root);
QColor toneColor(const QWidget* widget, TextTone tone);

// A one-pixel separator line inset by `inset` on both sides.
QWidget* insetDivider(QWidget* parent, int inset);

// The editor on the left of a screen's body, with a divider after it; the caller adds what goes
// on the right to `row`.
struct EditorPane {
    QHBoxLayout* row = nullptr;
    TextInputPanel* input = nullptr;
};
EditorPane addEditorPane(ToolScreen* screen, const QString& placeholder);

// A vertically scrolling column without frame or background of its own.
struct ScrollingColumn {
    QScrollArea* area = nullptr;
    QWidget* content = nullptr;
    QVBoxLayout* layout = nullptr;
};
ScrollingColumn makeScrollingColumn(QWidget* parent, int spacing);

// Gives the editor keyboard focus the first time the screen is shown.
void focusWhenFirstShown(QWidget* screen, TextInputPanel* input);
