#include "tools/pdf/engine/PdfText.h"

namespace pdf {

QString joinPageTexts(const QList<std::optional<QString>>& pages)
{
    QString text;
    for (qsizetype index = 0; index < pages.size(); ++index) {
        if (!pages[index])
            continue;
        if (!text.isEmpty())
            text += QStringLiteral("\n\n--- Page ") + QString::number(index + 1) + QStringLiteral(" ---\n\n");
        QString page = *pages[index];
        // Lines that end in CR LF end in LF alone.
        page.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text += page;
    }
    return text;
}

}  // namespace pdf
