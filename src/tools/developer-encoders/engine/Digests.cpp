/*
 * Computes MD5, SHA-1, SHA-256 and SHA-512 digests through OpenSSL functions looked up at run
 * time, plus a CRC-32, and turns them into the hexadecimal texts and verdicts the hash screens
 * show. Crypto::shared loads the crypto library once and fetches the four algorithms. Each
 * Digester takes one algorithm and owns its own context, and its ready flag gates every later
 * call, so a missing library or a failed step yields an empty result. hashTexts converts each
 * piece of the text to UTF-8 once and feeds it to all four digesters and the CRC. The remaining
 * functions compare a pasted hash with those texts.
 */
#include "tools/developer-encoders/engine/Digests.h"

#include "common/Crc32.h"
#include "common/Numbers.h"
#include "common/Unicode.h"
#include "tools/developer-encoders/engine/Utf8.h"

#include <QLibrary>

#include <openssl/evp.h>

#include <span>

namespace {

// The few calls the digests need from the crypto library, opened on first use (thread-safe).
struct Crypto {
    // Each pointer has the exact type of the OpenSSL function it stands for, so calls through it
    // are type-checked; all six are null together when the library cannot be opened.
    decltype(&EVP_MD_fetch) fetch = nullptr;
    decltype(&EVP_MD_CTX_new) newContext = nullptr;
    decltype(&EVP_MD_CTX_free) freeContext = nullptr;
    decltype(&EVP_DigestInit_ex2) init = nullptr;
    decltype(&EVP_DigestUpdate) update = nullptr;
    decltype(&EVP_DigestFinal_ex) final = nullptr;
    // Fetched once per process: an implicit fetch on every start would cost more than hashing a short text.
    std::array<EVP_MD*, 4> algorithms{};

    // A function-local static is initialised once, even when several threads call first, so the
    // library is loaded and the algorithms fetched a single time per process.
    static const Crypto& shared()
    {
        static const Crypto crypto = open();
        return crypto;
    }

private:
    // Returns either a fully resolved set or an empty one: a library that does not load, or any
    // name that does not resolve, gives a default Crypto, so no caller sees only some of the
    // pointers.
    static Crypto open()
    {
        Crypto c;
        // Stays loaded for the life of the process.
        QLibrary library(QStringLiteral("crypto"), 3);
        if (!library.load())
            return c;
        const auto resolve = [&library](auto& function, const char* name) {
            // QLibrary::resolve returns an untyped function pointer; the cast takes its target
            // type from the member passed in.
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(library.resolve(name));
            return function != nullptr;
        };
        // The && chain stops at the first name that does not resolve.
        if (!(resolve(c.fetch, "EVP_MD_fetch") && resolve(c.newContext, "EVP_MD_CTX_new") &&
              resolve(c.freeContext, "EVP_MD_CTX_free") && resolve(c.init, "EVP_DigestInit_ex2") &&
              resolve(c.update, "EVP_DigestUpdate") && resolve(c.final, "EVP_DigestFinal_ex"))) {
            return Crypto{};
        }
        // The order must follow DigestAlgorithm (md5, sha1, sha256, sha512) because the
        // constructor indexes by the enumerator. An entry may come back null, and that algorithm's
        // digester then never becomes ready.
        c.algorithms = {c.fetch(nullptr, "MD5", nullptr), c.fetch(nullptr, "SHA1", nullptr),
                        c.fetch(nullptr, "SHA256", nullptr), c.fetch(nullptr, "SHA512", nullptr)};
        return c;
    }
};

}  // namespace

// Holds the shared function table, the fetched algorithm (kept by Crypto and not freed here), the
// context this digester owns, and whether that context may still be used.
struct Digester::State {
    const Crypto& crypto = Crypto::shared();
    const EVP_MD* md = nullptr;
    EVP_MD_CTX* context = nullptr;
    bool ready = false;

