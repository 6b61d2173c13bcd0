/*
 * Lays out the Rotate tool beneath the inherited file row: a page-selection picker with a field
 * for listed pages, an angle picker, and Rotate & Save. Picker indices map to enum values through
 * the two lists at the top, so the picker labels must stay in the same order as those lists. On
 * Rotate & Save the source is reopened, the chosen pages are computed against the loaded page
 * count, rotated by the chosen angle, and written as a copy through the base class's save path.
 */
#include "tools/pdf/screens/RotatePDFView.h"

#include "theme/Style.h"
#include "toolkit/Divider.h"
#include "toolkit/SegmentedPicker.h"
#include "toolkit/ToneLabel.h"
#include "toolkit/ToolHeader.h"
#include "tools/pdf/engine/PdfBackend.h"
#include "tools/pdf/engine/PdfFiles.h"
#include "tools/pdf/screens/PdfToolFrame.h"
#include "toolkit/ActionButton.h"
#include "toolkit/EmptyFileState.h"
#include "toolkit/FileBanner.h"
#include "toolkit/SaveFailedAlert.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Same order as the picker labels built from it in the constructor; index 0, all pages, is the
// default.
const QList<pdf::PageSelection> selections{pdf::PageSelection::all, pdf::PageSelection::odd, pdf::PageSelection::even,
                                           pdf::PageSelection::specific};
// Same order as the angle picker's labels: 90° Left, 90° Right, 180°.
const QList<RotatePDFView::RotationAngle> angles{RotatePDFView::RotationAngle::left90, RotatePDFView::RotationAngle::right90,
                                                 RotatePDFView::RotationAngle::rotate180};

}  // namespace

// Left is negative: left90 gives -90, right90 gives 90, rotate180 gives 180. The trailing 0 is
// reached only by a value outside the enum.
int RotatePDFView::degrees(RotationAngle angle)
{
    switch (angle) {
    case RotationAngle::left90: return -90;
    case RotationAngle::right90: return 90;
    case RotationAngle::rotate180: return 180;
    }
    return 0;
}

RotatePDFView::RotatePDFView(const ToolContext& context, QWidget* parent)
    : PageToolScreen(context, {QStringLiteral("rotate.right"), QStringLiteral("Select a PDF to rotate pages"), true}, parent)
{
    // The screen's own title, which says more than the catalog's name.
    header()->titleLabel()->setText(QStringLiteral("Rotate PDF Pages"));
    // The file row's parent is the scroll content, so every widget added below shares that parent.
    QWidget* content = fileRow()->parentWidget();
    column()->addWidget(new Divider(Qt::Horizontal, content));

    auto* pages = new QVBoxLayout;
    pages->setContentsMargins(20, 0, 20, 0);
    pages->setSpacing(10);
    pages->addWidget(new ToneLabel(QStringLiteral("Pages to Rotate"), 13, QFont::Medium, TextTone::label, content));
    QStringList selectionLabels;
    for (pdf::PageSelection selection : selections)
        selectionLabels.append(pdf::pageSelectionLabel(selection));
    m_selection = new SegmentedPicker(selectionLabels, 440, content);
    m_selection->setAccessibleName(QStringLiteral("Pages to Rotate"));
    m_selection->setSelectedIndex(0);
    pages->addWidget(m_selection, 0, Qt::AlignLeft);
    m_pages = new QLineEdit(content);
    m_pages->setPlaceholderText(QStringLiteral("e.g. 1, 3-5, 8"));
    m_pages->setFont(Style::monospaceFont(13));
    m_pages->setAccessibleName(QStringLiteral("Specific pages"));
    // Hidden until the specific-pages choice is picked.
    m_pages->hide();
    pages->addWidget(m_pages);
    column()->addLayout(pages);
    column()->addWidget(new Divider(Qt::Horizontal, content));

    auto* rotation = new QVBoxLayout;
    rotation->setContentsMargins(20, 0, 20, 0);
    rotation->setSpacing(10);
    rotation->addWidget(new ToneLabel(QStringLiteral("Rotation"), 13, QFont::Medium, TextTone::label, content));
    m_angle = new SegmentedPicker({QStringLiteral("90° Left"), QStringLiteral("90° Right"), QStringLiteral("180°")}, 300, content);
    m_angle->setAccessibleName(QStringLiteral("Rotation"));
    // Index 1, 90° Right, is the default angle.
    m_angle->setSelectedIndex(1);
    rotation->addWidget(m_angle, 0, Qt::AlignLeft);
    column()->addLayout(rotation);
    // The inherited error label goes between the rotation choice and the button.
    column()->addWidget(errorLabel());
    column()->addWidget(new Divider(Qt::Horizontal, content));

    m_rotate = new ActionButton(QStringLiteral("Rotate & Save"), ActionButton::Kind::prominent, ActionButton::Size::large, content);
    auto* action = new QHBoxLayout;
    action->setContentsMargins(20, 0, 20, 0);
    action->addWidget(m_rotate);
    column()->addLayout(action);
    column()->addStretch(1);

    // The typed list is kept while another choice is made, and used again when it comes back.
    connect(m_selection, &SegmentedPicker::picked, this,
            [this](int index) { m_pages->setVisible(selections.value(index) == pdf::PageSelection::specific); });
    connect(m_rotate, &QPushButton::clicked, this, [this] { rotateAndSave(); });
}

void RotatePDFView::rotateAndSave()
{
    // Returns without a message when nothing is loaded or the file no longer opens.
    const std::shared_ptr<pdf::Document> document = reopenSource();
    if (!document)
        return;
    // The loaded count bounds the choice; pages the reopened file no longer has are skipped.
    const std::optional<QList<qint64>> indices =
        pdf::rotationPageIndices(selections.value(m_selection->selectedIndex()), m_pages->text(), pageCount());
    // A null list means the selection could not be turned into pages. The rotation message
    // replaces any earlier one, and nothing is saved.
    if (!indices) {
        setError(pdf::invalidRotationSelectionMessage());
        return;
    }
    setError(std::nullopt);
    // QList::value gives a default-constructed enum for an index out of range, and for angles that
    // is left90, so -90.
    pdf::rotatePages(*document, *indices, degrees(angles.value(m_angle->selectedIndex())));
    // The rotation was applied to the reopened document in memory. The file on disk changes only
    // if it is picked as the save target.
    saveDocument(document, QStringLiteral("_rotated.pdf"));
}
