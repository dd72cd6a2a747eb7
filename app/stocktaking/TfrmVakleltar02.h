// "Vakleltár" (VLELTAR): the blind stock-taking end to end. On opening it
// imports the counting workbook (TfrmVakleltar01), compares the lines with
// the book under a progress form and lists the differences in "&1. Hiány"
// (counted above the book) and "&2. Többlet" (below); "&Feldolgoz" posts
// the ticked ones (the rules are in rules/BlindCount.h).
#pragma once

#include "app/stocktaking/rules/BlindCount.h"
#include "base/containers/TXThread.h"

#include <QDialog>

#include <memory>
#include <vector>

class QTabWidget;
class QTreeWidget;
class TBtnFeldolg;
class TBtnPardon;
class TTopMan;

namespace stocktaking {

class TVakleltar02Thread : public TXThread {
    Q_OBJECT
public:
    TVakleltar02Thread(TTopMan& man, const TBlindCounts& counts, bool boxesInUse,
                       std::vector<TBlindDifference>& differences);

protected:
    void DoWork() override;

private:
    TTopMan& man_;
    const TBlindCounts& counts_;
    const bool boxesInUse_;
    std::vector<TBlindDifference>& differences_;
};

class TfrmVakleltar02 : public QDialog {
    Q_OBJECT
public:
    explicit TfrmVakleltar02(QWidget* owner);
    ~TfrmVakleltar02() override;

    QTabWidget* PC;
    QTreeWidget* xlvHiany;
    QTreeWidget* xlvTobblet;
    TBtnFeldolg* btnFeldolgoz;
    TBtnPardon* btnPardon;

    // Before the window shows: the import, then the comparison; false when
    // either was cancelled or failed (the window is not shown then).
    bool Start() { return StartImport() && StartCompare(); }
    bool StartImport();
    bool StartCompare();

public slots:
    void aFFeldolgozExecute();

private:
    QTreeWidget* MakeList(const QString& name);
    void FillLists();
    std::vector<TBlindDifference> CollectTicked() const;
    void AddCheckMenu(QTreeWidget* list);

    std::unique_ptr<TTopMan> man_;
    TBlindCounts counts_;
    std::vector<TBlindDifference> differences_;
};

QWidget* CreateVakleltar02(QWidget* owner);

} // namespace stocktaking
