/*
 * Offers two actions on the unposted asset documents: an examination that fills a two-sheet
 * viewer, and the posting itself. Both work on the window's own table manager, texts and progress
 * bar. The examination can be repeated, each time replacing its viewer; a successful posting
 * closes the window, while a failed one leaves it open for another try.
 */
#include "app/assets/posting/TTAEKonyvel.h"

#include "app/assets/posting/AssetPosting.h"
#include "app/frames/listings/TListingForm.h"
#include "base/containers/ButtonRow.h"
#include "base/containers/TBorvikaHeader.h"
#include "base/containers/TProcessBar.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/report/TF1Pri.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "base/tables/TTopMan.h"

#include <QApplication>
#include <QVBoxLayout>

namespace assets {
namespace {

constexpr int kText = 6;
constexpr int kAmount = 5;

} // namespace

TTAEKonyvel::TTAEKonyvel(QWidget* owner) : QDialog(owner), man_(std::make_unique<TTopMan>())
{
    setObjectName(QStringLiteral("TAEKonyvel"));
    setWindowTitle(QStringLiteral("Tárgyi eszköz bizonylatok könyvelése"));
    // Closing destroys the window, and with it the viewer, which is its child, and the table
    // manager.
    setAttribute(Qt::WA_DeleteOnClose);
    PrfStd().ReadTextLines(QStringLiteral("ESZK04"), texts_, 19);
    auto* layout = new QVBoxLayout(this);
    BorvikaHeader = new TBorvikaHeader(this);
    layout->addWidget(BorvikaHeader);
    ProcessBar = new TProcessBar(this);
    ProcessBar->setObjectName(QStringLiteral("ProcessBar"));
    layout->addWidget(ProcessBar);
    BtnRendben1 = new TXButton(this);
    BtnRendben1->setObjectName(QStringLiteral("BtnRendben1"));
    BtnRendben1->setText(QStringLiteral("&Vizsgálat"));
    BtnRendben1->SetHotKey(Qt::Key_F10);
    // Both buttons are F10 in the layout; the posting, which writes, takes
    // the chord that cannot be pressed by mistake.
    BtnFeldolg1 = new TXButton(this);
    BtnFeldolg1->setObjectName(QStringLiteral("BtnFeldolg1"));
    BtnFeldolg1->setText(QStringLiteral("&Könyvelés"));
    BtnFeldolg1->SetHotKey(Qt::Key_F10, Qt::ControlModifier);
    BtnPardon1 = new TBtnPardon(this);
    BtnPardon1->setObjectName(QStringLiteral("BtnPardon1"));
    layout->addLayout(CentredButtonRow({BtnRendben1, BtnFeldolg1, BtnPardon1}));
    connect(BtnRendben1, &QPushButton::clicked, this, &TTAEKonyvel::BtnRendben1Click);
    connect(BtnFeldolg1, &QPushButton::clicked, this, &TTAEKonyvel::BtnFeldolg1Click);
    connect(BtnPardon1, &QPushButton::clicked, this, &QDialog::close);
    resize(480, 170);
}

TTAEKonyvel::~TTAEKonyvel() = default;

void TTAEKonyvel::BtnRendben1Click()
{
    const std::vector<TExaminedDocument> documents = ExamineUnposted(*man_, texts_);
    const std::vector<TExaminedCode> codes = SummariseByCode(*man_, documents);
    // The user may already have closed the viewer; the QPointer is then null and the delete does
    // nothing.
    delete viewer_.data();
    viewer_ = new TF1Form(this);
    viewer_->setWindowTitle(windowTitle() + QStringLiteral(" listázó"));
    bool summary = false;
    TF1Pri* writer = nullptr;
    // Writes the heading of a page for whichever sheet is being filled. It holds summary and
    // writer by reference, and writer is null until pri exists, so it must not run before the
    // assignment below.
    auto head = [&] {
        if (!summary) {
            writer->WritePageHeader(texts_.value(3), QStringLiteral("Eszkw04"));
            writer->StyleColumnHeader(1, writer->ColCount, writer->Book->Row(), 1);
            writer->WriteRow(1, texts_.value(4), QStringLiteral("cccccccc"));
        } else {
            writer->WritePageHeader(texts_.value(6), QStringLiteral("Eszkw04"));
            writer->StyleColumnHeader(1, 4, writer->Book->Row(), 1);
            writer->WriteRow(1, texts_.value(7), QStringLiteral("cccc"));
        }
        writer->NewLine();
    };
    TF1Pri pri(viewer_->F1Book(), head, texts_.value(5), listings::CurrentListingOptions().pageFeed);
    writer = &pri;
    pri.NewPage(false);
    ProcessBar->SetMin(0);
    ProcessBar->SetMax(int(documents.size()));
    int done = 0;
    // A postable row fills code, debit and credit in columns 1 to 3; any other leaves them empty
    // and gives the reason in column 8.
    for (const TExaminedDocument& row : documents) {
        ProcessBar->SetPosition(++done);
        pri.WriteCell(4, row.inventory, kText);
        pri.WriteCell(5, row.name, kText);
        pri.WriteCell(6, row.event, kText);
        pri.WriteFloat(7, 2, row.amount, kAmount);
        if (row.postable) {
            pri.WriteCell(1, QString::number(row.code), kText);
            pri.WriteCell(2, row.debit, kText);
            pri.WriteCell(3, row.credit, kText);
        } else {
            pri.WriteCell(8, row.note, kText);
        }
        pri.NewLine();
    }
    // Switched before the new sheet's first page, so that its heading is the four-column one.
    summary = true;
    pri.AddSheet(texts_.value(11));
    pri.SheetName = QStringLiteral("NOT");  // the summary keeps its name
    pri.NewPage(false);
    for (const TExaminedCode& code : codes) {
        // A code whose amounts cancel out, such as 500 and -500, has no summary row, though its
        // documents are on the first sheet.
        if (code.total == 0)
            continue;
        pri.WriteCell(1, QString::number(code.code), kText);
        pri.WriteCell(2, code.debit, kText);
        pri.WriteCell(3, code.credit, kText);
        pri.WriteFloat(4, 2, code.total, kAmount);
        pri.NewLine();
    }
    ProcessBar->Reset();
    viewer_->show();
    viewer_->raise();
}

void TTAEKonyvel::BtnFeldolg1Click()
{
    BorvikaHeader->StartAnimation();
    // The progress callback lets events through during the run, so both buttons stay off until it
    // ends; neither action can start inside the other.
    BtnRendben1->setEnabled(false);
    BtnFeldolg1->setEnabled(false);
    TAssetPosting posting(*man_, vouchers::TVoucherSettings::Current(), texts_,
                          [](const QString& text, const QString& number) {
                              PrfStd().Alert(text + QStringLiteral(" (") + number + u')');
                          });
    try {
        posting.Run([this](int done, int total) {
            // The total is known only once the queue has been read, so the maximum is set along
            // with every step.
            ProcessBar->SetMax(total);
            ProcessBar->SetPosition(done);
            // Repaints the bar and the animation while keys and clicks wait until the run is over.
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    } catch (const Exception& error) {
        BorvikaHeader->StopAnimation();
        ProcessBar->Reset();
        BtnRendben1->setEnabled(true);
        BtnFeldolg1->setEnabled(true);
        // A voucher refused by the saver arrives with an empty message, and an empty box would
        // tell the user nothing.
        if (!error.Message().isEmpty())
            PrfStd().Alert(error.Message());
        // The window stays open with its buttons on again; the next click builds a new
        // TAssetPosting and reads the queue afresh.
        return;
    }
    BorvikaHeader->StopAnimation();
    // The buttons are not switched back on, since the window goes away here.
    close();
}

// The dialog belongs to the owner's top-level window; without an owner it has no parent.
QWidget* CreateTAEKonyvel(QWidget* owner) { return new TTAEKonyvel(owner ? owner->window() : nullptr); }

} // namespace assets
