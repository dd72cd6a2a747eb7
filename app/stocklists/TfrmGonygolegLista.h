// GONGYLIS "Gönygölegek lista": the returnable packaging booked with the
// ticked kinds' movement codes in a date range, optionally for an article
// or group, a partner or group head and a job number; TGongyolegThread
// collects the items under the progress form, and the workbook gets the
// issues, the receipts and the balances per article and partner.
#pragma once

#include "app/stocklists/rules/PackagingList.h"
#include "base/containers/TXThread.h"

#include <QWidget>

#include <vector>

class QLabel;
class QListWidget;
class TBtnPardon;
class TBtnRendben;
class TF1Form;
class TSuperIO;
class TTopMan;

namespace stocklists {

class TGongyolegThread : public TXThread {
    Q_OBJECT
public:
    TGongyolegThread(TPackagingParams params, std::vector<TPackagingRow>& rows);

protected:
    void DoWork() override;

private:
    TPackagingParams params_;
    std::vector<TPackagingRow>& rows_;
};

class TfrmGonygolegLista : public QWidget {
    Q_OBJECT
public:
    explicit TfrmGonygolegLista(QWidget* owner);
    ~TfrmGonygolegLista() override;

    TSuperIO* SuperIO_Item;
    TSuperIO* SuperIO_Customer;
    TSuperIO* SuperIO_DateFrom;
    TSuperIO* SuperIO_DateTo;
    TSuperIO* SuperIO_Munkaszam;
    QLabel* ItemName;
    QLabel* CustomerName;
    QLabel* MunkaszamName;
    QListWidget* clbGongyoleg;  // the five kinds in bit order
    TBtnRendben* BtnRendben;
    TBtnPardon* BtnPardon;

    // "&Rendben": the workbook of the three lists; null when stopped.
    TF1Form* Run();

private:
    int Kinds() const;
    TF1Form* WriteLists(const std::vector<TPackagingRow>& rows, const TPackagingParams& params);

    TTopMan* man_;
};

QWidget* CreateFrmGonygolegLista(QWidget* owner);

} // namespace stocklists
