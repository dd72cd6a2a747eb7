/*
 * Recomputes item costs for a date range and an optional article, and lists old and new cost side
 * by side on a sheet. The window fills its grid of movement codes when it is built and notes
 * whether one of them is unknown. aProcessExecute checks the parameters, runs the recomputation on
 * a worker thread behind a progress window, and takes the result over when the thread finishes.
 * The sheet is written only after that, on the calling thread.
 */
#include "app/costofgoods/TfrmKoltseg.h"

#include "app/costofgoods/rules/ItemCost.h"
#include "app/costs/CostRecords.h"
#include "app/costs/TKltg.h"
#include "app/frames/listings/ListingField.h"
#include "app/frames/listings/TListingForm.h"
#include "base/containers/TXThread.h"
#include "base/containers/TfrmThread.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TSysr.h"
#include "base/report/TF1Pri.h"
#include "base/settings/Tkesz.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "base/tables/BusinessYear.h"
#include "base/tables/TTopMan.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QTableWidget>
#include <QVBoxLayout>

namespace costofgoods {
namespace {

constexpr int kTfrmKoltsegTextKind = 6;
constexpr int kTfrmKoltsegNumberKind = 0;
constexpr int kTfrmKoltsegGroupedKind = 12;
const QString kTfrmKoltsegTitle = QStringLiteral("Költség");
const QString kTfrmKoltsegListCode = QStringLiteral("frmKoltseg");

// Runs the recomputation off the window's thread. The parameters are its own copy, and Run is
// meant to be read once the work is over, as OnFinish does.
class TKoltsegThread : public TXThread {
public:
    explicit TKoltsegThread(TItemCostParams params) : p_(std::move(params)) {}
    TItemCostRun Run;

protected:
    void DoWork() override
    {
        // The table manager and the engine are created inside DoWork, so they belong to the worker
        // thread and are not shared with the window's own.
        TTopMan man;
        costs::TKltg engine;
        engine.SetTopMan(&man);
        // Called with a voucher number, it shows that voucher and answers whether the thread was
        // told to end, so a stop takes effect at the next call and not in the middle of a step.
        Run = RecomputeItemCosts(man, engine, p_, [this](const QString& voucher) {
            SetActionText(QStringLiteral("Bizonylat: ") + voucher);
            return Terminated();
        });
        for (const QString& message : Run.messages)
            AddMessage(message);
        // The vouchers passed over come after the messages, and only when there are some, so no
        // empty line is added.
        if (!Run.passedOver.IsEmpty())
            AddMessage(Run.passedOver.Text());
    }

private:
    TItemCostParams p_;
};

// Writes one line for each row kept. With postableOnly the others are left out of the sheet only;
// the run itself still holds them.
void WriteCostSheet(TF1Book6& book, const TItemCostRun& run, const TItemCostParams& p, bool postableOnly,
                    bool paginate)
{
    // The head callback needs the writer it is being passed to, hence the pointer, set right after
    // construction and before NewPage.
    TF1Pri* writer = nullptr;
    TF1Pri pri(
        book,
        [&] {
            writer->WritePageHeader(kTfrmKoltsegTitle, kTfrmKoltsegListCode);
            for (const auto& [label, date] : {std::pair{QStringLiteral("Dátumtól"), p.from}, {QStringLiteral("Dátumig"), p.to}}) {
                writer->WriteCell(1, label + u':', kTfrmKoltsegTextKind);
                writer->WriteCell(2, TPrfStdDates::DatumToStr(date), kTfrmKoltsegTextKind);
                writer->NewLine();
            }
            writer->NewLine();
            writer->StyleColumnHeader(1, writer->ColCount, writer->Book->Row(), 1);
            // The format string has one letter for each heading, nine of both; a new column needs
            // a letter too.
            writer->WriteRow(1, QStringLiteral("Bizonylat|Régi költség|Új költség|Cikk-kód|Nettó|Vám|Termék|Kontírkód|Mennyiség"),
                             QStringLiteral("cccccccll"));
            writer->NewLine();
        },
        QStringLiteral("15,15,15,15,15,15,15"), paginate);
    writer = &pri;
    pri.NewPage(false);
    const int prices = Sysr().kpartiz;
    const int amounts = Sysr().kpkerekit;
    for (const TItemCostRow& row : run.rows) {
        // The line advances only after a row is written, so skipped rows leave no gaps.
        if (postableOnly && !row.postable)
            continue;
        pri.WriteCell(1, row.voucher, kTfrmKoltsegTextKind);
        pri.WriteFloat(2, prices, row.oldCost, kTfrmKoltsegGroupedKind);
        pri.WriteFloat(3, prices, row.newCost, kTfrmKoltsegGroupedKind);
        pri.WriteCell(4, row.article, kTfrmKoltsegTextKind);
        int col = 5;
        // A part of -1 means there is no value, and its cell stays empty. The column still moves
        // on, so the parts keep their places: net -1, customs 12 and fee 3 leave column 5 empty
        // and put 12 in column 6 and 3 in column 7.
        for (const double part : {row.net, row.customs, row.fee}) {
            if (part != -1)
                pri.WriteFloat(col, amounts, part, kTfrmKoltsegGroupedKind);
            ++col;
        }
        pri.WriteInt(8, row.code, kTfrmKoltsegNumberKind);
        pri.WriteFloat(9, amounts, row.quantity, kTfrmKoltsegGroupedKind);
        pri.NewLine();
    }
}

} // namespace

// Both dates start as today moved into the business year, and the window deletes itself when
// closed.
TfrmKoltseg::TfrmKoltseg(QWidget* owner) : QDialog(owner, Qt::Window)
{
    setObjectName(QStringLiteral("frmKoltseg"));
    setWindowTitle(kTfrmKoltsegTitle);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("&Mozgáskódok:"), this));
    Mozgaskodok = new QTableWidget(this);
    Mozgaskodok->setObjectName(QStringLiteral("Mozgaskodok"));
    Mozgaskodok->setColumnCount(2);
    Mozgaskodok->setHorizontalHeaderLabels({QStringLiteral("Kód"), QStringLiteral("Megnevezés")});
    Mozgaskodok->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Mozgaskodok->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(Mozgaskodok, 1);
    ElabeChk = new QCheckBox(QStringLiteral("Csak elábé számításhoz"), this);
    ElabeChk->setObjectName(QStringLiteral("ElabeChk"));
    layout->addWidget(ElabeChk);
    DatTol = MakeListingField(this, "DatTol", QStringLiteral("Dátum&tól:"), 10, true);
    DatIg = MakeListingField(this, "DatIg", QStringLiteral("Dátum&ig:"), 10, true);
    for (TSuperIO* field : {DatTol, DatIg}) {
        PackedDate today = TPrfStdDates::Today;
        TPrfStdBusinessYear::MoveIntoBusinessYear(today);
        field->SetDate(today);
        // The field is captured by value: the loop variable is gone by the time the handler runs,
        // while the widget lives on as a child of the dialog. An incomplete date is left as typed.
        field->OnExit = [field](TCustomSuperIO*) {
            PackedDate date = field->GetDate();
            if (date.Month != 0 && date.Day != 0) {
                TPrfStdBusinessYear::MoveIntoBusinessYear(date);
                field->SetDate(date);
            }
            return true;
        };
        layout->addWidget(field);
    }
    auto* article = new QHBoxLayout;
    Cikk = MakeListingField(this, "Cikk", QStringLiteral("&Cikk:"), 8, false);
    Cikk->OnExit = [this](TCustomSuperIO*) {
        ShowArticleName();
        return true;
    };
    CikkNev = new QLabel(this);
    CikkNev->setObjectName(QStringLiteral("CikkNev"));
    article->addWidget(Cikk);
    article->addWidget(CikkNev, 1);
    layout->addLayout(article);
    auto* buttons = new QHBoxLayout;
    BtnFeldolg = new TBtnFeldolg(this);
    BtnFeldolg->setObjectName(QStringLiteral("BtnFeldolg"));
    BtnPardon = new TBtnPardon(this);
    BtnPardon->setObjectName(QStringLiteral("BtnPardon"));
    buttons->addWidget(BtnFeldolg);
    buttons->addWidget(BtnPardon);
    layout->addLayout(buttons);
    connect(BtnFeldolg, &QPushButton::clicked, this, [this] { aProcessExecute(); });
    connect(BtnPardon, &QPushButton::clicked, this, &QDialog::close);
    // Needs the table made above, and also sets unknownCode_, which aProcessExecute relies on.
    FillCostCodeGrid();
    resize(460, 420);
}

