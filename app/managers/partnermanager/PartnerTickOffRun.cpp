/*
 * Ticks off one partner's invoices on a worker thread and shows the finished sheets in a viewer.
 * TPM::mKipontozasClick settles the period and account, prepares texts, engine and writer, and
 * runs TKipontozThread through ExecuteToEnd. DoWork then goes year by year: bind the files, tick
 * off, write rows and total, and step back while WriteRows finds an invoice carried over. The
 * engine belongs to the window and outlives the run, while the table manager lives only as long as
 * DoWork. Within the run the writer is touched through Synchronize alone.
 */
#include "app/managers/partnermanager/PartnerTickOffRun.h"

#include "app/frames/managerwindow/TManagerForm.h"
#include "app/managers/partnermanager/TPM.h"
#include "app/managers/tickoff/TfrmKipont.h"
#include "app/vouchers/VoucherImage.h"
#include "app/vouchers/tickoff/TickOffSheet.h"
#include "app/vouchers/tickoff/TickOffWalk.h"
#include "base/containers/TfrmThread.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdBasics.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/helpers/DateHelpers.h"
#include "base/helpers/VoucherTexts.h"
#include "base/report/TF1Pri.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "base/tables/BusinessYear.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"

#include <QApplication>
#include <QFile>

#include <cstring>

namespace {

using namespace vouchers::tickoff;
namespace op = engine::op;

constexpr int kAmountKind = 5;
constexpr int kTextKind = 6;
constexpr float kTolerance = 0.01f;
// Lines of the listing texts.
constexpr int kColumnsLine = 5;
// This and kColumnsLine index kipontozTexts_ from 0, while kTotalText goes to the engine's Text,
// which counts the same lines from 1.
constexpr int kWidthsLine = 6;
// The engine's text of the year's total (line 9 counted from 0).
constexpr int kTotalText = 10;

QString YearText(int year) { return QString::number(year); }

// The run's table manager and the engine's hold on its files end with the
// run on the worker, however the run ends.
class TRunFiles {
public:
    TRunFiles(TKipontozStd& engine, std::unique_ptr<TTopMan>& man) : engine_(engine), man_(man) {}
    ~TRunFiles()
    {
        // The engine outlives the run, so its file pointers are cleared before the table manager
        // behind them is destroyed; otherwise they would dangle until the next BindFiles.
        engine_.Headers = engine_.SecondHeaders = engine_.Items = nullptr;
        engine_.ProcessHeaders = engine_.ProcessItems = nullptr;
        man_.reset();
    }
    TRunFiles(const TRunFiles&) = delete;
    TRunFiles& operator=(const TRunFiles&) = delete;

private:
    TKipontozStd& engine_;
    // A reference to the thread's own man_, so that reset() empties the member itself.
    std::unique_ptr<TTopMan>& man_;
};

} // namespace

TKipontozThread::TKipontozThread(TKipontozStd& engine, TF1Pri& writer, const schema::UGYFEL_Record& partner,
                                 const QString& folder, const PackedDate& from, const PackedDate& to)
    : engine_(engine), writer_(writer), partner_(partner), folder_(folder), from_(from), to_(to)
{
}

TKipontozThread::~TKipontozThread() = default;

void TKipontozThread::YearPeriod(int year, PackedDate& from, PackedDate& to)
{
    BusinessYear().YearStartDatumOf(from, year);
    BusinessYear().YearEndDatumOf(to, year);
}

void TKipontozThread::SwitchYear(int year)
{
    // The table manager takes the year in two digits (2024 goes in as 24), and it must be set
    // before BindFiles, which takes the files from it.
    man_->Year = year % 100;
    engine_.BindFiles(*man_);
}

