#pragma once

#include "tools/pdf/screens/PageToolScreen.h"

class QLineEdit;

// Split PDF: a new document of the pages listed ("1-3, 5, 7-10"), in the order listed.
class SplitPDFView : public PageToolScreen {
    Q_OBJECT
public:
    explicit SplitPDFView(const ToolContext& context, QWidget* parent = nullptr);

    void extractAndSave();

    QLineEdit* rangeField() const { return m_range; }
    QLabel* totalLabel() const { return m_total; }
    QPushButton* extractButton() const { return m_extract; }

protected:
    void fileLoaded() override;

private:
    QLineEdit* m_range = nullptr;
    QLabel* m_total = nullptr;
    QPushButton* m_extract = nullptr;
};
