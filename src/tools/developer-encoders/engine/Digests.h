#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <array>
#include <memory>
#include <optional>

// Message digests (OpenSSL), fed in as many pieces as the caller likes.
enum class DigestAlgorithm { md5, sha1, sha256, sha512 };

class Digester {
public:
    explicit Digester(DigestAlgorithm algorithm);
    ~Digester();
    Digester(const Digester&) = delete;
    Digester& operator=(const Digester&) = delete;

    void update(QByteArrayView bytes);
    // The digest of everything fed so far (16, 20, 32 or 64 bytes); the digester starts over afterwards.
    // Empty only if the crypto library could not provide the algorithm.
    QByteArray finish();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

QByteArray digest(DigestAlgorithm algorithm, QByteArrayView bytes);
// Two lower-case hexadecimal digits per byte, high nibble first, no separator.
QString lowerHex(QByteArrayView bytes);

// The five checksums of a text as the Hash Generator shows them: lower-case hexadecimal of the
// text's UTF-8 bytes (CRC-32 as eight digits). All five are empty for an empty text: the digest of
// nothing is never shown.
struct HashTexts {
    QString md5;
    QString sha1;
    QString sha256;
    QString sha512;
    QString crc32;
};

// Reads the text once, in pieces, feeding all five checksums, so a long text is never held twice.
HashTexts hashTexts(QStringView text);

// The rows of the generator, top to bottom, with the colour of each badge.
enum class HashColor { purple, orange, blue, indigo, teal };
struct HashRowData {
    QString label;  // "MD5", "SHA-1", "SHA-256", "SHA-512", "CRC32"
    QString value;  // empty while there is no text (the row shows "-")
    HashColor color;
};
std::array<HashRowData, 5> hashRows(const HashTexts& texts);

// A pasted hash without white space and line breaks at either end, in lower case.
QString normalizedHash(QStringView hash);
// "CRC32", "MD5", "SHA-1", "SHA-256" or "SHA-512" by the number of hexadecimal digits (8, 32, 40, 64,
// 128), or nothing. Digits are 0–9, a–f, A–F and their fullwidth forms only; a prefix such as 0x, an
// inner space or any other character gives nothing.
std::optional<QString> detectHashKind(QStringView hash);
// Nothing while the text or the hash (after normalising) is empty; otherwise whether the normalised
// hash equals one of the five texts of `texts`, which must be the checksums of `text`.
std::optional<bool> verificationResult(QStringView text, QStringView hash, const HashTexts& texts);

// What the Verify screen shows for a text and a pasted hash.
struct HashVerification {
    QString detection;              // "Detected: SHA-256", "Unknown hash format" or empty
    bool detectionUnknown = false;  // the orange "Unknown hash format" line
    std::optional<bool> verdict;    // no card while empty
    QString verdictTitle;           // "Match" or "No Match"
    QString verdictDetail;          // "Hash matches using MD5", "The text does not produce this hash", or empty
};
HashVerification verifyHash(QStringView text, QStringView hash, const HashTexts& texts);
