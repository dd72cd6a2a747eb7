// The workbook page of the supplier-order window and "Ren&delés".
#include "app/orders/supplier/TREN02.h"

#include "app/orders/supplier/rules/OrderRun.h"
#include "app/orders/supplier/rules/Workbook.h"
#include "app/vouchers/RecordOps.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/settings/TParamIni.h"
#include "base/settings/Tert.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetview/TSheetPrinter.h"
#include "base/sheetview/TSheetView.h"
#include "schema/records/CTORZS.h"

#include <QAction>
#include <QHBoxLayout>
#include <QListWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace supplierorders {

namespace {

namespace ops = vouchers::ops;

} // namespace

// Lays out the workbook page and carries the demand from the selected articles to finished
// supplier orders. The selected rows of Tetelek, the demand per article and the hand-made
// reservations are gathered into candidates, from which MakeBook builds the workbook and
// RefreshBook renews it. Marks and summary entries are then edited in that workbook; MakeOrders
// reads its supplier sheets, makes the orders and writes the marks back. These steps share book_,
// which stays null until MakeBook has found candidates, so the handlers test it first.
QWidget* TREN02::BuildWorkbookPage()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    RendelBook = new TSheetView(page);
    RendelBook->setObjectName(QStringLiteral("RendelBook"));
    layout->addWidget(RendelBook, 1);
    auto* buttons = new QHBoxLayout;
    // The buttons stand in the row in the order of these calls, since the helper adds each one to
    // the layout as it makes it.
    auto button = [&](const char* name, const QString& caption) {
        auto* made = new TXButton(page);
        made->setObjectName(QString::fromLatin1(name));
        made->setText(caption);
        buttons->addWidget(made);
        return made;
    };
    BtnRendelheto = button("BtnRendelheto", QStringLiteral("Rendel&hető"));
    BtnRendeles = button("BtnRendeles", QStringLiteral("Ren&delés"));
    BtnFrissit = button("BtnFrissit", QStringLiteral("F&rissít"));
    BtnCikkPartner = button("BtnCikkPartner", QStringLiteral("&CikkPartner"));
    BtnNyomtat = button("BtnNyomtat", QStringLiteral("Ny&omtat"));
    buttons->addStretch();
    MnuSorszamozas = new QAction(QStringLiteral("Sorszámozás"), page);
    MnuSorszamozas->setObjectName(QStringLiteral("MnuSorszamozas"));
    page->setContextMenuPolicy(Qt::ActionsContextMenu);
    page->addAction(MnuSorszamozas);
    // The present setting is read from the workbook itself, so a newly built book starts from its
    // own state and not from the last choice here.
    connect(MnuSorszamozas, &QAction::triggered, this, [this] {
        if (book_)
            book_->SetShowRowHeading(!book_->ShowRowHeading());
    });
    connect(BtnNyomtat, &QPushButton::clicked, this, [this] {
        if (book_)
            TSheetPrinter(*book_).PrintWithDialog(this);  // a failed print changes nothing
    });
    layout->addLayout(buttons);
    connect(BtnRendelheto, &QPushButton::clicked, this, &TREN02::ToggleMarks);
    connect(BtnRendeles, &QPushButton::clicked, this, &TREN02::MakeOrders);
    connect(BtnFrissit, &QPushButton::clicked, this, &TREN02::RefreshBook);
    connect(BtnCikkPartner, &QPushButton::clicked, this, [this] {
        if (book_)
            book_->SetSheet(1);
    });
    // A summary entry goes to its supplier sheet; the summary keeps its links.
    connect(RendelBook, &TSheetView::EntryStored, this, [this](int row, int col) {
        if (book_)
            TakeSummaryEntry(*book_, row, col, texts_, DemandByArticle());
    });
    return page;
}

// Gives the codes in the list's order from top to bottom. With nothing selected the result is
// empty, which later means no candidates.
QList<QByteArray> TREN02::SelectedDemandArticles() const
{
    QList<QByteArray> articles;
    for (int i = 0; i < Tetelek->topLevelItemCount(); ++i)
        if (Tetelek->topLevelItem(i)->isSelected())
            articles.append(Tetelek->topLevelItem(i)->text(0).toLatin1());
    return articles;
}

// The map is keyed by the article code without its padding, so a lookup must use the unpadded code
// too.
TDemandByArticle TREN02::DemandByArticle()
{
    TDemandByArticle demand;
    for (const TDemandRecord& line : DemandLines(dm_->Cikkek)) {
        const QByteArray article = QByteArray(line.article, 8).trimmed();
        // Only the user's reservations made by hand count here.
        demand[article] = {line.quantity, CoveredQuantity(dm_->Man, PrgIni().UserNumber, 0, article)};
    }
    return demand;
}

// The job number goes over as code page 1250 bytes, while the group's name stays Unicode text.
TBookHead TREN02::BookHead() const
{
    TBookHead head;
    head.project = uint16_t(Projekt->GetAsWord());
    head.jobNumber = ToCp1250(Munkaszam->Text().trimmed());
    head.groupName = RendelesCsoport->Text().trimmed();
    return head;
}

