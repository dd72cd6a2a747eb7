// "Folyószámla forgalom" (FKV74): each partner's opening balance, turnover
// and closing balance of a period on the chosen accounts, written by
// TTurnoverListing; the page "&Részletek" lists the rows counted, searched
// by the identifier's start and printed into a sheet.
#pragma once

#include "app/frames/listings/TListingForm.h"
#include "app/picklists/codepick/TCodePick.h"

#include <QByteArray>
#include <QTreeWidget>

#include <memory>
#include <vector>

class QAction;
class QTabWidget;
class TRadioGroup;
class TSuperIO;

namespace receivables {

// The details: typing searches the identifiers by their start.
class TDetailsView : public QTreeWidget {
    Q_OBJECT
public:
    using QTreeWidget::QTreeWidget;
    void keyboardSearch(const QString& search) override;

private:
    QString typed_;
    qint64 lastSearch_ = 0;
};

class TPenzugy1 : public listings::TListingForm {
    Q_OBJECT
public:
    explicit TPenzugy1(QWidget* owner);
    ~TPenzugy1() override;

    TSuperIO* Partner = nullptr;
    TSuperIO* SioTol = nullptr;
    TSuperIO* SioIg = nullptr;
    TRadioGroup* VevoSzallito = nullptr;
    TXCheckGroup* XLVFSzla = nullptr;
    QTabWidget* Pages = nullptr;  // "List&a paraméterek", "&Részletek"
    TDetailsView* XLV = nullptr;
    QAction* MnuNyomtatas = nullptr;  // the details into a sheet

    enum TSwitch { NullForgalom = 0, NullEgyenleg = 1 };

    // The accounts of "Vevő" or "Szállító" with their names, all ticked;
    // none for "Egyéb".
    void LoadAccounts();

protected:
    std::unique_ptr<listings::TListingWork> PrepareRun() override;
    void RunEnded() override;

private:
    std::unique_ptr<TTopMan> man_;
    picklists::TCodePick* partnerPick_ = nullptr;
    std::vector<QByteArray> accounts_; // the codes of XLVFSzla's boxes
};

QWidget* CreatePenzugy1(QWidget* owner);

} // namespace receivables
