// "Körelvél készítés": the name pattern of the saved letters and whether
// they are saved, printed or both. Made once per letter window, it keeps
// its settings between runs.
#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class TBtnPardon;
class TBtnRendben;
class TlmCom;

class TfrmlmSave : public QDialog {
    Q_OBJECT
public:
    explicit TfrmlmSave(QWidget* parent = nullptr);

    QComboBox* cbFajlMaszk;
    QCheckBox* cbMentes;
    QCheckBox* cbNyomtatas;
    TBtnRendben* BtnRendben;
    TBtnPardon* BtnPardon;

    // The pattern and the options into the engine (after "&Rendben").
    void Apply(TlmCom& letters) const;
};
