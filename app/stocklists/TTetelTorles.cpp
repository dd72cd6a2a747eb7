/*
 * Marks a group's stockless articles on a worker thread and lists those that still hold stock.
 * RunArticleDeletion checks the setting, creates a hidden sheet window and waits for the worker;
 * DoWork hands callbacks to MarkStocklessArticles and writes a row for each article reported back.
 * Sheet writes go through Synchronize to run on the window thread. Whether the window is visible
 * afterwards decides if it is kept.
 */
#include "app/stocklists/TTetelTorles.h"

#include "app/frames/listings/TListingForm.h"
#include "app/stocklists/rules/ArticleDeletion.h"
#include "base/containers/TfrmThread.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/report/TF1Pri.h"
#include "base/settings/Tert.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "base/tables/TTopMan.h"


#include <memory>

namespace stocklists {
namespace {

constexpr int kTetelTorlesTextLeft = 6;
constexpr int kTetelTorlesNumberWithDecimals = 12;

QString ListTitle()
{
    return Tr(QStringLiteral("rsTetelTorlesHibaListName=Nem törölhető tételek"));
}

} // namespace

TTetelTorlesThread::TTetelTorlesThread(TF1Form* sheetWindow, QString group)
    : sheetWindow_(sheetWindow), group_(std::move(group))
{
}

void TTetelTorlesThread::DoWork()
{
    TTopMan man;  // this thread's own handles
    TF1Book6& book = sheetWindow_->F1Book();
    const QString listCode = sheetWindow_->parentWidget() ? sheetWindow_->parentWidget()->objectName() : QString();
    const int decimals = Sysr().kpmenytiz;
    std::unique_ptr<TF1Pri> pri;
    // Captures pri by reference because it is handed to the constructor while pri is still empty.
    // It may run only after the assignment below, which is why NewPage is a separate step.
    const auto writeHead = [&pri, &listCode] {
        pri->WritePageHeader(ListTitle(), listCode);
        pri->StyleColumnHeader(1, pri->ColCount, pri->Book->Row(), 1);
        pri->WriteRow(1, Tr(QStringLiteral("rsTetelTorlesHibaListHeader=Cikk|Név|Készlet")),
                      Tr(QStringLiteral("rsTetelTorlesHibaListC=ccc")));
        pri->NewLine();
    };
    Synchronize([&] {
        pri = std::make_unique<TF1Pri>(book, writeHead, Tr(QStringLiteral("rsTetelTorlesHibaListWidth=10,30,15")),
                                       listings::CurrentListingOptions().pageFeed);
        pri->NewPage(false);
    });
    TArticleDeletionPass pass;
    pass.Group = group_;
    pass.QuantityDecimals = decimals;
    // Lets the pass see a stop request while it is running.
    pass.Stopped = [this] { return Terminated(); };
    pass.OnStocked = [&pri, decimals](const TStockedArticle& article) {
        Synchronize([&] {
            pri->WriteCell(1, article.Code, kTetelTorlesTextLeft);
            pri->WriteCell(2, article.Name, kTetelTorlesTextLeft);
            pri->WriteFloat(3, decimals, article.Stock, kTetelTorlesNumberWithDecimals);
            pri->NewLine();
        });
    };
    MarkStocklessArticles(man, pass);
    // The printer object is released on the window thread, where it was made, and before the
    // window is shown. A stopped run leaves the window hidden, which RunArticleDeletion relies on
    // for its cleanup.
    Synchronize([&] {
        pri.reset();
        if (!Terminated() && sheetWindow_)
            sheetWindow_->show();
    });
}

void RunArticleDeletion(QWidget* owner)
{
    // A setting of blanks alone counts as missing, and the job ends before a window or thread is
    // created.
    const QString group = TPrfStdFields::FromDbText(Ert().teteltorol).trimmed();
    if (group.isEmpty()) {
        PrfStd().MessageBox(Tr(QStringLiteral(
                                "rsNoErtIniTetelTorles=Paraméter hiányzik: ert.ini [Egyéb adatok].teteltorol")),
                            mtError, mbOK, 0);
        return;
    }
    auto* sheetWindow = new TF1Form(owner, false);
    sheetWindow->setWindowTitle(ListTitle());
    // Turns null if the window is destroyed during the run, so the cleanup below does not delete
    // it twice.
    QPointer<TF1Form> sheetGuard(sheetWindow);
    auto progress = std::make_unique<TfrmThread>(owner);
    progress->SetStepping(true);
    // The worker writes its rows through the window thread; it frees itself
    // at its end.
    const bool completed = progress->ExecuteToEnd(new TTetelTorlesThread(sheetWindow, group));
    // The progress form goes first, so that it is gone before either outcome is reported.
    progress.reset();
    if (sheetGuard && !sheetGuard->isVisible())
        delete sheetGuard.data();
    // Thrown only after the cleanup, so a failed run leaves no hidden window behind.
    if (!completed)
        throw EBorvikaException(Tr(QStringLiteral("rsMuveletNot=A művelet sikertelen")));
    PrfStd().MessageBox(Tr(QStringLiteral("rsMuveletOK=A művelet sikeresen befejeződött")), mtInformation, mbOK, 0);
}

} // namespace stocklists
