#pragma once

#include <QImage>
#include <QMimeData>
#include <QString>

#include <functional>

// The general pasteboard. Copying replaces whatever the clipboard held with one plain-text item.
class Pasteboard {
public:
    virtual ~Pasteboard() = default;

    static Pasteboard& general();
    static void setGeneral(Pasteboard* pasteboard);  // tests; nullptr restores the system clipboard

    virtual void setString(const QString& text) = 0;
    // Like setString, for a text that is costly to build (megabytes copied out of a text view): the
    // system clipboard builds it only when a program asks for it.
    virtual void setStringOnDemand(std::function<QString()> text) { setString(text()); }
    // Like setString, and tells clipboard managers to keep the text out of their histories.
    virtual void setSecretString(const QString& text) = 0;
    virtual void setImage(const QImage& image) = 0;
    virtual QString string() const = 0;
};

class SystemPasteboard final : public Pasteboard {
public:
    void setString(const QString& text) override;
    void setStringOnDemand(std::function<QString()> text) override;
    void setSecretString(const QString& text) override;
    void setImage(const QImage& image) override;
    QString string() const override;
};

class MemoryPasteboard final : public Pasteboard {
public:
    void setString(const QString& text) override { m_text = text; m_secret = false; m_image = {}; ++writes; }
    void setSecretString(const QString& text) override { m_text = text; m_secret = true; m_image = {}; ++writes; }
    void setImage(const QImage& image) override { m_image = image; m_text.clear(); m_secret = false; ++writes; }
    QString string() const override { return m_text; }
    bool isSecret() const { return m_secret; }
    QImage image() const { return m_image; }
    int writes = 0;

private:
    QString m_text;
    QImage m_image;
    bool m_secret = false;
};

// Mime data holding one plain-text item that is built the first time it is asked for, then kept.
class OnDemandTextMimeData final : public QMimeData {
public:
    explicit OnDemandTextMimeData(std::function<QString()> text) : m_make(std::move(text)) {}

    QStringList formats() const override;
    bool hasFormat(const QString& mimeType) const override;

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

private:
    std::function<QString()> m_make;
    mutable QString m_text;
    mutable bool m_made = false;
};
