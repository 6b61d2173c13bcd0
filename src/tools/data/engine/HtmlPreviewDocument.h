#pragma once

#include <QString>
#include <QStringView>
#include <QUrl>

#include <cstdint>

// What HTML Preview decides without a web view: the sample it opens with, its line counter, and which
// addresses the preview may load. The preview is served under a scheme of its own; the page may load
// nothing but itself and never navigate away.
namespace HtmlPreview {

// The 13-line document the editor holds when the tool opens.
QString sampleDocument();

// The parts the code falls into at line feeds; at least 1.
std::int64_t lineCount(QStringView code);
// "Lines: 13".
QString lineCounterText(std::int64_t lines);

// The scheme the preview's document is served under, and the address of its `generation`-th load
// (each edit that reaches the preview loads a new address, so nothing stale is served from a cache).
QString documentScheme();
QUrl documentUrl(std::uint64_t generation);

// A request the page makes is let through only when it is for the document itself: every image,
// style sheet, script, font or frame it would fetch, remote, file: or relative, is blocked.
bool allowsRequest(const QUrl& request, const QUrl& document);
// A navigation is accepted only when it loads the document itself (or moves within it, to an anchor);
// clicked links and scripts never take the preview anywhere else.
bool allowsNavigation(const QUrl& target, const QUrl& document);

}  // namespace HtmlPreview
