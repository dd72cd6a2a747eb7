// "Ügyfél körlevél": partners picked from the key-order list, templates of
// the Word template folder, the name pattern and what to do with the
// letters; "Körlevél készítés" makes one letter per partner and template.
#pragma once

#include <QDialog>

#include <memory>

class QCheckBox;
class QComboBox;
class QListWidget;
class TBtnPardon;
class TTopMan;
class TXButton;

class Tfrmlmmain : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmlmmain(QWidget* parent = nullptr);
    ~Tfrmlmmain() override;

    QListWidget* lbUgyfelek;
    QListWidget* lbSablonok;
    QComboBox* cbNevMod;
    QCheckBox* cbMentes;
    QCheckBox* cbNyomtatas;
    TXButton* BtnKeszit;
    TBtnPardon* BtnBezar;

    // The letters of the checked partners and templates; false when none
    // was made (the user was told why).
    bool MakeLetters();

private:
    void LoadPartners();
    void LoadTemplates();

    std::unique_ptr<TTopMan> tables_;
};

QWidget* CreateLetterWindow(QWidget* owner);
