#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

// The page lists typed into Split PDF and Rotate PDF: "1-3, 5, 7-10". Entries are separated by
// commas; blanks (space separators and tab, never line breaks) around entries and around the "-" are
// allowed; a number is an optional "+" and ASCII digits that fit 64 bits. Pages keep the order typed,
// duplicates included.
namespace pdf {

struct PageListResult {
    std::optional<QList<qint64>> pages;  // 1-based page numbers
    QString message;                     // why not, when there are no pages
};

// Split PDF's reading: the first bad entry is named in words.
PageListResult parsePageRanges(QStringView text, qint64 pageCount);

// Rotate PDF's reading: 0-based page indices, or nothing for any fault.
std::optional<QList<qint64>> parseSpecificPages(QStringView text, qint64 pageCount);

enum class PageSelection { all, odd, even, specific };
QString pageSelectionLabel(PageSelection selection);

// The 0-based pages a rotation turns; nothing only when the typed list is not valid.
std::optional<QList<qint64>> rotationPageIndices(PageSelection selection, QStringView specificPages, qint64 pageCount);

// Whether the text is blank in the page list's sense (Split's button stays disabled then).
bool isBlankPageList(QStringView text);

}  // namespace pdf