// Shows each cost movement code with its name. A code without a record gets a placeholder name and
// sets the flag, so that the user is asked before a run.
void TfrmKoltseg::FillCostCodeGrid()
{
    const std::vector<std::uint16_t> codes = CostMovementCodes();
    // The row count comes first, as setItem needs the cell to exist; the table then owns the
    // items.
    Mozgaskodok->setRowCount(int(codes.size()));
    TTopMan man;
    unknownCode_ = false;
    for (int row = 0; row < int(codes.size()); ++row) {
        // A local copy, because its address is passed as the key; the 2 is its size in bytes.
        std::uint16_t code = codes[size_t(row)];
        schema::MOZGAS_Record movement{};
        QString name;
        if (costs::records::ReadEqual(man.Mozgas(), 0, &code, 2, movement)) {
            name = FromCp1250(QByteArrayView(movement.nev, 40)).trimmed();
        } else {
            name = QStringLiteral("(Ismeretlen mozgáskód)");
            unknownCode_ = true;
        }
        auto* codeItem = new QTableWidgetItem(QString::number(code));
        codeItem->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Mozgaskodok->setItem(row, 0, codeItem);
        Mozgaskodok->setItem(row, 1, new QTableWidgetItem(name));
    }
}

// Looks up the name for the code typed. An empty code clears the label without a read, and so does
// a code that is not found.
void TfrmKoltseg::ShowArticleName()
{
    const QString code = Cikk->Text().trimmed();
    schema::CTORZS_Record article{};
    TTopMan man;
    // The key must have exactly the field's 8 bytes: "AB12" gets four spaces, a longer text is
    // cut. The conversion comes first because the width is counted in bytes of the code page, one
    // for each letter.
    const QByteArray key = ToCp1250(code).left(8).leftJustified(8, ' ');
    CikkNev->setText(!code.isEmpty() && costs::records::ReadEqual(man.Ctorzs(), 0, key.constData(), 8, article)
                         ? FromCp1250(QByteArrayView(article.cnev, 40)).trimmed()
                         : QString());
}