namespace {

// The candidates of the chosen demand lines: the demand less the user's
// reservations when those are made by hand, else the demand of a known
// article.
std::vector<TCandidateRecord> CollectCandidates(TTopMan& man, TImemFile& rgyujt,
                                                const QList<QByteArray>& articles, const TDemandByArticle& demand)
{
    // The work file is emptied first, because Candidates reads back whatever it holds and would
    // mix in the rows of an earlier run.
    rgyujt.ClearFile();
    for (const QByteArray& article : articles) {
        const auto found = demand.find(article);
        // A selected article that has no demand entry is passed over.
        if (found == demand.end())
            continue;
        double quantity = found->second.demand;
        // With this setting a demand of 10 with 4 reserved by hand goes on as 6; with 10 reserved
        // it goes on as 0 and is still handed to AddCandidates.
        if (Ert().foglaltip == 1) {
            quantity -= found->second.reserved;
        } else {
            // The record read here serves purely as a test that the article exists; the full
            // demand is used, without taking off reservations.
            schema::CTORZS_Record record{};
            if (!ops::ReadEqual(man.Ctorzs(), 0, ops::FixedCode(article, 8).constData(), 8, record))
                continue;
        }
        AddCandidates(man, article, quantity, rgyujt);
    }
    return Candidates(rgyujt);
}

} // namespace

void TREN02::MakeBook()
{
    // In simplified mode the old workbook goes first, so the page is empty if no candidates
    // follow. Otherwise a run without candidates leaves the previous workbook on the page.
    if (SimplifiedMode()) {
        book_.reset();
        RendelBook->SetBook(nullptr);
    }
    // Must come before DemandByArticle, which reads the demand lines as they were last built.
    if (demandStale_)
        RebuildDemand();
    // The buttons are set before the candidates are looked at, so they change even when no
    // workbook is made.
    BtnRendeles->setEnabled(MayOrder());
    BtnRendelheto->setEnabled(true);
    const TDemandByArticle demand = DemandByArticle();
    const std::vector<TCandidateRecord> candidates =
        CollectCandidates(dm_->Man, dm_->Rgyujt, SelectedDemandArticles(), demand);
    if (candidates.empty())
        return;
    book_ = std::make_unique<TF1Book6>();
    BuildOrderBook(*book_, dm_->Man, candidates, texts_, BookHead(), demand);
    // Opens sheet 2 if there is one; with a single sheet the smaller number gives 1.
    book_->SetSheet(std::min(2, book_->NumSheets()));
    // The view is given a bare pointer while book_ keeps the ownership, so whatever replaces book_
    // has to call SetBook again.
    RendelBook->SetBook(book_.get());
}

// Works inside the existing workbook object, so the view needs no new SetBook. The demand is taken
// as last built, and an empty candidate list is passed on as well.
void TREN02::RefreshBook()
{
    if (!book_)
        return;
    const TDemandByArticle demand = DemandByArticle();
    RefreshOrderBook(*book_, dm_->Man, CollectCandidates(dm_->Man, dm_->Rgyujt, SelectedDemandArticles(), demand),
                     texts_, BookHead(), demand);
}

void TREN02::ToggleMarks()
{
    // The namespace is spelled out because the bare name would find this member function instead
    // of the one working on the workbook.
    if (book_)
        supplierorders::ToggleMarks(*book_, texts_, DemandByArticle());
}

void TREN02::MakeOrders()
{
    if (!book_)
        return;
    if (group_ == 0 && !SimplifiedMode())
        SaveSet();  // the orders carry the group's number
    TOrderRunSettings settings;
    settings.today = TPrfStdDates::Today3;
    settings.user = PrgIni().UserNumber;
    settings.jobNumber = ToCp1250(Munkaszam->Text().trimmed());
    settings.project = uint16_t(Projekt->GetAsWord());
    settings.group = group_;
    if (!SimplifiedMode()) {
        // If the group cannot be read, the run goes on with the default value of requests.
        TOrderGroup group;
        if (ReadGroup(*dm_->Man.Rendef(), group_, group))
            settings.requests = group.orders;
    }
    settings.toOrder = texts_.Slot(8);
    settings.ordered = texts_.Slot(26);
    settings.missingArticle = texts_.Slot(27);
    settings.eventOnNewLine = Ert().rendelvisz;
    settings.dateFromOrder = Ert().rendeltdat;
    settings.partnerLinkMode = Ert().ugyfcsop;
    settings.simplified = SimplifiedMode();
    settings.noDispositionDate = [](const QByteArray& partner) { return ParamIni().IsNoDispoDatePartner(partner); };
    std::vector<TSupplierSheet> sheets = ReadSupplierSheets(*book_);
    const TOrderRunResult result = MakeSupplierOrders(dm_->Man, settings, sheets);
    // A run that is not done ends here, before the marks are written and before the group and the
    // lists are touched.
    if (!result.done) {
        PrfStd().Alert(result.failure);
        return;
    }
    // The marks go into the workbook before SaveBook, so that the saved file holds them.
    WriteMarks(*book_, sheets);
    if (!SimplifiedMode()) {
        SaveBook();
        QString message;
        // A failure to close the group is just reported; the orders are already made, so the lists
        // are reloaded all the same.
        if (!CloseGroupWhenCovered(dm_->Man, PrgIni().UserNumber, group_, DemandLines(dm_->Cikkek), message))
            PrfStd().Alert(message);
        LoadGroupLists();
    }
    // Done in simplified mode as well, where there is no group to save or close.
    LoadNewOrders();
}

} // namespace supplierorders
