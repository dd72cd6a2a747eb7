// The three buttons of a FKV111 sheet's viewer: the posting of the marked
// rows (a non-empty column 14) as write-off vouchers, the job-number list
// for the current row's column 13, and the recalculation of the remainders
// (column 8 := column 11 × column 9). It lives on the viewer it serves.
#pragma once

#include "app/banking/clearing/rules/WriteOff.h"
#include "app/picklists/codepick/TCodePick.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <vector>
#include <memory>

class QPushButton;
class TF1Form;
class TSuperIO;
class TTopMan;

namespace clearing {

// The sheet's columns the buttons read and write.
enum TWriteOffColumn {
    kKerekId = 1, kKerekPartner = 2, kKerekRemainder = 8, kKerekForeignRemainder = 9, kKerekCurrency = 10,
    kKerekRate = 11, kKerekJob = 13, kKerekMark = 14
};

class TkerekF1Form : public QObject {
    Q_OBJECT
public:
    // listed: the rows of the sheet as the list found them; posting: the
    // window's date, gain and loss accounts and ticked accounts as they
    // stand when the button is pressed; captions: the posting, job-number
    // and recalculation buttons' texts.
    TkerekF1Form(TF1Form& viewer, TTopMan& man, int firstDataRow, std::vector<TWriteOffRow> listed,
                 std::function<TWriteOffPosting()> posting, const QStringList& captions);
    ~TkerekF1Form() override;

    QPushButton* Konyvel = nullptr;
    QPushButton* Muszam = nullptr;
    QPushButton* Szamol = nullptr;

    // Posts the marked rows and closes the viewer; the count posted. A
    // marked row whose remainder is no number is named, not posted; so are
    // the invoices another workstation settled since the list.
    int KonyvelClick();
    void MuszamClick();
    void SzamolClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int LastDataRow() const;

    TF1Form& viewer_;
    TTopMan& man_;
    int firstRow_;
    std::vector<TWriteOffRow> listed_;
    std::function<TWriteOffPosting()> posting_;
    picklists::TCodePick* jobPick_ = nullptr; // the viewer's
    int jobRow_ = 0;
};

} // namespace clearing
