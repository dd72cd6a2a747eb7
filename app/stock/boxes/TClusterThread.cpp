/*
 * Writes the cluster list to a sheet from a worker thread. RunClusterList creates the sheet window
 * and runs the worker under a progress form; DoWork reads the rows through its own table manager
 * and touches the sheet inside Synchronize, since widgets belong to the window thread. The sheet
 * window is shown after a completed run and deleted otherwise.
 */
#include "app/stock/boxes/TClusterThread.h"

#include "app/stock/LocationClusters.h"
#include "base/containers/TfrmThread.h"
#include "base/core/TRst.h"
#include "base/report/TF1Pri.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "base/tables/TTopMan.h"

#include <memory>

namespace stock {

namespace {

constexpr int kNumberKind = 0;
constexpr int kTextKind = 6;

QString ListTitle() { return Tr(QStringLiteral("rsClusters=Csoportok")); }

} // namespace

TClusterThread::TClusterThread(TF1Form* sheetWindow, QString listCode)
    : sheetWindow_(sheetWindow), listCode_(std::move(listCode))
{
}

void TClusterThread::DoWork()
{
    SetActionText(Tr(QStringLiteral("rsInit=Inicializálás")));
    TTopMan man;  // this thread's own handles
    std::unique_ptr<TF1Pri> pri;
    // Captures pri by reference because it is still null here; the callback must not run before
    // the assignment below.
    const auto writeHead = [&pri, this] {
        pri->WritePageHeader(ListTitle(), listCode_);
        pri->StyleColumnHeader(1, pri->ColCount, pri->Book->Row(), 1);
        pri->WriteRow(1,
                      Tr(QStringLiteral("rsCluster=Csoport")) + u'|' + Tr(QStringLiteral("rsPath=Útvonal")) + u'|'
                          + Tr(QStringLiteral("rsBoxID=Boxazonosító")) + u'|'
                          + Tr(QStringLiteral("rsBoxKod=Boxkód")) + u'|' + Tr(QStringLiteral("rsBoxNev=Boxnév")),
                      QStringLiteral("ccccc"));
        pri->NewLine();
    };
    Synchronize([&] {
        // The pointer turns null when the window is destroyed. pri then stays null and the work
        // ends before any row is read.
        if (!sheetWindow_)
            return;
        pri = std::make_unique<TF1Pri>(sheetWindow_->F1Book(), writeHead, QStringLiteral("15,15,15,15,15"), false);
        pri->NewPage(false);
    });
    if (!pri)
        return;
    ForEachClusterRow(man, [this, &pri](const TClusterRow& row) {
        if (Terminated())
            return false;
        Synchronize([&] {
            pri->WriteCell(1, row.group, kTextKind);
            pri->WriteCell(2, row.path, kTextKind);
            pri->WriteInt(3, row.box, kNumberKind);
            pri->WriteCell(4, row.code, kTextKind);
            pri->WriteCell(5, row.name, kTextKind);
            pri->NewLine();
        });
        return true;
    });
    // The printer works on the sheet's book, so it is destroyed on the window thread too, not when
    // DoWork returns on the worker.
    Synchronize([&] { pri.reset(); });
}

bool RunClusterList(QWidget* owner)
{
    auto* sheetWindow = new TF1Form(owner, false);
    sheetWindow->setWindowTitle(ListTitle());
    // The window could be destroyed while the progress form runs; the guard then reads null and is
    // neither shown nor deleted a second time.
    QPointer<TF1Form> sheetGuard(sheetWindow);
    TfrmThread progress(owner);
    const bool completed = progress.ExecuteToEnd(new TClusterThread(sheetWindow, owner ? owner->objectName() : QString()));
    if (sheetGuard) {
        if (completed)
            sheetGuard->show();
        else
            delete sheetGuard.data();
    }
    return completed;
}

} // namespace stock
