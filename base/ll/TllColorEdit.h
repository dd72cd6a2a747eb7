// A colour box: a swatch of the chosen colour that drops down one palette
// window shared by every colour box of the program, with 56 colours, the
// system's colours, a custom colour and the colour dialog. The dialog's
// custom colours stay in the user's registry store.
#pragma once

#include <QColor>
#include <QComboBox>
#include <QPushButton>
#include <QWidget>

#include <functional>
#include <vector>

class TllColorEdit;

// A flat 20 x 20 button showing a 14 x 14 swatch of its colour.
class TColorComboBoxButton : public QPushButton {
    Q_OBJECT
public:
    explicit TColorComboBoxButton(QWidget* parent = nullptr);
    QColor SqareColor() const { return color_; }
    void SetSqareColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor color_;
};

class TfrmllColor : public QWidget {
    Q_OBJECT
public:
    // The one palette window; made by the first colour box.
    static TfrmllColor& Instance();
    // Writes the custom colours back and lets the next Instance make it anew.
    static void Release();

    // Opens under the box with the button of its colour pressed.
    void OpenFor(TllColorEdit* box);
    // A click on a colour button: the box takes the colour, the window closes.
    void Choose(TColorComboBoxButton* button);
    // The colour dialog; on OK its colour becomes the custom colour, chosen.
    void OtherColors();

    const std::vector<TColorComboBoxButton*>& PaletteButtons() const { return palette_; }
    const std::vector<TColorComboBoxButton*>& SystemButtons() const { return system_; }
    TColorComboBoxButton* CustomButton() const { return custom_; }
    QPushButton* OtherButton() const { return other_; }
    // The button shown pressed; null when none.
    TColorComboBoxButton* PressedButton() const;
    // The dialog's custom colours (16).
    QList<QColor> CustomColors;
    // Stands for the colour dialog in tests: true with the colour on OK.
    std::function<bool(QColor& color)> AskColor;

    static QColor PaletteColor(int row, int column);
    static constexpr const char* kRegistryKey = "RtColorPicker\\CustomColors";

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    TfrmllColor();
    ~TfrmllColor() override;
    void ReadCustomColors();
    void WriteCustomColors() const;
    TColorComboBoxButton* AddButton(int x, int y, const QColor& color, const QString& hint);

    std::vector<TColorComboBoxButton*> palette_;
    std::vector<TColorComboBoxButton*> system_;
    TColorComboBoxButton* custom_;
    QPushButton* other_;
    TllColorEdit* box_ = nullptr;
    bool asking_ = false;
};

class TllColorEdit : public QComboBox {
    Q_OBJECT
public:
    explicit TllColorEdit(QWidget* parent = nullptr);

    QColor ActiveColor() const { return active_; }
    // A different colour raises OnChanged and repaints.
    void SetActiveColor(const QColor& color);
    QColor DropDnColor;
    QString OtherBtnCaption = QStringLiteral("&Other colors...");
    std::function<void(TllColorEdit* sender)> OnChanged;

    void showPopup() override;
    void hidePopup() override {}

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QColor active_ = Qt::black;
};
