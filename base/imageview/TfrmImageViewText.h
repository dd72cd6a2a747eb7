// "Tulajdonságok" of a text layer of the image view: alignment, the lines,
// the font with its size, styles and colour, the background and opacity.
#pragma once

#include <QDialog>

class QCheckBox;
class QPlainTextEdit;
class QRadioButton;
class TBtnPardon;
class TBtnRendben;
class TllColorEdit;
class TllFontEdit;
class TllImageViewText;
class TllSpinFloatEdit;

class TfrmImageViewText : public QDialog {
    Q_OBJECT
public:
    explicit TfrmImageViewText(QWidget* parent = nullptr);
    ~TfrmImageViewText() override;

    void LoadFrom(const TllImageViewText& layer);
    void SaveTo(TllImageViewText& layer) const;

    QRadioButton* Balra;
    QRadioButton* Kozepre;
    QRadioButton* Jobbra;
    QPlainTextEdit* Szoveg;
    TllFontEdit* Betutipus;
    TllSpinFloatEdit* Betumeret;
    QCheckBox* Felkover;
    QCheckBox* Dolt;
    QCheckBox* Alahuzott;
    QCheckBox* Athuzott;
    TllColorEdit* Betuszin;
    TllColorEdit* Hatterszin;
    TllSpinFloatEdit* Atlatszosag;
    TBtnRendben* BtnRendben;
    TBtnPardon* BtnPardon;
};
