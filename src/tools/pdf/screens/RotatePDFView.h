#pragma once

#include "tools/pdf/engine/PageList.h"
#include "tools/pdf/screens/PageToolScreen.h"

class QLineEdit;
class SegmentedPicker;

// Rotate PDF: turns all, odd, even or listed pages by a quarter or half turn and saves a copy.
class RotatePDFView : public PageToolScreen {
    Q_OBJECT
public:
    explicit RotatePDFView(const ToolContext& context, QWidget* parent = nullptr);

    enum class RotationAngle { left90, right90, rotate180 };
    static int degrees(RotationAngle angle);

    void rotateAndSave();

    SegmentedPicker* selectionPicker() const { return m_selection; }
    SegmentedPicker* anglePicker() const { return m_angle; }
    QLineEdit* pagesField() const { return m_pages; }
    QPushButton* rotateButton() const { return m_rotate; }

private:
    SegmentedPicker* m_selection = nullptr;
    SegmentedPicker* m_angle = nullptr;
    QLineEdit* m_pages = nullptr;
    QPushButton* m_rotate = nullptr;
};
