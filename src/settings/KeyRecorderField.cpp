/*
 * Implements a shortcut recorder in two layers. interpretRecorderKey turns one key press into
 * cancel, clear, ignore or record without any widget. KeyRecorderField runs the recording state
 * around it. press() starts recording and endRecording() stops it. Each one repaints, renames the
 * field for accessibility and emits recordingChanged, but only when the state really changes. The
 * destructor and hideEvent make sure a recording that started is reported as ended. While
 * recording, event() sends every key press to keyPressEvent. keyPressEvent emits shortcutChanged
 * for clear or record and then ends the recording.
 */
#include "settings/KeyRecorderField.h"

#include "platform/KeyCodes.h"
#include "theme/Style.h"
#include "settings/SettingsAccessibility.h"
#include "theme/FocusRing.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

const QString kIdleText = QStringLiteral("Click to record");
const QString kRecordingText = QStringLiteral("Press shortcut\u2026");

// Maps Qt modifiers onto the stored flag bits, with Meta becoming command and Alt becoming option.
// For example, Shift plus Control gives shift | control.
std::int64_t storedFlags(Qt::KeyboardModifiers modifiers)
{
    std::int64_t flags = 0;
    if (modifiers & Qt::ShiftModifier)
        flags |= ModifierFlags::shift;
    if (modifiers & Qt::ControlModifier)
        flags |= ModifierFlags::control;
    if (modifiers & Qt::AltModifier)
        flags |= ModifierFlags::option;
    if (modifiers & Qt::MetaModifier)
        flags |= ModifierFlags::command;
    return flags;
}

// The key's own text, as the user would read it on the key cap.
QString keyText(int qtKey, const QString& text)
{
    // Tries, in order: a named key from KeyCodes, then the printable character carried in the Qt
    // key, then the event text. Any unprintable character in the text gives an empty result, which
    // the caller ignores.
    const QString name = KeyCodes::keyName(qtKey);
    if (!name.isEmpty())
        return name;
    // Below 0x01000000 a Qt key is the Unicode character of the key without Control or Alt.
    if (qtKey >= 0x20 && qtKey < 0x01000000 && qtKey != 0x7F) {
        const char32_t codePoint = char32_t(qtKey);
        if (QChar::isPrint(codePoint))
            return QString::fromUcs4(&codePoint, 1).toUpper();
    }
    const QString upper = text.toUpper();
    for (QChar c : upper)
        if (!c.isPrint())
            return {};
    return upper;
}

}  // namespace

RecorderKeyResult interpretRecorderKey(int qtKey, Qt::KeyboardModifiers modifiers, quint32 nativeScanCode,
                                       const QString& text)
{
    using Action = RecorderKeyResult::Action;
    std::optional<std::uint16_t> keyCode;
    // The scan code gives the physical key and is tried first. The Qt key is used when there is no
    // scan code or it maps to nothing.
    if (nativeScanCode != 0)
        keyCode = KeyCodes::fromXkbKeycode(nativeScanCode);
    if (!keyCode)
        keyCode = KeyCodes::fromQtKey(qtKey);
    // Escape cancels whatever modifiers are held. It is matched by key code and also by Qt key.
    if (keyCode == KeyCodes::escape || qtKey == Qt::Key_Escape)
        return {Action::cancel, {}};

    // Masking drops any bits outside the stored set before the checks below.
    const std::int64_t flags = storedFlags(modifiers) & ModifierFlags::mask;
    // Delete clears only when no modifier is held. With a modifier it falls through and can be
    // recorded.
    if ((keyCode == KeyCodes::deleteKey || keyCode == KeyCodes::forwardDelete) && flags == 0)
        return {Action::clear, {}};
    // A shortcut needs at least one modifier and a known key code. A plain A, for example, is
    // ignored and recording continues.
    if (flags == 0 || !keyCode)
        return {Action::ignore, {}};

    const QString key = keyText(qtKey, text);
    if (key.isEmpty() || key == QStringLiteral("\x1b"))
        return {Action::ignore, {}};
    // The display string is the modifier symbols followed by the key text, and keyCode is known to
    // be set here.
    return {Action::record, StoredShortcut{flags, *keyCode, modifierSymbols(flags) + key}};
}

KeyRecorderField::KeyRecorderField(QWidget* parent) : QWidget(parent)
{
    installSettingsAccessibility();
    setFocusPolicy(Qt::StrongFocus);
    FocusRing::setShape(this, 6);
    // Fixed at 130 by 28, the same as sizeHint.
    setFixedSize(130, 28);
    setAccessibleDescription(QStringLiteral("Keyboard shortcut"));
    updateAccessibleName();
}

