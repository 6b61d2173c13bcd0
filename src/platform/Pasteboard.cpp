/*
 * Copies go through a replaceable general pasteboard: one installed with setGeneral takes
 * precedence; otherwise a function-local SystemPasteboard writes to Qt's clipboard. Each setter
 * clears the clipboard and then installs fresh mime data, which the clipboard takes ownership of.
 * Lazy text uses OnDemandTextMimeData, which runs its builder on the first retrieval and caches
 * the result.
 */
#include "platform/Pasteboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {
// Non-owning; null selects the system clipboard.
Pasteboard* g_general = nullptr;
}

Pasteboard& Pasteboard::general()
{
    if (g_general)
        return *g_general;
    static SystemPasteboard system;
    return system;
}

void Pasteboard::setGeneral(Pasteboard* pasteboard) { g_general = pasteboard; }

void SystemPasteboard::setString(const QString& text)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    auto* data = new QMimeData;
    data->setText(text);
    clipboard->setMimeData(data);
}

void SystemPasteboard::setStringOnDemand(std::function<QString()> text)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setMimeData(new OnDemandTextMimeData(std::move(text)));
}

void SystemPasteboard::setSecretString(const QString& text)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    auto* data = new QMimeData;
    data->setText(text);
    // The hint is an extra format beside the plain text, so readers that ignore it still get the
    // text.
    data->setData(QStringLiteral("x-kde-passwordManagerHint"), QByteArrayLiteral("secret"));
    clipboard->setMimeData(data);
}

void SystemPasteboard::setImage(const QImage& image)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setImage(image);
}

QString SystemPasteboard::string() const
{
    // The mime data's own text: QClipboard::text() goes through UTF-8 bytes, which drops a leading
    // byte-order mark and unpaired surrogates, so a copy and paste within the program would not be exact.
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText() ? data->text() : QString();
}

QStringList OnDemandTextMimeData::formats() const
{
    return {QStringLiteral("text/plain"), QStringLiteral("text/plain;charset=utf-8")};
}

bool OnDemandTextMimeData::hasFormat(const QString& mimeType) const { return formats().contains(mimeType); }

QVariant OnDemandTextMimeData::retrieveData(const QString& mimeType, QMetaType type) const
{
    if (!hasFormat(mimeType))
        return {};
    // Built once and cached in mutable members, because retrieveData is const and can be called
    // once for each format asked for.
    if (!m_made) {
        m_text = m_make();
        m_made = true;
    }
    // A request for raw bytes gets the text encoded as UTF-8; any other type gets the QString
    // itself.
    if (type.id() == QMetaType::QByteArray)
        return m_text.toUtf8();
    return m_text;
}