    // Also serves as the restart after finish. ready is false when the algorithm or context is
    // missing or initialisation fails, and update and finish then do nothing.
    void start() { ready = md && context && crypto.init(context, md, nullptr) == 1; }
};

Digester::Digester(DigestAlgorithm algorithm) : m_state(std::make_unique<State>())
{
    const Crypto& crypto = m_state->crypto;
    m_state->md = crypto.algorithms[std::size_t(algorithm)];
    m_state->context = crypto.newContext ? crypto.newContext() : nullptr;
    m_state->start();
}

Digester::~Digester()
{
    if (m_state->context)
        m_state->crypto.freeContext(m_state->context);
}

// Empty views are skipped. A failed update clears ready, so later pieces are ignored and finish
// returns an empty array rather than the digest of part of the input.
void Digester::update(QByteArrayView bytes)
{
    if (m_state->ready && !bytes.isEmpty())
        m_state->ready = m_state->crypto.update(m_state->context, bytes.data(), std::size_t(bytes.size())) == 1;
}

QByteArray Digester::finish()
{
    QByteArray result;
    if (m_state->ready) {
        // EVP_MAX_MD_SIZE covers the largest of the four outputs, the 64 bytes of SHA-512.
        unsigned char out[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        if (m_state->crypto.final(m_state->context, out, &length) == 1)
            result = QByteArray(reinterpret_cast<const char*>(out), qsizetype(length));
    }
    // Reinitialising here lets the same digester hash another input after finish.
    m_state->start();
    return result;
}

// An empty input still yields the digest of no bytes: update skips it, but finish reads the
// freshly initialised context.
QByteArray digest(DigestAlgorithm algorithm, QByteArrayView bytes)
{
    Digester digester(algorithm);
    digester.update(bytes);
    return digester.finish();
}

// Example: for byte 0xA7, 0xA7 >> 4 is 10, giving 'a', and 0xA7 & 0xF is 7, so the result is "a7".
// The cast to unsigned char keeps bytes from 0x80 up from sign-extending.
QString lowerHex(QByteArrayView bytes)
{
    static constexpr char16_t digits[] = u"0123456789abcdef";
    QString out(bytes.size() * 2, Qt::Uninitialized);
    char16_t* p = reinterpret_cast<char16_t*>(out.data());
    for (const char b : bytes) {
        *p++ = digits[(static_cast<unsigned char>(b) >> 4) & 0xF];
        *p++ = digits[static_cast<unsigned char>(b) & 0xF];
    }
    return out;
}

HashTexts hashTexts(QStringView text)
{
    // Returns five empty strings, so no digest of nothing reaches the rows or the verifier.
    if (text.isEmpty())
        return {};
    Digester md5(DigestAlgorithm::md5), sha1(DigestAlgorithm::sha1), sha256(DigestAlgorithm::sha256),
        sha512(DigestAlgorithm::sha512);
    std::uint32_t crc = 0;
    // Pieces small enough to stay in the cache while all five checksums read them.
    constexpr qsizetype pieceUnits = 16 * 1024;
    QByteArray bytes;
    // Example: a 40 000-unit text is read in pieces of 16 384, 16 384 and 7 232 units. If unit 16
    // 383 is a high surrogate, the first piece ends one unit earlier and the pair opens the second
    // piece.
    for (qsizetype at = 0; at < text.size();) {
        qsizetype length = std::min(pieceUnits, text.size() - at);
        // A surrogate pair stays in one piece, so it is not taken for two lone halves.
        if (at + length < text.size() && QChar::isHighSurrogate(text[at + length - 1].unicode()))
            --length;
        // The buffer is reused for every piece, so at most one piece's UTF-8 is held at a time.
        bytes.clear();
        utf8::append(bytes, text.sliced(at, length));
        at += length;
        md5.update(bytes);
        sha1.update(bytes);
        sha256.update(bytes);
        sha512.update(bytes);
        // The running CRC value goes back in with each piece, so the CRC and the four digests read
        // the same bytes in the same order.
        crc = crc32(std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())),
                    crc);
    }
    // "%08x" pads to eight digits, so a CRC of 0x1F reads "0000001f", and detectHashKind's length
    // of 8 applies to every CRC text.
    return {lowerHex(md5.finish()), lowerHex(sha1.finish()), lowerHex(sha256.finish()), lowerHex(sha512.finish()),
            numbers::format("%08x", unsigned(crc))};
}

