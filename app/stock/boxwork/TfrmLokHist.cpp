/*
 * Asks for an article and a box, collects the moves and opens them in a sheet viewer, while the
 * dialog stays open for the next query. The button and F10 share one handler, which turns a
 * refusal from btnProcessClick into an alert. man_ refers to the caller's object, which must
 * outlive the dialog.
 */
#include "app/stock/boxwork/TfrmLokHist.h"

#include "app/stock/boxwork/rules/LocationHistory.h"
#include "app/stock/boxwork/rules/LocationHistorySheet.h"
#include "base/containers/ButtonRow.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStd.h"
#include "base/core/TSysr.h"
#include "base/helpers/ControlHelpers.h"
#include "base/sheetform/TF1Form.h"

#include <QShortcut>
#include <QVBoxLayout>

namespace stock {

namespace {

TSuperIO* TfrmLokHistField(QWidget* parent, QVBoxLayout* layout, const char* name, const QString& caption, int length)
{
    auto* io = new TSuperIO(parent);
    io->setObjectName(QString::fromLatin1(name));
    io->SetEditEnabled(true);
    io->SetCaptionEnabled(true);
    io->SetCaption(caption);
    io->SetCaptionWidth(60);
    io->SetEditWidth(110);
    io->SetMaxLength(length);
    io->setFixedHeight(22);
    layout->addWidget(io);
    return io;
}

} // namespace

TfrmLokHist::TfrmLokHist(TTopMan& man, QWidget* owner) : QDialog(owner), man_(man)
{
    setObjectName(QStringLiteral("frmLokHist"));
    setWindowTitle(QStringLiteral("Lokáció-történet"));
    // The dialog frees itself when closed, also through reject(), so it must be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    ioCikk = TfrmLokHistField(this, layout, "ioCikk", QStringLiteral("Cikk:"), 8);
    ioBox = TfrmLokHistField(this, layout, "ioBox", QStringLiteral("Box:"), 12);
    btnProcess = new TBtnFeldolg(this);
    btnCancel = new TBtnPardon(this);
    NameObjects({{btnProcess, "btnProcess"}, {btnCancel, "btnCancel"}});
    layout->addLayout(CentredButtonRow({btnProcess, btnCancel}));
    auto process = [this] {
        try {
            btnProcessClick();
        } catch (const EBorvikaException& error) {
            PrfStd().Alert(error.Message());
        }
    };
    connect(btnProcess, &QPushButton::clicked, this, process);
    connect(new QShortcut(QKeySequence(Qt::Key_F10), this), &QShortcut::activated, this, process);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmLokHist::btnProcessClick()
{
    // The history is collected by box id, so the code is resolved first; an unknown one raises
    // here, before any viewer exists.
    const int32_t box = BoxIdOfCode(man_, ioBox->Text());
    const std::vector<THistoryLine> lines = CollectLocationHistory(man_, box, ioCikk->Text());
    // Each run opens a viewer of its own, with this dialog as owner, so the results of several
    // queries can stand side by side until the dialog goes.
    auto* viewer = new TF1Form(this);
    WriteLocationHistorySheet(viewer->F1Book(), lines, Sysr().kpmenytiz, false, {windowTitle(), objectName()});
    viewer->show();
}

} // namespace stock
