// The run of the list editor: the companies and years it offers and the
// run over them, one worker at a time, into one sheet viewer.
#include "app/userlists/TLisEditor.h"

#include "app/frames/listings/TListingForm.h"
#include "app/records/users/UserRestrictions.h"
#include "app/userlists/TLisEditThread.h"
#include "base/containers/CompanyFolders.h"
#include "base/containers/TProcessBar.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QEventLoop>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

using namespace userlists;

// Fills the two checklists of a run. The current data folder is put first if the company folders
// lack it, folders denied to the user are left out, and the current company and year start
// checked.
void TLisEditor::FillDatabases()
{
    QStringList folders;
    const QString root = PrgIni().RootDir;
    // The closing slash is part of the text compared with DataDir below, where only differences of
    // case are ignored.
    for (const QString& name : ListCompanyFolders(root, 0, {}))
        folders << QDir(root).filePath(name) + u'/';
    const QString current = PrgIni().DataDir;
    if (!current.isEmpty() && !folders.contains(current, Qt::CaseInsensitive))
        folders.prepend(current);
    for (const QString& folder : folders) {
        if (CompanyDenied(folder, PrgIni().UserNumber))
            continue;
        auto* item = new QListWidgetItem(QDir(folder).dirName().toUpper(), Cegek);
        // The label is just the folder's name in capitals; CheckedCompanies needs the full path,
        // which is kept here.
        item->setData(Qt::UserRole, folder);
        item->setCheckState(folder.compare(current, Qt::CaseInsensitive) == 0 ? Qt::Checked : Qt::Unchecked);
    }
    // Next year is offered too: with the clock in 2030 the list runs from 1990 to 2031.
    const int last = QDate::currentDate().year() + 1;
    for (int year = 1990; year <= last; ++year) {
        auto* item = new QListWidgetItem(QString::number(year), Evek);
        item->setCheckState(year == PrgIni().Year() ? Qt::Checked : Qt::Unchecked);
    }
}

// BtnPardon isn't in the list, so a run can still be stopped. The buttons for new fields and
// deletion are left to UpdateButtons, which reads running_; set that flag before calling this.
void TLisEditor::SetControlsEnabled(bool enabled)
{
    for (QWidget* widget : {static_cast<QWidget*>(ListaTree), static_cast<QWidget*>(Pages),
                            static_cast<QWidget*>(BtnMentes), static_cast<QWidget*>(BtnFeldolgozas)})
        widget->setEnabled(enabled);
    UpdateButtons();
}

QStringList TLisEditor::CheckedCompanies() const
{
    QStringList folders;
    for (int i = 0; i < Cegek->count(); ++i)
        if (Cegek->item(i)->checkState() == Qt::Checked)
            folders << Cegek->item(i)->data(Qt::UserRole).toString();
    return folders;
}

QList<int> TLisEditor::CheckedYears() const
{
    QList<int> years;
    for (int i = 0; i < Evek->count(); ++i)
        if (Evek->item(i)->checkState() == Qt::Checked)
            years << Evek->item(i)->text().toInt();
    return years;
}

// Runs the list over the checked companies and years and returns only when the run has ended. The
// nested event loop keeps the window alive meanwhile, so other slots can be called during the run.
void TLisEditor::FeldolgozasClick()
{
    if (running_)
        return;
    StoreFields(ListaTree->currentItem());
    const QList<TRunTarget> targets = RunTargets(CheckedCompanies(), CheckedYears());
    if (targets.isEmpty()) {
        PrfStd().Alert(QStringLiteral("Nincs kiválasztva egyetlen év vagy cég sem a feldolgozáshoz.\r"
                                      "Ellenőrizze az Adatbázisok fület!"));
        return;
    }
    const listings::TListingOptions options = listings::CurrentListingOptions();
    running_ = true;
    // 0 lets the run go on, 1 stops it, and 2 stops it and then closes the editor.
    stopReason_ = 0;
    SetControlsEnabled(false);
    if (!options.background)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    // Deleting the previous sheet also nulls the QPointer.
    delete viewer_.data();
    viewer_ = new TF1Form(this);
    viewer_->setWindowTitle(windowTitle());
    QString failure;
    {
        // The block ends the run object's life before the viewer, whose book it was given, may be
        // deleted below.
        TUserListRun run(Root()->text(0), header_.MainFile, Columns(), viewer_->F1Book(), options.pageFeed);
        // The worker moves the bar through queued calls.
        QPointer<TProcessBar> bar = ProcessBar;
        run.OnRange = [bar](int minimum, int maximum) {
            QMetaObject::invokeMethod(bar, [bar, minimum, maximum] {
                if (bar) {
                    bar->SetMin(minimum);
                    bar->SetMax(maximum);
                }
            }, Qt::QueuedConnection);
        };
        run.OnProgress = [bar](int position) {
            QMetaObject::invokeMethod(bar, [bar, position] {
                if (bar)
                    bar->SetPosition(position);
            }, Qt::QueuedConnection);
        };
        for (const TRunTarget& target : targets) {
            auto* thread = new TLisEditThread(run, target, stopReason_);
            QEventLoop wait;
            thread->OnDone = [&](TXThread* done) {
                if (done->Failed() && !done->Messages().isEmpty())
                    failure = done->Messages().last();
                wait.quit();
            };
            thread->start();
            // Waits for this worker before the next target starts. Clicks are still handled here,
            // which is how PardonClick and closeEvent get to set stopReason_.
            wait.exec();
            if (stopReason_ != 0 || !failure.isEmpty())
                break;
        }
    }
    if (!options.background)
        QApplication::restoreOverrideCursor();
    // Delivers progress calls still queued for the bar; arriving after Reset() they would move it
    // again.
    QCoreApplication::sendPostedEvents(ProcessBar);
    ProcessBar->Reset();
    running_ = false;
    SetControlsEnabled(true);
    if (!failure.isEmpty())
        PrfStd().Alert(failure);
    if (stopReason_ != 0 || !failure.isEmpty()) {
        // A stopped or failed run leaves no partly filled sheet, and Viewer() then gives null.
        delete viewer_.data();
    } else {
        viewer_->show();
        viewer_->raise();
    }
    if (RunOnlyUser(PrgIni().UserNumber))
        hide();
    // Completes the close that closeEvent refused during the run; running_ is false by now, so it
    // is accepted.
    if (stopReason_ == 2)
        close();
}

void TLisEditor::PardonClick()
{
    if (running_)
        stopReason_ = 1;
    else
        close();
}

void TLisEditor::StartForRunOnlyUser()
{
    if (RunOnlyUser(PrgIni().UserNumber))
        FeldolgozasClick();
}

// Esc lands here in a QDialog. It is treated as BtnPardon: it stops a run, or closes the editor if
// none is running.
void TLisEditor::reject()
{
    PardonClick();
}

// Refuses to close during a run, since the run still uses this object, and leaves the request in
// stopReason_. The base version isn't called, as it would go back through reject().
void TLisEditor::closeEvent(QCloseEvent* event)
{
    if (!running_) {
        event->accept();
        return;
    }
    stopReason_ = 2;
    event->ignore();
}
