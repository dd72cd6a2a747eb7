// "Fizetési felszólítás": payment reminders (FKV13) and balance letters
// (FKV13E) to customers about their open invoices, written as the
// mail-merge file letter01.ttb of the data folder.
#pragma once

#include <QDialog>

#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;
class TRadioGroup;
class TSuperIO;
class TTopMan;

namespace reminders {

class TFizFelsz : public QDialog {
    Q_OBJECT
public:
    TFizFelsz(QWidget* owner, char mode);
    ~TFizFelsz() override;

    char Mode() const { return mode_; }

    TSuperIO* partner = nullptr;
    QLabel* PartnerName = nullptr;
    QSpinBox* Minimum = nullptr;
    TSuperIO* tol = nullptr;
    TSuperIO* ig = nullptr;
    QSpinBox* felszolitas = nullptr;
    QCheckBox* DevizaChk = nullptr;
    TRadioGroup* RadioGroup1 = nullptr; // "Elmentve", "Mentés nélkül"
    TRadioGroup* RadioGroup3 = nullptr; // "Fizetési határidő", "Könyvelési dátum"
    QPushButton* BtnFeldolg = nullptr;
    QPushButton* BtnPardon = nullptr;

    // "&Feldolgozás": writes the letters; false when the file could not be written.
    bool Process();

private:
    void ShowPartnerName();

    char mode_;
    std::unique_ptr<TTopMan> man_;
};

QWidget* CreateFizFelsz(QWidget* owner);
QWidget* CreateFizFelszE(QWidget* owner);

} // namespace reminders
