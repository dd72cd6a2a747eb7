// The price import (ARIN): a supplier's or customer's price list read from
// a workbook file into the sheet, a flag column added behind its last one
// (its heading and flag text from "arin.<language>"), and the prices of
// the flagged rows written into the target chosen in "Cél:", the code and
// price columns chosen by their headings.
#pragma once

#include "schema/records/UGYFEL.h"

#include <QDialog>
#include <QStringList>

#include <memory>

class QComboBox;
class QProgressBar;
class TF1Book6;
class TSheetView;
class TSuperIO;
class TTopMan;
class TUgyfLis;
class TXButton;

class TArInForm : public QDialog {
    Q_OBJECT
public:
    explicit TArInForm(QWidget* owner);
    ~TArInForm() override;

    TSheetView* ArTable = nullptr;
    QComboBox* Target = nullptr;
    QComboBox* KodItem = nullptr;
    QComboBox* ArItem = nullptr;
    TSuperIO* Partner = nullptr;
    TXButton* BtnLoad = nullptr;
    TXButton* BtnLista1 = nullptr;
    TXButton* BtnFeldolg1 = nullptr;
    TXButton* BtnPardon1 = nullptr;
    QProgressBar* ProcessBar1 = nullptr;

    TF1Book6& Book() { return *book_; }
    // Reads the workbook file into the sheet and adds the flag column.
    bool LoadFile(const QString& path);
    void BtnLoadClick();
    // Writes the flagged rows' prices into the target.
    void BtnFeldolg1Click();
    // Leaving "Partner:": an unknown partner is refused with its code.
    bool PartnerExit();

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<TF1Book6> book_;
    std::unique_ptr<TTopMan> man_;
    QStringList flagLines_;
    TUgyfLis* partnerList_ = nullptr;
    schema::UGYFEL_Record chosenPartner_{};
};

QWidget* CreateArInForm(QWidget* owner);
