/*
 * Runs one update of the help database: it fetches the package in a modal dialog, unpacks and
 * checks it while the files are open, asks the caller to let go, then closes the files, swaps them
 * and opens them again. The slow work comes before CloseDatabase, so the files are closed only
 * while the package is placed.
 */
#include "tools/kbas/download/KbaDownload.h"

#include "tools/kbas/data/KbaFiles.h"
#include "tools/kbas/download/KbaPackage.h"
#include "tools/kbas/download/TfrmBar.h"
#include "tools/kbas/download/TfrmDownload.h"

#include "base/containers/TProcessBar.h"
#include "base/core/TPrfStd.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <QWidget>

namespace kbas {

TKbaDownload::TKbaDownload(QWidget* owner)
    : QObject(owner),
      owner_(owner),
      folder_(std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/kbas-XXXXXX")))
{
}

// Defined here because the header only declares QTemporaryDir, and the unique_ptr needs the whole
// type to delete it.
TKbaDownload::~TKbaDownload() = default;

QString TKbaDownload::PackageFile() const
{
    // The name stays the same for each run, so a new download overwrites the one before.
    return folder_->filePath(QStringLiteral("ismer.zip"));
}

bool TKbaDownload::Run(TKbaFiles& files, const std::function<bool()>& release)
{
    if (!dialog_)
        dialog_ = new TfrmDownload(DownloadAddress(), PackageFile(), owner_);
    if (!bar_)
        bar_ = new TfrmBar(owner_);
    owner_->repaint();
    if (!dialog_->Execute()) {
        PrfStd().MessageBox(QStringLiteral("Sikertelen letöltés"), mtError, mbOK, 0);
        return false;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bar_->Bar->Reset();
    bar_->SetValue(QString());
    bar_->move(owner_->geometry().center() - bar_->rect().center());
    bar_->show();
    // Painted once while nothing is closed: later steps repaint only their labels.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Every return below calls this first, so no message box opens under the wait cursor or behind
    // the bar.
    const auto finish = [this] {
        QApplication::restoreOverrideCursor();
        bar_->hide();
    };
    // Unpacked and checked while the database stays open: an unsound
    // package changes nothing, not even what the window shows.
    bar_->SetCaption(QStringLiteral("Kicsomagolás..."));
    // A copy, so that reopening does not depend on what closing does to files.
    const QString dataDir = files.DataDir;
    const TStagedPackage staged = StagePackage(PackageFile(), folder_->filePath(QStringLiteral("staging")), dataDir,
                                               [this](int done, int total) { bar_->SetProgress(done, total); });
    if (staged.Staged.Outcome != TInstallResult::Installed) {
        finish();
        PrfStd().MessageBox(QStringLiteral("Sikertelen kicsomagolás (%1)").arg(staged.Staged.Reason), mtError, mbOK, 0);
        return false;
    }
    // The staged record files already lie in the database's folder, so a refusal has to remove
    // them.
    if (!release()) {
        DropStaged(staged);
        finish();
        return false;
    }
    bar_->SetCaption(QStringLiteral("Állományok lezárása..."));
    files.CloseDatabase();
    TInstallResult result;
    // The files are opened again whatever happened, so the window never
    // stays without them.
    try {
        result = PlacePackage(staged);
    } catch (...) {
        files.OpenDatabase(dataDir);
        finish();
        throw;
    }
    bar_->SetCaption(QStringLiteral("Állományok megnyitása..."));
    files.OpenDatabase(dataDir);
    finish();
    if (result.Outcome == TInstallResult::InUse)
        PrfStd().MessageBox(QStringLiteral("Az adatbázist más program is használja."), mtError, mbOK, 0);
    else if (result.Outcome == TInstallResult::Unsound)
        PrfStd().MessageBox(QStringLiteral("Sikertelen kicsomagolás (%1)").arg(result.Reason), mtError, mbOK, 0);
    // True after InUse and Unsound too, since the files were closed and reopened in those cases as
    // well.
    return true;
}

} // namespace kbas
