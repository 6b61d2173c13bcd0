#pragma once

#include "tools/images/engine/FlipRotate.h"
#include "tools/images/screens/ImageToolScreen.h"

#include <QList>

class ActionButton;
class PicturePreview;

// Flip & Rotate: mirrors and quarter turns that build on each other, "Reset" back to the picture as
// loaded, and the result saved as PNG. The screen shows the moves on its screen-size copy at once;
// the full picture is moved, exactly, only when it is saved.
class FlipRotateView : public ImageToolScreen {
    Q_OBJECT
public:
    explicit FlipRotateView(const ToolContext& context, QWidget* parent = nullptr);

    const images::FlipRotateModel& model() const { return m_model; }
    ActionButton* transformButton(images::PictureTransform transform) const;
    ActionButton* resetButton() const { return m_reset; }
    ActionButton* saveButton() const { return m_save; }
    ActionButton* selectNewButton() const { return m_selectNew; }
    PicturePreview* preview() const { return m_preview; }

protected:
    void imageLoaded() override;

private:
    void apply(images::PictureTransform transform);
    void reset();
    void refresh();
    void saveEdited();

    images::FlipRotateModel m_model;
    // The moves since the load or the last reset, in order.
    QList<images::PictureTransform> m_moves;
    PicturePreview* m_preview = nullptr;
    QList<ActionButton*> m_transformButtons;
    ActionButton* m_reset = nullptr;
    ActionButton* m_selectNew = nullptr;
    ActionButton* m_save = nullptr;
};
