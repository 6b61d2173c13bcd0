#pragma once

#include "tools/developer-encoders/engine/RegexMatching.h"

#include <QAbstractListModel>
#include <QFontMetrics>
#include <QListView>
#include <QStyledItemDelegate>

class QTimer;

// The regex tester's results as list rows: a caption ("3 matches") and then one row per match. The
// matches stay as the engine found them (ranges into the searched text); a row's texts are made
// only when it is shown or read out, so a search with a million matches lists them all.
class RegexMatchModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    void setMatches(Regex::MatchList matches);
    const Regex::MatchList& matches() const { return m_matches; }

    // "1 match", "2 matches".
    static QString caption(qsizetype count);
    // Row 0 is the caption; row r > 0 shows match r − 1.
    static qsizetype matchIndex(const QModelIndex& index) { return index.row() - 1; }
    bool isCaption(const QModelIndex& index) const { return index.row() == 0; }
    bool isLast(const QModelIndex& index) const { return index.row() == rowCount() - 1; }

    // The row whose match was just copied (-1: none): its button shows the checkmark and a screen
    // reader finds "Copied" on it.
    void setCopiedRow(int row);
    int copiedRow() const { return m_copiedRow; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    Regex::MatchList m_matches;
    int m_copiedRow = -1;
};

// Paints one row of the list: the caption, or a match with its number badge, its text (up to three
// lines), a chip per capture group and its copy button.
class RegexMatchRow : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int inset = 16;       // the list's content inset on every side
    static constexpr int padding = 12;     // a row's own horizontal padding
    static constexpr int copyBox = 16;
    static constexpr int maxTextLines = 3;

    explicit RegexMatchRow(QObject* parent = nullptr);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Where the copy button of a match row lies.
    static QRect copyRect(const QRect& rowRect);

private:
    int badgeWidth(qsizetype number) const;
    int textWidth(int rowWidth, int badge) const;
    int textLineCount(const QString& text, int width) const;

    QFontMetrics m_textMetrics;
    int m_textAdvance;   // of one character of the monospaced match text
    int m_digitAdvance;  // of one digit of the badge
    int m_captionHeight;
    int m_chipHeight;
};

// The scrolling list of matches. A click on a row's copy button, or Return, Space or Ctrl+C on the
// current row, copies that match's whole text.
class RegexMatchListView : public QListView {
    Q_OBJECT
public:
    explicit RegexMatchListView(QWidget* parent = nullptr);

    RegexMatchModel* matchModel() const { return m_model; }
    // Copies match `index` (0-based) and shows the checkmark on its row for a moment.
    bool copyMatch(qsizetype index);
    int copiedRow() const { return m_model->copiedRow(); }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void setCopiedRow(int row);

    RegexMatchModel* m_model = nullptr;
    RegexMatchRow* m_delegate = nullptr;
    QTimer* m_copiedReset = nullptr;
};
