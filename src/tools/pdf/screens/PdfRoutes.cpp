#include "tools/pdf/screens/PdfRoutes.h"

#include "tools/pdf/screens/MergePDFsView.h"
#include "tools/pdf/screens/PDFTextExtractorView.h"

QList<ToolRoute> pdfRoutes()
{
    return {
        {QStringLiteral("PDF to Text"), makeToolScreen<PDFTextExtractorView>},
        {QStringLiteral("Merge PDFs"), makeToolScreen<MergePDFsView>},
    };
}
