#pragma once

#include "toolkit/ToolContext.h"
#include "toolkit/ToolScreen.h"
#include "tools/developer-encoders/engine/UuidGenerator.h"

#include <QList>

class InlineCopyButton;
class PlainTextButton;
class QLabel;
class QPushButton;
class QVBoxLayout;

// Makes random version-4 UUIDs, one or five at a time, shows the newest large and keeps the ten
// newest to copy again. The list is the screen's own: clearing every tool's history leaves it alone.
class UUIDGeneratorView : public ToolScreen {
    Q_OBJECT
public:
    explicit UUIDGeneratorView(const ToolContext& context, QWidget* parent = nullptr);

    void generateOne();
    void generateFive();
    void clearHistory();
    const std::vector<UuidGenerator::Entry>& uuids() const { return m_history.entries(); }

    PlainTextButton* clearHistoryButton() const { return m_clear; }
    QPushButton* generateNewButton() const { return m_generateNew; }
    QPushButton* generateFiveButton() const { return m_generateFive; }
    QLabel* currentLabel() const { return m_current; }
    InlineCopyButton* currentCopyButton() const { return m_currentCopy; }
    QWidget* recentSection() const { return m_recent; }
    // The recent rows, newest first: each row's UUID label (named with its UUID and time) and copy button.
    QList<QLabel*> recentLabels() const;
    QList<InlineCopyButton*> recentCopyButtons() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refresh();
    void refreshColors();

    UuidGenerator::History m_history;
    PlainTextButton* m_clear = nullptr;
    QLabel* m_current = nullptr;
    InlineCopyButton* m_currentCopy = nullptr;
    QPushButton* m_generateNew = nullptr;
    QPushButton* m_generateFive = nullptr;
    QWidget* m_recent = nullptr;
    QVBoxLayout* m_rows = nullptr;
};
