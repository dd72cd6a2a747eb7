// "Munkaszám jelentés készítés" (FKV691): a report of the job-report tree
// built over a posting-date range (JobReport), as a summary ("&Kivonat")
// or as a card ("K&arton"), on the window thread.
#pragma once

#include "app/ledger/jobs/JobTree.h"
#include "base/sheetform/TF1Form.h"

#include <QDialog>
#include <QPointer>
#include <QStringList>

class QComboBox;
class QPushButton;
class TMuszamView;
class TSuperIO;
class TTopMan;

namespace ledger::jobs {

class TKonszolidal : public QDialog {
    Q_OBJECT
public:
    explicit TKonszolidal(QWidget* owner);

    TMuszamView* MV;
    TSuperIO* TolDat;
    TSuperIO* IgDat;
    QComboBox* Ertek;
    QPushButton* BtnKivonat;
    QPushButton* BtnKarton;
    QPushButton* BtnPardon;
    QStringList Texts; // the "FKV691" lines, from the first

    // Loads the tree; false (the window closes) when the file is missing.
    bool FormShow();
    void BtnKivonatClick() { Karton(false); }
    void BtnKartonClick() { Karton(true); }
    // The viewer of the last build with data.
    TF1Form* Viewer() const { return viewer_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Karton(bool card);

    TTopMan* man_;
    TJobTree tree_;
    QPointer<TF1Form> viewer_;
    bool shown_ = false;
};

QWidget* CreateKonszolidal(QWidget* owner);

} // namespace ledger::jobs