void KeyRecorderField::setCurrentShortcut(const std::optional<StoredShortcut>& shortcut)
{
    // Does not touch recording. The owner calls this with the value it accepted from
    // shortcutChanged.
    m_currentShortcut = shortcut;
    updateAccessibleName();
    update();
}

QString KeyRecorderField::displayedText() const
{
    if (m_isRecording)
        return kRecordingText;
    if (m_currentShortcut && !m_currentShortcut->displayString.isEmpty())
        return m_currentShortcut->displayString;
    return kIdleText;
}

void KeyRecorderField::press()
{
    // A second press while recording does nothing, so recordingChanged(true) fires once per
    // recording.
    if (m_isRecording)
        return;
    // The reason given is MouseFocusReason even when recording starts from the keyboard.
    setFocus(Qt::MouseFocusReason);
    m_isRecording = true;
    updateAccessibleName();
    update();
    emit recordingChanged(true);
}

void KeyRecorderField::endRecording()
{
    // Guarded so each recordingChanged(true) is matched by exactly one false, however recording
    // ends.
    if (!m_isRecording)
        return;
    m_isRecording = false;
    updateAccessibleName();
    update();
    emit recordingChanged(false);
}

KeyRecorderField::~KeyRecorderField()
{
    // Whoever let go of the global grabs for this recording gets them back.
    if (m_isRecording)
        emit recordingChanged(false);
}

void KeyRecorderField::hideEvent(QHideEvent* event)
{
    // A closed settings window must not keep the global shortcuts switched off.
    endRecording();
    QWidget::hideEvent(event);
}

void KeyRecorderField::updateAccessibleName() { setAccessibleName(displayedText()); }

bool KeyRecorderField::event(QEvent* event)
{
    if (m_isRecording) {
        // While recording every key is ours: window shortcuts and focus keys (Tab) included.
        if (event->type() == QEvent::ShortcutOverride) {
            // Accepting ShortcutOverride keeps the window's own shortcuts from taking the key, so
            // it arrives as a KeyPress.
            event->accept();
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            // Handled here instead of in QWidget::event, so Tab and Backtab are recorded rather
            // than moving focus.
            keyPressEvent(static_cast<QKeyEvent*>(event));
            return true;
        }
    }
    return QWidget::event(event);
}

void KeyRecorderField::paintEvent(QPaintEvent*)
{
    const Palette& palette = Palette::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // Inset by half a pixel so the stroke is not clipped at the widget's edge.
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    painter.fillPath(path, m_isRecording ? Palette::faded(palette.accent, 0.08) : palette.control);
    painter.setPen(m_isRecording ? QPen(palette.accent, 1.5) : QPen(palette.separator, 0.5));
    painter.drawPath(path);

    // Text colour is accent while recording, label for a set shortcut, and tertiary for the idle
    // prompt.
    QColor color = palette.tertiary;
    if (m_isRecording)
        color = palette.accent;
    else if (m_currentShortcut && !m_currentShortcut->displayString.isEmpty())
        color = palette.label;
    painter.setPen(color);
    painter.setFont(Style::monospaceFont(12, QFont::Medium));
    painter.drawText(rect(), Qt::AlignCenter, displayedText());

}

void KeyRecorderField::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        press();
}

void KeyRecorderField::keyPressEvent(QKeyEvent* event)
{
    if (!m_isRecording) {
        // Keyboard users start recording the way they press a button.
        if (event->modifiers() == Qt::NoModifier &&
            (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
            press();
            return;
        }
        // Other keys go to QWidget, so focus navigation and parent widgets still get them.
        QWidget::keyPressEvent(event);
        return;
    }
    // Repeats are dropped so a held key acts only once.
    if (event->isAutoRepeat())
        return;
    const RecorderKeyResult result =
        interpretRecorderKey(event->key(), event->modifiers(), event->nativeScanCode(), event->text());
    switch (result.action) {
    case RecorderKeyResult::Action::cancel:
        endRecording();
        break;
    case RecorderKeyResult::Action::clear:
        // shortcutChanged fires before recordingChanged(false), so the owner can store the new
        // value before recording is reported as over.
        emit shortcutChanged(std::nullopt);
        endRecording();
        break;
    case RecorderKeyResult::Action::ignore:
        break;
    case RecorderKeyResult::Action::record:
        emit shortcutChanged(result.shortcut);
        endRecording();
        break;
    }
}

void KeyRecorderField::focusOutEvent(QFocusEvent* event)
{
    // Another control took the focus; a window that merely lost activation keeps recording.
    if (m_isRecording && event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        endRecording();
    QWidget::focusOutEvent(event);
}
