#pragma once

#include "toolkit/ToolScreen.h"
#include "tools/colors/engine/ColorValues.h"
#include "tools/colors/engine/GradientGenerator.h"

#include <QByteArray>
#include <QMessageBox>
#include <QPointer>
#include <QSize>

class ColorWell;
class GradientExporter;
class GradientPreview;
class LatestTask;
class InlineCopyButton;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class BaseColorEditor;
class SegmentedPicker;

// A two-colour linear gradient at any angle: a live preview, its stylesheet text and a PNG export.
class GradientGeneratorView : public ToolScreen {
    Q_OBJECT
public:
    explicit GradientGeneratorView(const ToolContext& context, QWidget* parent = nullptr);

    ColorF color1() const { return m_color1; }
    ColorF color2() const { return m_color2; }
    double angle() const { return m_angle; }
    ExportAspect exportAspect() const { return m_aspect; }
    QString cssText() const;

    ColorWell* well(int index) const { return m_wells[index]; }
    // The colour's hex text, which the user may also type a colour into.
    QLineEdit* hexField(int index) const { return m_hexFields[index]; }
    QSlider* angleSlider() const { return m_slider; }
    QLabel* angleLabel() const { return m_angleLabel; }
    QLabel* cssLabel() const { return m_css; }
    InlineCopyButton* cssCopyButton() const { return m_cssCopy; }
    QWidget* preview() const;
    SegmentedPicker* aspectPicker() const { return m_picker; }
    QLabel* sizeLabel() const { return m_sizeLabel; }
    QLineEdit* widthField() const { return m_widthField; }
    QLineEdit* heightField() const { return m_heightField; }
    bool customRowVisible() const;
    QPushButton* downloadButton() const { return m_download; }
    // The alert on screen, if any ("Save Failed" or the size limit).
    QMessageBox* alert() const { return m_alert.data(); }
    bool isExporting() const;

    // "Download PNG": draws and encodes the gradient at the export size on a worker, then asks where
    // to save it.
    void renderGradientImage();

private:
    void savePNG(const QByteArray& png, QSize size);
    void showAlert(const QString& title, const QString& message);
    void showSaveFailed();
    void followTheme();
    void refresh();

    ColorF m_color1;
    ColorF m_color2;
    // The starting colours are the theme's blue and purple and follow a theme switch until picked.
    bool m_picked[2] = {};
    double m_angle = 90;
    ExportAspect m_aspect = ExportAspect::square;

    GradientExporter* m_exporter = nullptr;
    // What the running export draws: a name in another picture format is drawn again from it.
    ColorF m_exportColors[2];
    double m_exportAngle = 90;
    LatestTask* m_otherFormatSave = nullptr;
    GradientPreview* m_preview = nullptr;
    ColorWell* m_wells[2] = {};
    QLineEdit* m_hexFields[2] = {};
    BaseColorEditor* m_editors[2] = {};
    bool m_showing = false;  // inside `refresh`: the editors are told, not listened to
    QSlider* m_slider = nullptr;
    QLabel* m_angleLabel = nullptr;
    QLabel* m_css = nullptr;
    InlineCopyButton* m_cssCopy = nullptr;
    SegmentedPicker* m_picker = nullptr;
    QLabel* m_sizeLabel = nullptr;
    QWidget* m_customRow = nullptr;
    QLineEdit* m_widthField = nullptr;
    QLineEdit* m_heightField = nullptr;
    QPushButton* m_download = nullptr;
    QPointer<QMessageBox> m_alert;
};
