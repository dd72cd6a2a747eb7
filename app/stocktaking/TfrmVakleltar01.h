// "Vakleltár, adat importálás": asks for the counting workbook and reads it
// into the blind stock-taking's lines under a progress form (the rules are
// stocktaking::ReadBlindCounts).
#pragma once

#include "app/stocktaking/rules/BlindCount.h"
#include "base/containers/TXThread.h"

#include <QDialog>

#include <memory>

class TBtnPardon;
class TBtnRendben;
class TF1Book6;
class TSuperIO;
class TTopMan;

namespace stocktaking {

class TVakleltar01Thread : public TXThread {
    Q_OBJECT
public:
    TVakleltar01Thread(TF1Book6& book, TTopMan& man, TBlindCounts& counts);

protected:
    void DoWork() override;

private:
    TF1Book6& book_;
    TTopMan& man_;
    TBlindCounts& counts_;
};

class TfrmVakleltar01 : public QDialog {
    Q_OBJECT
public:
    TfrmVakleltar01(QWidget* owner, TTopMan& man, TBlindCounts& counts);

    // Empties the lines and reads the file into them; true when the run ended normally.
    bool Import();

    TSuperIO* sioFajl;
    TBtnRendben* btnRendben;
    TBtnPardon* btnPardon;

private:
    void sioFajlDropDownClick();
    void btnRendbenClick();

    TTopMan& man_;
    TBlindCounts& counts_;
};

// Shows the dialog; true when it closed with OK and the import ran through.
bool RunBlindImport(QWidget* owner, TTopMan& man, TBlindCounts& counts);

} // namespace stocktaking
