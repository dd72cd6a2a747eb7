// CIKKPATH: the stock movements of an article group's articles, a sheet per
// article ("Készletmozgás figyelése"), collected by TAdatThread under the
// progress form. The movement codes to follow come from the movement-code
// pick list; none follows every item.
#pragma once

#include "app/stocklists/rules/MovementTracking.h"
#include "base/containers/TXThread.h"

#include <QWidget>

#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QTreeWidget;
class TBtnLista;
class TBtnPardon;
class TBtnRendben;
class TF1Form;
class TKontirLis;
class TSuperIO;
class TTopMan;

namespace stocklists {

class TAdatThread : public TXThread {
    Q_OBJECT
public:
    TAdatThread(QByteArray group, std::vector<uint16_t> codes, std::vector<TMovementHit>& hits);

protected:
    void DoWork() override;

private:
    const QByteArray group_;
    const std::vector<uint16_t> codes_;
    std::vector<TMovementHit>& hits_;
};

class TfrmCikkLookAfter : public QWidget {
    Q_OBJECT
public:
    explicit TfrmCikkLookAfter(QWidget* owner);
    ~TfrmCikkLookAfter() override;

    QComboBox* Cikk;
    TSuperIO* Partner;
    QLabel* PartnerName;
    QTreeWidget* Mozgasok;
    TBtnRendben* BtnRendben;
    TBtnLista* BtnLista;
    TBtnPardon* BtnPardon;
    QAction* MnuTorles;

    // Adds a movement code with its name (a code listed already is kept once).
    void AddMovement(uint16_t code);
    // "&Rendben": the sheets of the run; null without hits, a group or
    // when stopped.
    TF1Form* Run();
    // "&Lista": the movement-code pick list (after the partner field: none).
    void BtnListaClick();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool CheckPartner();
    std::vector<uint16_t> Codes() const;
    TF1Form* WriteSheets(const std::vector<TMovementHit>& hits);

    TTopMan* man_;
    TKontirLis* codeList_ = nullptr;
    QByteArray chosenCode_;
    QWidget* lastEntered_ = nullptr;
};

QWidget* CreateFrmCikkLookAfter(QWidget* owner);

} // namespace stocklists
