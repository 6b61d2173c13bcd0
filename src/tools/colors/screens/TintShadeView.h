#pragma once

#include "toolkit/PlainButton.h"
#include "toolkit/ToolScreen.h"
#include "tools/colors/engine/TintShade.h"

#include <QList>

class BaseColorEditor;
class BaseColorRow;
class CopiedSwatchMark;
class TintShadeSwatchButton;

// Ten tints and ten shades of a base colour; clicking one copies its hex text.
class TintShadeView : public ToolScreen {
    Q_OBJECT
public:
    explicit TintShadeView(const ToolContext& context, QWidget* parent = nullptr);

    BaseColorRow* baseRow() const { return m_baseRow; }
    // The swatch buttons on screen of one kind: ten, or none while the text is not a colour.
    QList<TintShadeSwatchButton*> swatches(SwatchKind kind) const;
    CopiedSwatchMark* copiedMark() const { return m_mark; }

private:
    void refresh();

    BaseColorEditor* m_editor = nullptr;
    BaseColorRow* m_baseRow = nullptr;
    CopiedSwatchMark* m_mark = nullptr;
    QList<TintShadeSwatchButton*> m_tints;
    QList<TintShadeSwatchButton*> m_shades;
};

// One swatch: its colour with its hex text below; "Copied!" and a checkmark while it is marked.
class TintShadeSwatchButton : public PlainButton {
    Q_OBJECT
public:
    explicit TintShadeSwatchButton(const QString& name, QWidget* parent = nullptr);

    void setSwatch(const Swatch& swatch);
    void setMarked(bool marked);
    const Swatch& swatch() const { return m_swatch; }
    bool isMarked() const { return m_marked; }
    // What the caption under the swatch reads.
    QString caption() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void describe();

    QString m_name;
    Swatch m_swatch;
    bool m_marked = false;
};
