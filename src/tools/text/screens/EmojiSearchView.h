#pragma once

#include "toolkit/ToolContext.h"
#include "toolkit/CategoryPill.h"

#include "toolkit/ToolScreen.h"

#include <QAbstractButton>

class EmojiGridView;
class EmojiStore;
class PillStrip;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QToolButton;
class QVariantAnimation;

// One group pill above the emoji grid: a slightly smaller category pill.
class EmojiCategoryPill : public CategoryPill {
    Q_OBJECT
public:
    static constexpr Metrics metrics{12, 5, 0.08, 0.12};
    explicit EmojiCategoryPill(const QString& title, QWidget* parent = nullptr) : CategoryPill(title, metrics, parent) {}
    static int pillHeight() { return CategoryPill::height(metrics); }
};

// The "Copied!" capsule with the emoji just copied; it grows in and fades.
class CopiedBadge : public QWidget {
    Q_OBJECT
public:
    explicit CopiedBadge(QWidget* parent = nullptr);

    void showCharacter(const QString& character);
    void dismiss();
    QString character() const { return m_character; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_character;
    qreal m_progress = 0;
    QVariantAnimation* m_animation = nullptr;
};

// The emoji list as a grid of cells to copy, narrowed by a name search and by group pills.
class EmojiSearchView : public ToolScreen {
    Q_OBJECT
public:
    explicit EmojiSearchView(const ToolContext& context, QWidget* parent = nullptr);
    // Reads the list from `path` instead of the compiled-in one (tests).
    EmojiSearchView(const ToolContext& context, const QString& path, QWidget* parent = nullptr);
    ~EmojiSearchView() override;

    EmojiStore* store() const { return m_store; }
    QString query() const;
    void setQuery(const QString& query);
    QString selectedGroup() const { return m_selectedGroup; }
    void selectGroup(const QString& group);
    QString copiedChar() const { return m_copiedChar; }
    void copyEmoji(const QString& character);

    // What the screen shows, for tests and screenshots.
    enum class Content { loading, error, grid, noResults };
    Content content() const;
    QLineEdit* searchField() const { return m_search; }
    QToolButton* clearSearchButton() const { return m_clearSearch; }
    QList<EmojiCategoryPill*> pills() const { return m_pills; }
    EmojiGridView* grid() const { return m_grid; }
    CopiedBadge* badge() const { return m_badge; }
    QLabel* noResultsLabel() const { return m_noResultsMessage; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void startLoad();
    void rebuildPills();
    void refresh();
    void refreshColors();

    EmojiStore* m_store = nullptr;
    QString m_selectedGroup;
    QString m_copiedChar;
    bool m_loadStarted = false;

    QWidget* m_searchBox = nullptr;
    QLabel* m_searchIcon = nullptr;
    QLineEdit* m_search = nullptr;
    QToolButton* m_clearSearch = nullptr;
    PillStrip* m_pillStrip = nullptr;
    QList<EmojiCategoryPill*> m_pills;
    QWidget* m_badgeHolder = nullptr;
    CopiedBadge* m_badge = nullptr;
    QStackedWidget* m_pages = nullptr;
    QWidget* m_loadingPage = nullptr;
    QWidget* m_errorPage = nullptr;
    QWidget* m_noResultsPage = nullptr;
    EmojiGridView* m_grid = nullptr;
    QLabel* m_noResultsMessage = nullptr;
    QList<QLabel*> m_secondaryLabels;
    QList<QLabel*> m_tertiaryLabels;
    QLabel* m_errorIcon = nullptr;
};
