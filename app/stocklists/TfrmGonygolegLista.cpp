/*
 * Lists packaging movements for a date range, with optional article, partner and job number
 * filters and a set of movement kinds. Run gathers the fields into a parameter set, a worker
 * thread collects the rows from a copy of it, and WriteLists turns the same rows into three
 * sheets: issues, receipts and balances. The parameters are used again for the page headings, so
 * these show the filters the rows were collected with. The rows live on Run's stack, and Run
 * therefore waits for the thread before it reads them or returns.
 */
#include "app/stocklists/TfrmGonygolegLista.h"

#include "app/frames/listings/ListingField.h"
#include "app/ledger/ListingFields.h"
#include "base/containers/TfrmThread.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/report/TF1Pri.h"
#include "base/settings/Tert.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MUSZAM.h"
#include "schema/records/UGYFEL.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPointer>
#include <QVBoxLayout>

#include <cstring>
#include <functional>
#include <optional>

namespace stocklists {
namespace {

namespace op = engine::op;

constexpr int kTfrmGonygolegListaTextLeft = 6;
constexpr int kTfrmGonygolegListaNumberGrouped = 12;

// Reads the record of the code (key 0, the code first) quietly.
bool Found(TTopFile& file, const QString& code, int width, void* record)
{
    // The code is padded with spaces or cut to width, so with width 8 "A100" becomes "A100" and
    // four spaces. The width must match the length of the file's key, and record must point to
    // that file's own record type, since it is passed on as a plain pointer.
    uint8_t key[255] = {};
    const QByteArray bytes = TPrfStdFields::ToDbText(code).leftJustified(width, ' ', true);
    std::memcpy(key, bytes.constData(), size_t(width));
    return file.btrv(op::kGetEqual, record, 0, key);
}

QDate TfrmGonygolegListaToQDate(const PackedDate& date)
{
    // Century 20 and year 24 give 2024. A date of all zeros becomes an invalid QDate, because
    // month 0 does not exist.
    return QDate(date.Century * 100 + date.Year, date.Month, date.Day);
}

// The parameter is a reference to an array of exactly 40 chars, so passing a name field of another
// length does not compile.
QString Name(const char (&name)[40])
{
    return TPrfStdFields::FromDbText(QByteArrayView(name, 40)).trimmed();
}

// A code field with its name beside it: leaving it with a code the file
// lacks shows the message and keeps the focus.
void CheckOnExit(TSuperIO* field, QLabel* name, std::function<std::optional<QString>(const QString&)> lookup,
                 const QString& message)
{
    // The handler runs long after this function has returned, so it captures the pointers, the
    // lookup and the message by value. The label is cleared first, so a refused or emptied code
    // leaves no old name behind. The optional keeps a missing record apart from a record whose
    // name is blank.
    field->OnExit = [=](TCustomSuperIO*) {
        name->clear();
        const QString code = field->Text().trimmed();
        if (code.isEmpty())
            return true;
        const std::optional<QString> found = lookup(code);
        if (!found) {
            PrfStd().Alert(Tr(message), code);
            return false;
        }
        name->setText(*found);
        return true;
    };
}

} // namespace

// The parameters are the thread's own copy, but rows refers to the caller's vector, which must
// outlive the thread.
TGongyolegThread::TGongyolegThread(TPackagingParams params, std::vector<TPackagingRow>& rows)
    : params_(std::move(params)), rows_(rows)
{
}

void TGongyolegThread::DoWork()
{
    TTopMan man;  // this thread's own handles
    // The stop test is set in the thread's copy only, so the caller's parameters never hold a
    // callback that refers to this thread.
    params_.Stopped = [this] { return Terminated(); };
    rows_ = CollectPackagingRows(man, params_);
}

TfrmGonygolegLista::TfrmGonygolegLista(QWidget* owner) : QWidget(owner, Qt::Window), man_(new TTopMan(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("frmGonygolegLista"));
    setWindowTitle(QStringLiteral("Gönygölegek lista"));
    auto* layout = new QVBoxLayout(this);
    // Builds a code field with a name label beside it. The label comes back through the reference
    // to a pointer, which sets the form's member, and its object name is derived from the field's:
    // "SuperIO_Item" gives "SuperIO_ItemName".
    const auto codeRow = [&](const char* name, const QString& caption, int width, QLabel*& post) {
        TSuperIO* field = MakeListingField(this, name, caption, width, false);
        post = new QLabel(this);
        post->setObjectName(QLatin1String(name) + QStringLiteral("Name"));
        layout->addWidget(ledger::ListingRow(this, {field, post}));
        return field;
    };
    SuperIO_Item = codeRow("SuperIO_Item", QStringLiteral("Cikk"), 8, ItemName);
    SuperIO_Customer = codeRow("SuperIO_Customer", QStringLiteral("Ügyfél"), 6, CustomerName);
    SuperIO_DateFrom = MakeListingField(this, "SuperIO_DateFrom", QStringLiteral("Dátum"), 10, true);
    SuperIO_DateTo = MakeListingField(this, "SuperIO_DateTo", QString(), 10, true);
    layout->addWidget(ledger::ListingRow(this, {SuperIO_DateFrom, new QLabel(QStringLiteral("-tól"), this),
                                                SuperIO_DateTo, new QLabel(QStringLiteral("ig"), this)}));
    SuperIO_Munkaszam = codeRow("SuperIO_Munkaszam", QStringLiteral("Munkaszám"), 12, MunkaszamName);
    // Each lookup pads to the same width its field was created with: 8 for the article, 6 for the
    // partner and 12 for the job number. Change the two together, or valid codes will not be
    // found.
    CheckOnExit(SuperIO_Item, ItemName, [this](const QString& code) -> std::optional<QString> {
        schema::CTORZS_Record record{};
        return Found(*man_->Ctorzs(), code, 8, &record) ? std::optional(Name(record.cnev)) : std::nullopt;
    }, QStringLiteral("rsNocikk=A cikk hiányzik a törzsből"));
    CheckOnExit(SuperIO_Customer, CustomerName, [this](const QString& code) -> std::optional<QString> {
        schema::UGYFEL_Record record{};
        return Found(*man_->Ugyfel(), code, 6, &record) ? std::optional(Name(record.nev)) : std::nullopt;
    }, QStringLiteral("rsNopartner=A partner hiányzik a törzsből"));
    CheckOnExit(SuperIO_Munkaszam, MunkaszamName, [this](const QString& code) -> std::optional<QString> {
        schema::MUSZAM_Record record{};
        return Found(*man_->Muszam(), code, 12, &record) ? std::optional(Name(record.nev)) : std::nullopt;
    }, QStringLiteral("rsNomunkaszam=A munkaszám hiányzik a törzsből"));
    const int year = PrgIni().Year();
    // The range starts as the whole configured year: 2024 is split into century 20 and year 24,
    // from January 1 to December 31.
    SuperIO_DateFrom->SetDate(PackedDate{uint8_t(year / 100), uint8_t(year % 100), 1, 1});
    SuperIO_DateTo->SetDate(PackedDate{uint8_t(year / 100), uint8_t(year % 100), 12, 31});

    auto* kinds = new QGroupBox(QStringLiteral("Kontírkódok feltételek"), this);
    auto* kindsLayout = new QVBoxLayout(kinds);
    clbGongyoleg = new QListWidget(kinds);
    clbGongyoleg->setObjectName(QStringLiteral("clbGongyoleg"));
    clbGongyoleg->setFlow(QListView::TopToBottom);
    clbGongyoleg->setWrapping(true);
    const Tert& ert = Ert();
    // The order matters: the row of an entry is its bit number in Kinds, so moving or inserting an
    // entry changes the meaning of the mask handed to the collector.
    const std::pair<uint16_t, QString> entries[] = {
        {ert.gongynyit, QStringLiteral("Göngyöleg nyitó")},   {ert.gongyelad, QStringLiteral("Gönygyöleg eladás")},
        {ert.gongyvesz, QStringLiteral("Gönygöleg vétel")},   {ert.gongy12, QStringLiteral("Göngyöleg átadás")},
        {ert.gongy13, QStringLiteral("Göngyöleg visszavét")}};
    for (const auto& [code, caption] : entries) {
        auto* item = new QListWidgetItem(QStringLiteral("(%1) %2").arg(code).arg(caption), clbGongyoleg);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // With all five rows checked at the start, the untouched form gives the mask 31.
        item->setCheckState(Qt::Checked);
    }
    kindsLayout->addWidget(clbGongyoleg);
    layout->addWidget(kinds);

    auto* buttons = new QHBoxLayout;
    BtnRendben = new TBtnRendben(this);
    BtnPardon = new TBtnPardon(this);
    buttons->addWidget(BtnRendben);
    buttons->addWidget(BtnPardon);
    layout->addLayout(buttons);
    connect(BtnRendben, &QPushButton::clicked, this, [this] { Run(); });
    connect(BtnPardon, &QPushButton::clicked, this, &QWidget::close);
    resize(520, 420);
    LoadFormPlacement(this);
    SuperIO_Item->setFocus();
}

TfrmGonygolegLista::~TfrmGonygolegLista()
{
    // The destructor's body runs before QWidget's own destructor, so the window and its child
    // widgets still exist when the placement is saved.
    SaveFormPlacement(this);
}

// Row n sets bit n: with only rows 0 and 2 checked the result is 1 + 4 = 5, and with none checked
// it is 0. The movement codes shown in the captions play no part.
int TfrmGonygolegLista::Kinds() const
{
    int kinds = 0;
    for (int row = 0; row < clbGongyoleg->count(); ++row)
        if (clbGongyoleg->item(row)->checkState() == Qt::Checked)
            kinds |= 1 << row;
    return kinds;
}

// Fields left empty go into the parameters as empty strings. A stopped run gives null, while a
// completed one without rows still opens the viewer with its headings.
TF1Form* TfrmGonygolegLista::Run()
{
    TPackagingParams params;
    params.Article = SuperIO_Item->Text().trimmed();
    params.Partner = SuperIO_Customer->Text().trimmed();
    params.JobNumber = SuperIO_Munkaszam->Text().trimmed();
    params.From = TfrmGonygolegListaToQDate(SuperIO_DateFrom->GetDate());
    params.To = TfrmGonygolegListaToQDate(SuperIO_DateTo->GetDate());
    params.Kinds = Kinds();
    std::vector<TPackagingRow> rows;
    auto progress = std::make_unique<TfrmThread>(this);
    progress->SetStepping(true);
    // The thread frees itself at its end; a form closed early is waited for
    // with the events going on.
    QPointer<TGongyolegThread> thread = new TGongyolegThread(params, rows);
    const bool completed = progress->Execute(thread);
    // A non-null pointer means that the thread object still exists and may be writing to rows.
    // Connecting before the isFinished test keeps an end in between from being missed, which would
    // leave the loop waiting forever.
    if (thread) {
        QEventLoop ended;
        connect(thread, &QThread::finished, &ended, &QEventLoop::quit);
        if (!thread->isFinished())
            ended.exec();
    }
    progress.reset();
    return completed ? WriteLists(rows, params) : nullptr;
}

// Writes the three lists with one writer. The page handler reads title and balances by reference,
// so both must be set for a list before its page is started.
TF1Form* TfrmGonygolegLista::WriteLists(const std::vector<TPackagingRow>& rows, const TPackagingParams& params)
{
    auto* viewer = new TF1Form(this);
    viewer->setWindowTitle(windowTitle());
    const int quantityDecimals = Sysr().kpmenytiz;
    const int valueDecimals = Sysr().kpartiz;
    const QLocale locale;
    // These nine widths serve the nine columns of the first list; the later lists bring their own
    // through startList.
    TF1Pri pri(viewer->F1Book(), {}, Tr(QStringLiteral("rsGongyolegList1Width=10,10,10,10,20,10,20,10,10")), false);
    pri.SheetName = QStringLiteral("NOT");  // each sheet is named by its list
    QString title;
    bool balances = false;
    pri.OnNewPage = [&] {
        pri.WritePageHeader(title, QString());
        // The date line is always there, and a line is added for each filter in use: partner and
        // article set, without a job number, make three lines.
        QStringList info{Tr(QStringLiteral("rsDatum=Dátum")) + QStringLiteral(": ")
                         + locale.toString(params.From, QLocale::ShortFormat) + QStringLiteral(" - ")
                         + locale.toString(params.To, QLocale::ShortFormat)};
        if (!params.Partner.isEmpty())
            info << Tr(QStringLiteral("rsUgyfel=Ügyfél")) + QStringLiteral(": ") + params.Partner;
        if (!params.Article.isEmpty())
            info << Tr(QStringLiteral("rsCikk=Cikk")) + QStringLiteral(": ") + params.Article;
        if (!params.JobNumber.isEmpty())
            info << Tr(QStringLiteral("rsMunkaszam=Munkaszám")) + QStringLiteral(": ") + params.JobNumber;
        // The style covers as many rows as there are lines and starts at the current row, so it
        // has to come before the loop that moves the row on.
        pri.StyleInfoRows(1, pri.ColCount, pri.Book->Row(), int(info.size()));
        for (const QString& line : info) {
            pri.WriteCell(1, line, kTfrmGonygolegListaTextLeft);
            pri.NewLine();
        }
        pri.NewLine();
        pri.StyleColumnHeader(1, pri.ColCount, pri.Book->Row(), 1);
        // The balance list has six columns and the movement lists nine. The headings must agree
        // with the column numbers used in the loops that write the rows.
        if (balances)
            pri.WriteRow(1, QStringLiteral("Cikkkód|Cikk név|Ügyfélkód|Ügyfél név|Mennyiség|Érték"),
                         QStringLiteral("cccccc"));
        else
            pri.WriteRow(1,
                         QStringLiteral("Biz. tipus|Biz. szám|Biz. dátum|Ügyfélkód|Ügyfél név|Cikkkód|Cikk név|"
                                        "Mennyiség|Érték"),
                         QStringLiteral("ccccccccc"));
        pri.NewLine();
    };
    // Writes one movement list, issues or receipts, from the shared rows. Details and totals
    // differ in columns 1 to 3 and share columns 4 to 9.
    const auto writeMovements = [&](bool issues) {
        for (const TPackagingLine& line : PackagingMovementLines(rows, issues)) {
            const TPackagingRow& row = line.Row;
            if (line.Kind == TPackagingLineKind::Detail) {
                pri.WriteInt(1, row.Type, kTfrmGonygolegListaTextLeft);
                pri.WriteCell(2, row.Number, kTfrmGonygolegListaTextLeft);
                pri.WriteShortDate(3, row.Date.Year, row.Date.Month, row.Date.Day, kTfrmGonygolegListaTextLeft);
            } else {
                // A total row has its label in column 1 and leaves columns 2 and 3 empty, having
                // no voucher number or date of its own.
                pri.WriteCell(1, Tr(QStringLiteral("rsOsszesitve=Összesítve")), kTfrmGonygolegListaTextLeft);
                // A partner total gets the stronger style and, after its row, an empty line that
                // separates it from the next partner. Other totals get the plain total style.
                if (line.Kind == TPackagingLineKind::PartnerTotal)
                    pri.StyleGrandTotalRow(1, pri.ColCount, pri.Book->Row(), 1);
                else
                    pri.StyleTotalRow(1, pri.ColCount, pri.Book->Row(), 1);
            }
            pri.WriteCell(4, row.Partner, kTfrmGonygolegListaTextLeft);
            pri.WriteCell(5, row.PartnerName, kTfrmGonygolegListaTextLeft);
            pri.WriteCell(6, row.Article, kTfrmGonygolegListaTextLeft);
            pri.WriteCell(7, row.ArticleName, kTfrmGonygolegListaTextLeft);
            pri.WriteFloat(8, quantityDecimals, row.Quantity, kTfrmGonygolegListaNumberGrouped);
            pri.WriteFloat(9, valueDecimals, row.Value, kTfrmGonygolegListaNumberGrouped);
            pri.NewLine();
            if (line.Kind == TPackagingLineKind::PartnerTotal)
                pri.NewLine();
        }
    };
    // The order counts: the title is set before NewPage because the heading uses it, the widths
    // are changed before the new sheet begins, and the name is given last, when Book->Sheet() is
    // the sheet just started.
    const auto startList = [&](const QString& name, const QString& widths, bool newSheet) {
        title = name;
        if (newSheet)
            pri.SetColumnWidths(widths);
        pri.NewPage(newSheet);
        pri.SetSheetName(pri.Book->Sheet(), name);
    };
    // The first list uses the sheet already there and the widths given to the writer, so the empty
    // widths argument is never applied.
    startList(Tr(QStringLiteral("rsGongyolegList1Name=Göngyöleg kiadások")), QString(), false);
    writeMovements(true);
    startList(Tr(QStringLiteral("rsGongyolegList2Name=Göngyöleg bevételek")),
              Tr(QStringLiteral("rsGongyolegList2Width=10,10,10,10,20,10,20,10,10")), true);
    writeMovements(false);
    // Must be switched before startList, or the third sheet would begin with the nine movement
    // headings above six columns of data.
    balances = true;
    startList(Tr(QStringLiteral("rsGongyolegList3Name=Göngyöleg")),
              Tr(QStringLiteral("rsGongyolegList3Width=10,20,10,20,10,10")), true);
    // The balances are worked out from the same collected rows, so the files are not read again
    // for this sheet.
    for (const TPackagingLine& line : PackagingBalanceLines(rows)) {
        const TPackagingRow& row = line.Row;
        // Only the style sets an article total apart here; its cells are written by the same lines
        // as the other rows.
        if (line.Kind == TPackagingLineKind::ArticleTotal)
            pri.StyleTotalRow(1, pri.ColCount, pri.Book->Row(), 1);
        pri.WriteCell(1, row.Article, kTfrmGonygolegListaTextLeft);
        pri.WriteCell(2, row.ArticleName, kTfrmGonygolegListaTextLeft);
        pri.WriteCell(3, row.Partner, kTfrmGonygolegListaTextLeft);
        pri.WriteCell(4, row.PartnerName, kTfrmGonygolegListaTextLeft);
        pri.WriteFloat(5, quantityDecimals, row.Quantity, kTfrmGonygolegListaNumberGrouped);
        pri.WriteFloat(6, valueDecimals, row.Value, kTfrmGonygolegListaNumberGrouped);
        pri.NewLine();
    }
    viewer->show();
    return viewer;
}

QWidget* CreateFrmGonygolegLista(QWidget* owner)
{
    // The window is attached to the owner's top-level window, or has no parent when the owner is
    // null.
    return new TfrmGonygolegLista(owner ? owner->window() : nullptr);
}

} // namespace stocklists
