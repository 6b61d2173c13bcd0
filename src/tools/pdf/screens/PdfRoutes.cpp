/*
 * Lists the four PDF screens under their catalog names, each built through makeToolScreen with its
 * view type, in the order they are written here.
 */
#include "tools/pdf/screens/PdfRoutes.h"

#include "tools/pdf/screens/MergePDFsView.h"
#include "tools/pdf/screens/PDFTextExtractorView.h"
#include "tools/pdf/screens/RotatePDFView.h"
#include "tools/pdf/screens/SplitPDFView.h"

QList<ToolRoute> pdfRoutes()
{
    return {
        {QStringLiteral("PDF to Text"), makeToolScreen<PDFTextExtractorView>},
        {QStringLiteral("Merge PDFs"), makeToolScreen<MergePDFsView>},
        {QStringLiteral("Split PDF"), makeToolScreen<SplitPDFView>},
        {QStringLiteral("Rotate PDF"), makeToolScreen<RotatePDFView>},
    };
}