std::array<HashRowData, 5> hashRows(const HashTexts& texts)
{
    return {{
        {QStringLiteral("MD5"), texts.md5, HashColor::purple},
        {QStringLiteral("SHA-1"), texts.sha1, HashColor::orange},
        {QStringLiteral("SHA-256"), texts.sha256, HashColor::blue},
        {QStringLiteral("SHA-512"), texts.sha512, HashColor::indigo},
        {QStringLiteral("CRC32"), texts.crc32, HashColor::teal},
    }};
}

QString normalizedHash(QStringView hash) { return unicode::toLower(unicode::trimWhiteSpace(hash)); }

std::optional<QString> detectHashKind(QStringView hash)
{
    const QString normalized = normalizedHash(hash);
    if (normalized.isEmpty())
        return std::nullopt;
    // Every character is checked, so a "0x" prefix or an inner space gives nothing. For example,
    // 64 hexadecimal digits pasted with spaces around them give "SHA-256".
    for (const QChar c : normalized) {
        const char16_t u = c.unicode();
        // Only the Latin digits and letters and their fullwidth forms: other scripts' digits are no hash.
        const bool hexDigit = (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F') ||
                              (u >= 0xFF10 && u <= 0xFF19) || (u >= 0xFF21 && u <= 0xFF26) ||
                              (u >= 0xFF41 && u <= 0xFF46);
        if (!hexDigit)
            return std::nullopt;
    }
    // Every hexadecimal digit is one character of one code unit, so the length counts characters.
    switch (normalized.size()) {
    case 8: return QStringLiteral("CRC32");
    case 32: return QStringLiteral("MD5");
    case 40: return QStringLiteral("SHA-1");
    case 64: return QStringLiteral("SHA-256");
    case 128: return QStringLiteral("SHA-512");
    default: return std::nullopt;
    }
}

std::optional<bool> verificationResult(QStringView text, QStringView hash, const HashTexts& texts)
{
    // The raw text and hash are checked first and the normalised hash afterwards, so a hash made
    // only of white space also gives no verdict.
    if (text.isEmpty() || hash.isEmpty())
        return std::nullopt;
    const QString normalized = normalizedHash(hash);
    if (normalized.isEmpty())
        return std::nullopt;
    // The hash is compared with all five texts whatever its length; those texts are lower case,
    // which is why the hash was lowered.
    return normalized == texts.md5 || normalized == texts.sha1 || normalized == texts.sha256 ||
           normalized == texts.sha512 || normalized == texts.crc32;
}

HashVerification verifyHash(QStringView text, QStringView hash, const HashTexts& texts)
{
    HashVerification result;
    const std::optional<QString> kind = detectHashKind(hash);
    if (kind) {
        result.detection = QStringLiteral("Detected: ") + *kind;
    } else if (!hash.isEmpty()) {
        result.detection = QStringLiteral("Unknown hash format");
        result.detectionUnknown = true;
    }
    result.verdict = verificationResult(text, hash, texts);
    if (result.verdict) {
        result.verdictTitle = *result.verdict ? QStringLiteral("Match") : QStringLiteral("No Match");
        if (!*result.verdict)
            result.verdictDetail = QStringLiteral("The text does not produce this hash");
        else if (kind)
            result.verdictDetail = QStringLiteral("Hash matches using ") + *kind;
    }
    return result;
}
