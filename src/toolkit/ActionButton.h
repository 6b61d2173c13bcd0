#pragma once

#include <QPointer>
#include <QPushButton>

// A push button in one of the two filled looks the tools use: "prominent" (accent fill, white text)
// for the one action a screen is for, "bordered" (a quiet fill with a hairline border) for the others.
// Its colours follow theme switches; disabled, it fades.
class ActionButton : public QPushButton {
    Q_OBJECT
public:
    enum class Kind { prominent, bordered };
    enum class Size { small, regular, large };

    ActionButton(const QString& text, Kind kind, Size size = Size::regular, QWidget* parent = nullptr);

    // The text as it shows: an "&" stands for itself, not for a keyboard mnemonic ("Crop & Save").
    void setTitle(const QString& title);
    QString title() const { return m_title; }
    // A symbol before the text, drawn in the text's colour.
    void setSymbol(const QString& symbol);
    // Extra room around the text, beyond the size's own (left/right and top/bottom).
    void setPadding(int horizontal, int vertical);

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void restyle();

    QString m_title;
    Kind m_kind;
    Size m_size;
    QString m_symbol;
    int m_padX = -1;
    int m_padY = -1;
    bool m_restyling = false;
    QPointer<QWidget> m_window;
};
