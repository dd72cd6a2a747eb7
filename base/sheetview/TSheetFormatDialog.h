// The sheet's own dialog for the format of the selection: font, alignment,
// border, fill pattern and number format, one page each. It opens with the
// format of the active cell; Apply sets the pages the user changed on every
// cell of the selection (a border line left "unchanged" stays as it is).
#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFontComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TF1Book6;

class TSheetFormatDialog : public QDialog {
    Q_OBJECT
public:
    enum Page { FontPage, AlignmentPage, BorderPage, PatternPage, NumberPage };

    TSheetFormatDialog(TF1Book6& book, Page page, QWidget* parent = nullptr);
    void Apply();

    // The controls, named for tests and for windows that preset them.
    QFontComboBox* FontName;
    QDoubleSpinBox* FontSize;
    QCheckBox* Bold;
    QCheckBox* Italic;
    QCheckBox* Underline;
    QCheckBox* Strikeout;
    QComboBox* HAlign;
    QComboBox* VAlign;
    QCheckBox* WordWrap;
    QComboBox* Orientation;
    QComboBox* Outline;
    QComboBox* Left;
    QComboBox* Right;
    QComboBox* Top;
    QComboBox* Bottom;
    QComboBox* Pattern;
    QLineEdit* NumberFormat;
    int FontColor;
    int BorderColor;
    int PatternFG;
    int PatternBG;

private:
    // The values of a page as text, to tell which pages the user changed.
    QString PageState(Page page) const;
    QPushButton* ColorButton(int* colour);
    QComboBox* LineStyles();
    TF1Book6& book_;
    QTabWidget* pages_;
    QStringList initial_;
    QString fontName_;      // as stored, also when this desktop lacks the font
    QString shownFamily_;  // what the font box showed for it
};