bool TKipontozThread::IsCarriedOver(const TTickOffRow& row, schema::BIZFEJ_Record& header)
{
    // bdatum is year, month, day without a century, so elements 1 and 2 equal to 1 mean 1 January.
    // This cheap test spares a header read for the other rows.
    if (row.btip != kCustomerInvoice || row.bdatum[1] != 1 || row.bdatum[2] != 1 || row.htip != kCustomerInvoice)
        return false;
    uint8_t key[255] = {};
    // The key is copied in one piece starting at btip, so the row's fields from there on must stay
    // laid out like key 0 of BIZFEJ.
    std::memcpy(key, &row.btip, vouchers::kVoucherKeyLength);
    if (!ReadOrEnd(*man_->Bizfej(), op::kGetEqual, &header, sizeof header, 0, key))
        return false;
    // bdatum has a two-digit year and needs its century worked out, while hdatum starts with a
    // century byte. A header dated in year 24 with century 20 gives 2024; a reference of 20, 23
    // gives 2023 + 1, so the two match.
    const int year = TPrfStdDates::CenturyOf(header.bdatum[0]) * 100 + header.bdatum[0];
    return year == header.hdatum[0] * 100 + header.hdatum[1] + 1;
}

bool TKipontozThread::ReadOriginal(const schema::BIZFEJ_Record& header, schema::BIZFEJ_Record& original)
{
    // Key 0 is built from the reference fields: type, number, then three date bytes. hdatum + 1
    // leaves out the century byte, which the key does not hold.
    uint8_t key[255] = {header.htip};
    std::memcpy(key + 1, header.hszam, sizeof header.hszam);
    std::memcpy(key + 1 + sizeof header.hszam, header.hdatum + 1, 3);
    return ReadOrEnd(*man_->Bizfej(), op::kGetEqual, &original, sizeof original, 0, key);
}

void TKipontozThread::TickOff(const char (&partner)[6])
{
    // from_ and to_ must be set before this call: they are the dialog's period in the first year
    // and the whole year, from YearPeriod, in the earlier ones.
    engine_.Reset();
    engine_.TickOffType(kCustomerInvoice, kCustomerInvoice, partner, from_, to_, kTolerance);
}

bool TKipontozThread::WriteRows(schema::BIZFEJ_Record& carried)
{
    bool found = false;
    // Only the first carried-over invoice is looked for, but the later rows are still written.
    // IsCarriedOver may fill carried even for a row it rejects, so its content counts only when
    // the result is true.
    for (const TTickOffRow& row : engine_.Rows) {
        if (Terminated())
            break;
        // The lambda holds the row by reference, which relies on Synchronize returning only after
        // the lambda has run.
        Synchronize([this, &row] { WriteRow(row); });
        if (!found)
            found = IsCarriedOver(row, carried);
    }
    return found;
}

void TKipontozThread::DoWork()
{
    SetActionText(QStringLiteral("Adatok előkészítése..."));
    man_ = std::make_unique<TTopMan>();
    const TRunFiles files(engine_, man_);
    man_->DefaultFolder = folder_;
    man_->ResetRequest();
    const int earliest = man_->EarliestYear();
    year_ = PrgIni().Year();
    SwitchYear(year_);
    TickOff(partner_.kod);
    for (;;) {
        schema::BIZFEJ_Record carried{};
        const bool found = WriteRows(carried);
        Synchronize([this] { WriteTotal(); });
        if (!found || Terminated())
            break;
        SetActionText(Tr(QStringLiteral("rsFeldolgozas=Feldolgozás...")) + QStringLiteral(": ") + YearText(year_));
        // With 2020 as the earliest year, a run standing in 2020 stops here, as 2019 < 2020, and
        // the note goes under the total of the 2020 sheet.
        if (year_ - 1 < earliest) {
            const QString text = QStringLiteral("A(z) %1 nyitó számla előzménye nem követhető: a cégnek nincs %2. évi "
                                                "adatállománya")
                                     .arg(BizIdText(&carried, u'b'), YearText(year_ - 1));
            Synchronize([this, &text] { WriteNote(text); });
            break;
        }
        --year_;
        // The year is switched before ReadOriginal, which looks in whatever files are bound;
        // looking earlier would search the opening invoice's own year.
        SwitchYear(year_);
        YearPeriod(year_, from_, to_);
        schema::BIZFEJ_Record original{};
        if (!ReadOriginal(carried, original)) {
            const QString text = QStringLiteral("A(z) %1 nyitó számla által hivatkozott %2 számla nem található a(z) "
                                                "%3. évben")
                                     .arg(BizIdText(&carried, u'b'), BizIdText(&carried, u'h'), YearText(year_));
            Synchronize([this, &text] { WriteNote(text); });
            break;
        }
        TickOff(original.ugyf);
        // The new sheet is added only after the original was found, so the "not found" note above
        // still lands on the sheet holding the opening invoice. year_ is already the earlier year
        // and gives the sheet its name.
        Synchronize([this] { NextYearSheet(); });
    }
}

