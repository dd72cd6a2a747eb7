/*
 * Asks for a counting workbook, checks the path and has a worker read the sheets into the caller's
 * TBlindCounts. RunBlindImport drives it: the dialog returns Accepted only for an existing file,
 * then Import opens the workbook and runs TVakleltar01Thread under a progress form. The book, the
 * tables and the counts are passed by reference, so they have to outlive the run.
 */
#include "app/stocktaking/TfrmVakleltar01.h"

#include "base/containers/ButtonRow.h"
#include "base/containers/TfrmThread.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TRst.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/sheet/TF1Book6.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QVBoxLayout>

namespace stocktaking {

TVakleltar01Thread::TVakleltar01Thread(TF1Book6& book, TTopMan& man, TBlindCounts& counts)
    : book_(book), man_(man), counts_(counts)
{
}

// The two callbacks capture this and are used only while ReadBlindCounts runs, so they cannot
// outlast the thread object. Messages about rejected rows are gathered first and handed over after
// the read, also when the user stopped it.
void TVakleltar01Thread::DoWork()
{
    QStringList messages;
    TBlindProgress progress;
    progress.Step = [this](const QString& action, int percent) {
        SetActionText(action);
        Position = percent;
    };
    progress.Stopped = [this] { return Terminated(); };
    ReadBlindCounts(book_, man_, counts_, messages, progress);
    for (const QString& line : messages)
        AddMessage(line);
}

TfrmVakleltar01::TfrmVakleltar01(QWidget* owner, TTopMan& man, TBlindCounts& counts)
    : QDialog(owner), man_(man), counts_(counts)
{
    setObjectName(QStringLiteral("frmVakleltar01"));
    setWindowTitle(QStringLiteral("Vakleltár, adat importálás"));
    setMinimumSize(320, 95);
    resize(460, 95);
    auto* layout = new QVBoxLayout(this);
    sioFajl = new TSuperIO(this);
    sioFajl->setObjectName(QStringLiteral("sioFajl"));
    sioFajl->SetCaption(QStringLiteral("Import fájl:"));
    sioFajl->SetEditEnabled(true);
    sioFajl->SetCaptionEnabled(true);
    sioFajl->SetMaxLength(255);
    sioFajl->SetCaptionWidth(80);
    sioFajl->SetEditWidth(340);
    sioFajl->setFixedHeight(22);
    sioFajl->SetDropDownEnabled(true);
    sioFajl->OnDropDownClick = [this](TCustomSuperIO*) {
        sioFajlDropDownClick();
        return true;
    };
    layout->addWidget(sioFajl);
    btnRendben = new TBtnRendben(this);
    btnRendben->setObjectName(QStringLiteral("btnRendben"));
    btnPardon = new TBtnPardon(this);
    btnPardon->setObjectName(QStringLiteral("btnPardon"));
    btnPardon->ModalResult = mrCancel;
    // btnRendbenClick reports bad input by throwing. The exception has to be caught here, since it
    // must not travel through Qt's signal delivery, and the dialog then stays open with the text
    // as typed.
    connect(btnRendben, &QAbstractButton::clicked, this, [this] {
        try {
            btnRendbenClick();
        } catch (const Exception& error) {
            PrfStd().Alert(error.Message());
        }
    });
    layout->addLayout(CentredButtonRow({btnRendben, btnPardon}));
    sioFajl->Activate();
}

void TfrmVakleltar01::sioFajlDropDownClick()
{
    // The workbook formats the sheet reads: xls, xlsx, the suite's own and tab text.
    const QString path = QFileDialog::getOpenFileName(
        this, windowTitle(), sioFajl->Text(),
        QStringLiteral("Vakleltár, import fájl (*.xls *.xlsx *.vts *.txt);;Minden állomány (*)"));
    if (!path.isEmpty())
        sioFajl->SetText(path);
}

void TfrmVakleltar01::btnRendbenClick()
{
    const QString path = sioFajl->Text().trimmed();
    if (path.isEmpty()) {
        sioFajl->Activate();
        throw EBorvikaException(Tr(QStringLiteral("rsFileNameEmpty=Kérem, adjon meg egy import fájlt!")));
    }
    if (!QFileInfo(path).isFile()) {
        // The field is activated before the throw, because nothing after it runs; accept is
        // reached only when both checks have passed.
        sioFajl->Activate();
        throw EBorvikaException(Tr(QStringLiteral("rsFileNameError=Nem létező fájl!")));
    }
    accept();
}

bool TfrmVakleltar01::Import()
{
    // ReadBlindCounts adds to what the map holds, so without this a second attempt would count the
    // same rows twice. A file that cannot be read therefore leaves the counts empty.
    counts_.clear();
    TF1Book6 book;
    // A file the sheet cannot read stops here, before the worker starts.
    book.Read(sioFajl->Text().trimmed());
    TfrmThread progress(this);
    progress.SetTitle(windowTitle());
    return progress.ExecuteToEnd(new TVakleltar01Thread(book, man_, counts_));
}

bool RunBlindImport(QWidget* owner, TTopMan& man, TBlindCounts& counts)
{
    TfrmVakleltar01 dialog(owner, man, counts);
    // One dialog object serves all attempts, so the path typed before is still there after an
    // error. Only an exception leads to another round: closing the dialog without OK gives false,
    // and a run that did not end normally returns its false at once.
    while (ShowModalScripted(&dialog) == QDialog::Accepted) {
        try {
            return dialog.Import();
        } catch (const Exception& error) {
            // An unreadable file: the dialog asks again.
            PrfStd().Alert(error.Message());
        }
    }
    return false;
}

} // namespace stocktaking