// Returns the sheet shown, or null when the parameters are refused, the user declines, or the run
// does not reach its end. The button's handler ignores the result.
TF1Form* TfrmKoltseg::aProcessExecute()
{
    TItemCostParams params;
    params.from = DatTol->GetDate();
    params.to = DatIg->GetDate();
    params.article = Cikk->Text();
    params.codes = CostMovementCodes();
    params.method = Kesz().elabemod;
    // Refused parameters end the matter before the question about unknown codes, so the user is
    // not asked to confirm a run that cannot start.
    if (const QString refusal = ItemCostRefusal(params); !refusal.isEmpty()) {
        PrfStd().Alert(refusal);
        return nullptr;
    }
    if (unknownCode_
        && !PrfStd().ConfirmText(QStringLiteral("A mozgáskódok között található érvénytelen. Kívánja folytatni?")))
        return nullptr;
    TfrmThread progress(this);
    progress.SetTitle(kTfrmKoltsegTitle);
    TItemCostRun run;
    auto* thread = new TKoltsegThread(params);
    // The result is moved out of the thread into a local, which is possible because ExecuteToEnd
    // is called while that local is still alive. The cast holds since this handler is set on this
    // thread class only.
    thread->OnFinish = [&run](TXThread* sender) { run = std::move(static_cast<TKoltsegThread*>(sender)->Run); };
    if (!progress.ExecuteToEnd(thread))
        return nullptr;
    auto* sheet = new TF1Form(this);
    sheet->setObjectName(QStringLiteral("frmKoltsegSheet"));
    sheet->setWindowTitle(kTfrmKoltsegTitle);
    // The check box takes effect only here and is not among the parameters, so ticking it shortens
    // the list but does not change what is recomputed.
    WriteCostSheet(sheet->F1Book(), run, params, ElabeChk->isChecked(), listings::CurrentListingOptions().pageFeed);
    sheet->show();
    return sheet;
}

QWidget* CreateKoltseg(QWidget* owner)
{
    return new TfrmKoltseg(owner ? owner->window() : nullptr);
}

} // namespace costofgoods