void TKipontozThread::WriteRow(const TTickOffRow& row)
{
    WriteTickOffRow(writer_, row, Tr(QStringLiteral("rsBizonylatEgyenleg=Bizonylat egyenleg")));
}

void TKipontozThread::WriteTotal()
{
    TF1Pri& pri = writer_;
    // The style goes on the current row, so it must come before the NewLine calls. The second
    // NewLine leaves an empty row between the total and a possible note.
    pri.StyleGrandTotalRow(1, pri.ColCount, pri.Book->Row(), 1);
    pri.WriteCell(1, engine_.Text(kTotalText), kTextKind);
    pri.WriteFloat(5, 2, engine_.InvoiceTotal(), kAmountKind);
    pri.WriteFloat(6, 2, engine_.SettlementTotal(), kAmountKind);
    // The difference is what remains unsettled: 1000 invoiced and 800 settled shows 200.
    pri.WriteFloat(7, 2, engine_.InvoiceTotal() - engine_.SettlementTotal(), kAmountKind);
    pri.NewLine();
    pri.NewLine();
}

void TKipontozThread::WriteNote(const QString& text)
{
    writer_.WriteCell(1, text, kTextKind);
    writer_.NewLine();
}

void TKipontozThread::NextYearSheet()
{
    writer_.AddSheet(YearText(year_));
    writer_.NewPage(false);
}

// The window's side of the run.

void TPM::LoadKipontozTexts()
{
    const QString path = FindFileNoCase(PrgIni().ProgramDir, QStringLiteral("FKV72.") + Sysr().nyelv.trimmed());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EBorvikaException(QStringLiteral("Nem található a(z) \"%1\" állomány!").arg(path));
    QStringList lines;
    while (!file.atEnd()) {
        // readLine keeps the line end, so both CR and LF are cut off; a CR left behind would stick
        // to the last column header or width.
        QByteArray line = file.readLine();
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        lines << FromCp1250(line);
    }
    // One check for every line the run reads, before anything is made.
    if (lines.size() < KipontozTextLines)
        throw EBorvikaException(
            Tr(QStringLiteral("rsKevesSor=A(z) %s állomány nem tartalmazza a szükséges információkat"))
                .replace(QStringLiteral("%s"), path));
    // Stored only once the check has passed, so after a failure the member stays empty and the
    // next click tries to load again.
    kipontozTexts_ = lines;
}

void TPM::CreateKipontozEngine()
{
    kipontozEngine_ = std::make_unique<TKipontozStd>(kipontozTexts_);
    kipontozEngine_->Customer = true;
    kipontozEngine_->Supplier = false;
}

void TPM::KipontozPageHead(TF1Pri& pri)
{
    pri.WritePageHeader(windowTitle(), objectName());
    // The 4 is the number of entries in rows below and has to change with them.
    pri.StyleInfoRows(1, pri.ColCount, pri.Book->Row(), 4);
    const auto field = [](const char* text, int length) {
        return TPrfStd::FromDbText(QByteArrayView(text, length)).trimmed();
    };
    const std::pair<QString, QString> rows[] = {
        {Tr(QStringLiteral("rsPartnerID=Ügyfélkód")), field(shown_.kod, sizeof shown_.kod)},
        {Tr(QStringLiteral("rsPartnerName=Partner név")), field(shown_.nev, sizeof shown_.nev)},
        {QStringLiteral("Időszak"), kipontozPeriod_},
        {Tr(QStringLiteral("rsFkv=Főkönyvi szám")), kipontozAccount_},
    };
    for (const auto& [label, value] : rows) {
        pri.WriteCell(1, label + u':', kTextKind);
        pri.WriteCell(2, value, kTextKind);
        pri.NewLine();
    }
    pri.NewLine();
    // Each piece between the bars becomes one column, the piece at index 0 going to column 1.
    const QStringList columns = kipontozTexts_.value(kColumnsLine).split(u'|');
    pri.StyleColumnHeader(1, pri.ColCount, pri.Book->Row(), 1);
    for (int col = 0; col < columns.size(); ++col)
        pri.WriteCell(col + 1, columns[col], kTextKind);
    pri.NewLine();
}

