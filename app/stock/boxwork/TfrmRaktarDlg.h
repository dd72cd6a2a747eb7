// "Raktár": the choice of an ordinary warehouse (no location warehouse);
// "&Rendben" is on only for such a code. TfrmHelyretarolasDlg (LOK03)
// opens the put-away of the chosen warehouse and stays open.
#pragma once

#include "app/stock/TLokDM.h"

#include <QDialog>

#include <memory>

class TBtnLista;
class TBtnPardon;
class TBtnRendben;
class TSuperIO;

namespace stock {

class TfrmRaktarDlg : public QDialog {
    Q_OBJECT
public:
    explicit TfrmRaktarDlg(QWidget* owner = nullptr);
    ~TfrmRaktarDlg() override;

    // "&Rendben" on exactly for a valid code, whose name the field shows.
    void ioRaktarChange();
    void btnListaClick();
    void btnRendbenClick();

    TSuperIO* ioRaktar;
    TBtnLista* btnLista;
    TBtnRendben* btnRendben;
    TBtnPardon* btnPardon;

protected:
    virtual void Accept(const QByteArray& warehouse);
    TLokDM& Data() { return *data_; }

private:
    bool IsValidWarehouse();

    std::unique_ptr<TLokDM> data_;
};

class TfrmHelyretarolasDlg : public TfrmRaktarDlg {
    Q_OBJECT
public:
    using TfrmRaktarDlg::TfrmRaktarDlg;

protected:
    void Accept(const QByteArray& warehouse) override;
};

} // namespace stock
