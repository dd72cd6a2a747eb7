// "Minimumkészlet-kezelése" (MINKESZL): the warehouse, article and period
// whose minimum-stock records the grid window opens on.
#pragma once

#include "app/picklists/common/TopSL.h"

#include <QDialog>
#include <QPointer>

#include <memory>

class QLabel;
class TSuperIO;
class TTopMan;
class TXButton;

namespace minstock {

class TfrmMinKeszlet03 : public QDialog {
    Q_OBJECT
public:
    explicit TfrmMinKeszlet03(QWidget* owner);
    ~TfrmMinKeszlet03() override;

    TSuperIO* ioPartnerKod = nullptr;
    QLabel* PartnerNev = nullptr;
    TSuperIO* ioCikkKod = nullptr;
    QLabel* CikkNev = nullptr;
    TSuperIO* ioDatumTol = nullptr;
    TSuperIO* ioDatumIg = nullptr;
    TXButton* BtnLista = nullptr;
    TXButton* BtnRendben = nullptr;
    TXButton* BtnPardon = nullptr;

    void alListaExecute();
    // Checks the codes, then opens the grid window on them.
    void alRendbenExecute();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowPartnerName();
    void ShowArticleName();

    std::unique_ptr<TTopMan> man_;
    std::unique_ptr<TUgyfelSegedLista> partnerList_;
    std::unique_ptr<TCikkSegedLista> articleList_;
    QPointer<QWidget> lastEntered_;
};

QWidget* CreateMinKeszlet03(QWidget* owner);

} // namespace minstock
