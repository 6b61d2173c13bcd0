#pragma once

#include "toolkit/InlineCopyButton.h"

// The copy button of a result row: the shared inline copy button with a green checkmark, and
// optionally enabled even while its value is empty.
class RowCopyButton : public InlineCopyButton {
    Q_OBJECT
public:
    RowCopyButton(const QString& accessibleName, bool enabledWhenEmpty, QWidget* parent = nullptr);
    void setValue(const QString& value);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_enabledWhenEmpty = false;
};
