// "Foglalások nyitása": carries the current year's reservations of a number
// prefix into the new year under the new prefix ("&Feldolgozás"), or removes
// the carried ones from the new year again ("&Törlés"). Both run on the
// window thread under the progress window: the voucher save's files are
// this thread's.
#pragma once

#include "app/yearend/TYearEndDialog.h"

#include <memory>

class TBtnPardon;
class TSuperIO;
class TTopMan;
class TXButton;

namespace yearend {

class TfrmFoglNyit : public TYearEndDialog {
    Q_OBJECT
public:
    // The years have four digits.
    TfrmFoglNyit(QWidget* owner, int currentYear, int newYear, const QString& title);
    ~TfrmFoglNyit() override;

    TSuperIO* ioTargyev;
    TSuperIO* ioUjev;
    TSuperIO* ioOldBszam;
    TSuperIO* ioNewBSzam;
    TXButton* btnProcess;
    TXButton* btnDel;
    TBtnPardon* btnCancel;

    void btnProcessClick();
    void btnDelClick();

private:
    // The next year's manager; null (after the message) when its files are
    // missing.
    std::unique_ptr<TTopMan> NextYear();
    static bool MissingNewPrefix(const QByteArray& newPrefix);
    static bool StopAsked(const QString& question);

    int newYear_;
    std::unique_ptr<TTopMan> current_;
};

} // namespace yearend
