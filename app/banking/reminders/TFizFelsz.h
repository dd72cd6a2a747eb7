// "Fizetési felszólítás": payment reminders (FKV13) and balance letters
// (FKV13E) to customers about their open invoices, a letter per partner in
// the graphic print form, or the mail-merge file letter01.ttb of the data
// folder. Under "Elmentve" a printed letter is filed (SYSTEM "felsziktat")
// and its invoices keep the reminder's number. "&Lista" (F6) picks the
// partner; the place and the two handling choices are kept per user.
#pragma once

#include "app/banking/reminders/rules/ReminderRun.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TRadioGroup;
class TBiz;
class TGSzamlaForm;
class TSuperIO;
class TTopMan;

namespace picklists {
class TCodePick;
}

namespace reminders {

class TFizFelsz : public QDialog {
    Q_OBJECT
public:
    TFizFelsz(QWidget* owner, char mode);
    ~TFizFelsz() override;

    char Mode() const { return mode_; }

    QLineEdit* ugyint = nullptr;
    QLineEdit* alairo = nullptr;
    QLineEdit* titul = nullptr;
    TSuperIO* partner = nullptr;
    QLabel* PartnerName = nullptr;
    QSpinBox* Minimum = nullptr;
    TSuperIO* tol = nullptr;
    TSuperIO* ig = nullptr;
    QSpinBox* felszolitas = nullptr;
    QCheckBox* DevizaChk = nullptr;
    TRadioGroup* RadioGroup1 = nullptr; // "Elmentve", "Mentés nélkül"
    TRadioGroup* RadioGroup2 = nullptr; // "Grafikus", "Word körlevél"
    TRadioGroup* RadioGroup3 = nullptr; // "Fizetési határidő", "Könyvelési dátum"
    QPushButton* BtnFeldolg = nullptr;
    QPushButton* BtnLista = nullptr; // the partner pick list (F6), while "Partner:" was entered last
    QPushButton* BtnPardon = nullptr;

    // "&Feldolgozás": the letters into the print form, or the file; false
    // when no letter is due or the file could not be written.
    bool Process();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void ShowPartnerName();
    void LoadPlacement();
    void SavePlacement() const;
    // The print form's note: the notes page, its text on one line.
    void EditNote(TBiz& letter);
    bool PrintLetters(const TReminderParams& params);
    bool WriteMailMerge(const TReminderParams& params);
    // After a printed letter under "Elmentve": the filing, then its invoices' counters.
    void Remind(TGSzamlaForm& form, TBiz& letter, const TReminderDocument& document, uint8_t number);

    char mode_;
    std::unique_ptr<TTopMan> man_;
    picklists::TCodePick* partnerPick_ = nullptr;
    bool placed_ = false;
    QString totalLabel_; // line 4 of the list texts fkv13
};

QWidget* CreateFizFelsz(QWidget* owner);
QWidget* CreateFizFelszE(QWidget* owner);

} // namespace reminders
