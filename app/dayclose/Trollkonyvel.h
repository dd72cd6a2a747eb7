// "Átkönyvelés": the re-posting rules of the PARAM file, one checkable row
// each; "&Teszt" shows what each ticked rule would post, "&Könyvelés" posts
// the differences in one voucher and closes the window.
#pragma once

#include "app/dayclose/rules/Reposting.h"

#include <QDialog>

#include <memory>

class QTreeWidget;
class TBorvikaHeader;
class TBtnPardon;
class TSuperIO;
class TTopMan;
class TXButton;

namespace dayclose {

class Trollkonyvel : public QDialog {
    Q_OBJECT
public:
    // With postAtOnce the window posts as soon as it is shown (a caller's
    // unattended run); the day closing opens it to be worked by hand.
    Trollkonyvel(QWidget* owner, bool postAtOnce);
    ~Trollkonyvel() override;

    TBorvikaHeader* BorvikaHeader;
    TSuperIO* KartonDatum;
    TSuperIO* kdatum;
    QTreeWidget* XLV;
    TXButton* Teszt;
    TXButton* Konyveles;
    TBtnPardon* BtnPardon1;

    void TesztClick();
    void KonyvelesClick();
    // The number of lines the last "&Könyvelés" posted.
    int Posted() const { return posted_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Compute();

    std::unique_ptr<TTopMan> man_;
    QList<TRepostRule> rules_;
    QList<TRepostResult> results_;
    bool computed_ = false;
    bool postAtOnce_;
    int posted_ = 0;
    QString passedOver_;  // the rules re-posted elsewhere meanwhile, as told
};

} // namespace dayclose