void TPM::mKipontozasClick()
{
    TDateTime from = 0;
    TDateTime to = 0;
    try {
        // The first run offers the business year's start up to today; later ones start from the
        // period chosen last.
        if (kipontozPeriod_.isEmpty()) {
            from = BusinessYear().YearStartDate();
            to = TPrfStdDates::DatumToDate(TPrfStdDates::Today);
        } else {
            ParseDateRange(kipontozPeriod_, from, to);
        }
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message());
        return;
    }
    PackedDate fromDate;
    PackedDate toDate;
    TPrfStdDates::DateToDatum(fromDate, from);
    TPrfStdDates::DateToDatum(toDate, to);
    // The dialog works on a copy, so cancelling it leaves the remembered account as it was.
    QString account = kipontozAccount_;
    if (!managers::ShowKipontDialog(toDate, account, fromDate, *topMan_, this))
        return;

    // Declared before the writer, so on every early return the writer is destroyed first, while
    // the book it writes into still exists.
    std::unique_ptr<TF1Form> viewer;
    std::unique_ptr<TF1Pri> writer;
    try {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Bound to the try block: the wait cursor is gone before an error message appears and
        // before the run starts.
        struct TRestoreCursor {
            ~TRestoreCursor() { QApplication::restoreOverrideCursor(); }
        } restore;
        if (kipontozTexts_.isEmpty())
            LoadKipontozTexts();
        kipontozPeriod_ = DateRangeToText(from, TPrfStdDates::DatumToDate(toDate));
        kipontozAccount_ = account;
        if (!kipontozEngine_)
            CreateKipontozEngine();
        kipontozEngine_->Reset();
        // The account is made exactly 8 bytes long: "311" gets five trailing spaces, and a longer
        // text is cut.
        kipontozEngine_->Account = TPrfStdFields::ToDbText(account).leftJustified(8, ' ', true);
        if (!kipontozProgress_) {
            kipontozProgress_ = new TfrmThread(this);
            kipontozProgress_->SetStepping(true);
        }
        viewer = std::make_unique<TF1Form>(this);
        viewer->setWindowTitle(windowTitle() + QStringLiteral(" lista"));
        const TManagerForm* manager = ManagerForm();
        // The callback captures the local pointer by reference because the writer does not exist
        // yet at this point. It must therefore not be called after this function returns, and the
        // period and account it prints are set above, before NewPage.
        writer = std::make_unique<TF1Pri>(viewer->F1Book(), [this, &writer] { KipontozPageHead(*writer); },
                                          kipontozTexts_.value(kWidthsLine), manager && manager->PageFeed());
        writer->SheetName = QStringLiteral("NOT");
        writer->NewPage(false);
        viewer->F1Book().SetSheetName(1, YearText(PrgIni().Year()));
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message());
        return;
    }
    // The partner and folder are copied into the thread, but the engine and writer are held by
    // reference and have to live until ExecuteToEnd returns.
    auto* thread = new TKipontozThread(*kipontozEngine_, *writer, shown_, topMan_->DefaultFolder, fromDate, toDate);
    const bool completed = kipontozProgress_->ExecuteToEnd(thread);
    writer.reset();
    // A run that did not complete shows nothing; the viewer is deleted with its unique_ptr.
    if (!completed)
        return;
    // Earlier years may have added sheets, so the viewer is set back to the first one, the
    // business year.
    viewer->F1Book().SetSheet(1);
    viewer.release()->show();
}
