// "Készlet-állomány változás" (KESZ12): per stock article of a code range or
// group, up to a cut-off date, the opening stock, the receipts with their
// cost additions, the cost corrections, the issues at cost and the closing
// stock, valued as the stock setting elabemod says. The sheet opens in
// TReszletF1Form, whose commands show an article's cost breakdown and save
// the closing unit prices into a special price.
#pragma once

#include "app/frames/listings/TListingForm.h"

#include <QByteArray>
#include <QPointer>

#include <memory>

class QComboBox;
class TCikkLista;
class TSuperIO;
class TTopMan;

namespace costs {
class TKltg;
}

namespace stocklists {

class TReszletF1Form;

class TKeszA : public listings::TListingForm {
    Q_OBJECT
public:
    explicit TKeszA(QWidget* owner);
    ~TKeszA() override;

    TSuperIO* CikkTol;
    TSuperIO* CikkIg;
    QComboBox* gyujto;
    TSuperIO* Datum;

    // The viewer of the last finished run.
    TReszletF1Form* ChangeViewer() const;
    // "&Lista": the article list at the code of the field entered last.
    void BtnListaClick();

protected:
    std::unique_ptr<listings::TListingWork> PrepareRun() override;
    void RunEnded() override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillGroups();

    TTopMan* man_ = nullptr;
    std::unique_ptr<costs::TKltg> engine_;
    QPointer<TReszletF1Form> viewer_;
    TCikkLista* articleList_ = nullptr;  // made at its first use
    TSuperIO* listField_ = nullptr;
    QByteArray chosenArticle_;
    bool shown_ = false;
};

QWidget* CreateKeszA(QWidget* owner);

} // namespace stocklists
