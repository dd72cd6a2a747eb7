// "Igazítás": the horizontal and vertical alignment and the word wrap of the
// designer's selection.
#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class TF1Book6;
class TBtnPardon;
class TBtnRendben;

namespace designedlists {

class TfrmBookAlign : public QDialog {
    Q_OBJECT
public:
    explicit TfrmBookAlign(QWidget* parent = nullptr);
    ~TfrmBookAlign() override;

    // Shows the codes of the sheet (horizontal 1-7, vertical 1-3, wrap 0/-1).
    void ShowCodes(int horizontal, int vertical, int wordWrap);
    void ReadCodes(int& horizontal, int& vertical, int& wordWrap) const;

    QComboBox* ioHorizontal;
    QComboBox* ioVertical;
    QCheckBox* cbWordWrap;
    TBtnRendben* BtnRendben;
    TBtnPardon* BtnPardon;
};

// The dialog itself: true with the chosen codes on "&Rendben".
bool ExecuteAlignDialog(int& horizontal, int& vertical, int& wordWrap, QWidget* parent = nullptr);
// Reads the selection's alignment, asks, and sets it on "&Rendben"
// (the orientation stays).
void EditBookAlignment(TF1Book6& book, QWidget* parent = nullptr);

} // namespace designedlists
