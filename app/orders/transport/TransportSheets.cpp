/*
 * Builds two reports on one freight summary, each in two stages. First a worker thread collects
 * the rows through the caller's table manager into a local of the Run function, which waits for it
 * under the progress form; if the run did not complete, those rows are dropped and nullptr is
 * returned. Then the calling thread reads the heading data and writes the sheets through a TF1Pri
 * into a new viewer. The page headings come from its OnNewPage callback, so that must be set
 * before the first NewPage.
 */
#include "app/orders/transport/TransportSheets.h"

#include "app/collectors/summaries/rules/FreightSummary.h"
#include "app/frames/listings/TListingForm.h"
#include "app/orders/transport/rules/TransportReports.h"
#include "base/containers/TXThread.h"
#include "base/containers/TfrmThread.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/helpers/VoucherTexts.h"
#include "base/report/TF1Pri.h"
#include "base/settings/Tert.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "base/tables/TTopMan.h"
#include "schema/records/BIZGYU.h"
#include "schema/records/CTORZS.h"
#include "schema/records/UGYFEL.h"

#include <QApplication>

#include <memory>

namespace transport {

namespace {

constexpr int kTextLeft = 6;
constexpr int kTextRight = 7;
constexpr int kNumber = 12;

// The record fields are fixed-width CP1250 bytes, so the width passed must not exceed the field's
// own.
QString TransportSheetsTrimmed(const char* field, int width) { return FromCp1250(QByteArrayView(field, width)).trimmed(); }

// Runs the thread under a progress form; true when it ended normally.
bool RunUnderProgress(QWidget* owner, const QString& title, TXThread* thread)
{
    // Blocks until the thread is done, which is why the thread may write through references to the
    // caller's locals.
    auto progress = std::make_unique<TfrmThread>(owner);
    progress->SetTitle(title);
    progress->SetStepping(true);
    // The thread frees itself at its end.
    return progress->ExecuteToEnd(thread);
}

// What the headings show of the summary.
struct TSummaryHead {
    int32_t Number = 0;
    QString Date, Name, Driver, Plate;
};

// Read once and reused for all pages. A blank driver code skips the partner lookup and leaves the
// name empty; the date goes from the record's three parts to packed form and then to text.
TSummaryHead HeadOf(TTopMan& man, int32_t summary)
{
    schema::BIZGYU_Record record{};
    man.FindBizgyu(summary, &record);
    const Date3 date{record.datum[0], record.datum[1], record.datum[2]};
    const QString driver = TransportSheetsTrimmed(record.ugyf, 6);
    return {record.kod, TPrfStdDates::DatumToStr(TPrfStdDates::ToPacked(date)), TransportSheetsTrimmed(record.nev, 40),
            driver.isEmpty() ? QString() : man.UgyfelName(driver), FromCp1250(QByteArrayView(record.rendszam, 30))};
}

void WriteHeading(TF1Pri& pri, const QString& title, const TSummaryHead& head, const QStringList& columns)
{
    pri.WritePageHeader(title, QStringLiteral("frmFuvar"));
    // The start row is kept because NewLine moves on while the five label and value lines are
    // written; the styling afterwards covers exactly those, so its count of 5 must follow the size
    // of info.
    const int infoRow = pri.Book->Row();
    const std::pair<const char*, QString> info[] = {{"rsFuvarkod=Fuvarkód", QString::number(head.Number)},
                                                    {"rsDatum=Dátum", head.Date},
                                                    {"rsMegnevezes=Megnevezés", head.Name},
                                                    {"rsVezeto=Vezető", head.Driver},
                                                    {"rsRendszam=Rendszám", head.Plate}};
    for (const auto& [label, value] : info) {
        pri.WriteCell(1, Tr(QString::fromUtf8(label)), kTextLeft);
        pri.WriteCell(2, value, kTextLeft);
        pri.NewLine();
    }
    pri.StyleInfoRows(1, pri.ColCount, infoRow, 5);
    pri.NewLine();
    pri.StyleColumnHeader(1, pri.ColCount, pri.Book->Row(), 1);
    QStringList translated;
    for (const QString& column : columns)
        translated << Tr(column);
    // WriteRow takes one text with the cells split by bars and one format letter per cell: three
    // columns give "A|B|C" and "ccc". A caption must therefore hold no bar.
    pri.WriteRow(1, translated.join(u'|'), QString(translated.size(), u'c'));
    pri.NewLine();
}

// The count must match the columns written: Widths(3) gives "15,15,15".
QString Widths(int count) { return QStringList(count, QStringLiteral("15")).join(u','); }

TF1Form* NewViewer(QWidget* owner, const QString& title)
{
    auto* viewer = new TF1Form(owner);
    // The viewer deletes itself when closed, so a caller must not delete it or rely on the
    // returned pointer after that.
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    viewer->setWindowTitle(title);
    return viewer;
}

} // namespace

// The reports' workers: the summary's notes read through the window's table
// manager while the window waits; an error stops the run with its text.
class TCustomFuvarThread : public TXThread {
public:
    TCustomFuvarThread(TTopMan& man, int32_t summary) : man_(man), summary_(summary) {}

protected:
    TStopped Stopped()
    {
        // The collection polls this between notes. It captures this, so it must not outlive the
        // thread object.
        return [this] { return Terminated(); };
    }
    TTopMan& man_;
    const int32_t summary_;
};

// One resolved row of the transport list.
struct TListLine {
    QString Partner, Name, Address, Delivery, Article, ArticleName, Unit;
    double Quantity = 0;
};

class TFuvarListThread : public TCustomFuvarThread {
public:
    TFuvarListThread(TTopMan& man, int32_t summary, std::vector<TListLine>& lines)
        : TCustomFuvarThread(man, summary), lines_(lines)
    {
    }

protected:
    // A partner or article missing from the master stops the list.
    void DoWork() override
    {
        // The rows are complete and summed before the first master lookup, so partner and article
        // are looked up once per summed row, not per note line. The codes are trimmed for the
        // lookups but go to the list as stored.
        for (const TTransportListRow& row : CollectTransportList(man_, summary_, Stopped())) {
            schema::UGYFEL_Record partner{};
            man_.FindUgyfel(row.Partner.trimmed(), &partner);
            schema::CTORZS_Record article{};
            man_.FindCtorzs(row.Article.trimmed(), &article);
            lines_.push_back({row.Partner, TransportSheetsTrimmed(partner.nev, 40), AddressText(&partner),
                              collectors::DeliveryAddressText(man_, row.Site, partner), row.Article,
                              TransportSheetsTrimmed(article.cnev, 40), row.Unit, row.Quantity});
        }
    }

private:
    std::vector<TListLine>& lines_;
};

class TADRThread : public TCustomFuvarThread {
public:
    TADRThread(TTopMan& man, int32_t summary, const TUnFields& fields, TAdrSummary& result)
        : TCustomFuvarThread(man, summary), fields_(fields), result_(result)
    {
    }

protected:
    // Zero weights do not stop the run: they are told when it ends.
    void DoWork() override
    {
        SetActionText(QStringLiteral("UN mennyiségi határok beolvasása..."));
        const TUnLimits limits = LoadUnLimits(UnLimitsFileName());
        // The limits are read before the notes because the collection needs them to set OverLimit
        // on the finished sums.
        result_ = CollectAdrSummary(man_, summary_, fields_, limits, Stopped());
        for (const QString& message : result_.Messages)
            AddMessage(message);
    }

private:
    // Kept by value, while result_ refers to RunAdrSummary's local, which lives until the run has
    // ended.
    const TUnFields fields_;
    TAdrSummary& result_;
};

TF1Form* RunTransportList(QWidget* owner, TTopMan& man, int32_t summary)
{
    const QString title = Tr(QStringLiteral("rsFuvarOsszesito=Fuvarösszesítő"));
    std::vector<TListLine> lines;
    const bool completed = RunUnderProgress(owner, title, new TFuvarListThread(man, summary, lines));
    if (!completed)
        return nullptr;
    const TSummaryHead head = HeadOf(man, summary);
    TF1Form* viewer = NewViewer(owner, title);
    {
        // The callback refers to locals and to pri itself, so pri is confined to this block and is
        // gone before the viewer is shown.
        TF1Pri pri(viewer->F1Book(), {}, Widths(8), listings::CurrentListingOptions().pageFeed);
        pri.OnNewPage = [&] {
            WriteHeading(pri, title, head,
                         {QStringLiteral("rsPartnerKod=PartnerKód"), QStringLiteral("rsNev=Név"),
                          QStringLiteral("rsCim=Cím"), QStringLiteral("rsSzallitasiCim=Szállítási cím"),
                          QStringLiteral("rsCikkKod=Cikk-kód"), QStringLiteral("rsCikknev=Cikk neve"),
                          QStringLiteral("rsMennyiseg=Mennyiség"), QStringLiteral("rsMennyisegiEgyseg=Menny.egység")});
        };
        // This brings the heading even when the summary has no lines, so an empty list still shows
        // its title and columns.
        pri.NewPage(false);
        for (const TListLine& line : lines) {
            pri.WriteCell(1, line.Partner, kTextLeft);
            pri.WriteCell(2, line.Name, kTextLeft);
            pri.WriteCell(3, line.Address, kTextLeft);
            pri.WriteCell(4, line.Delivery, kTextLeft);
            pri.WriteCell(5, line.Article, kTextLeft);
            pri.WriteCell(6, line.ArticleName, kTextLeft);
            pri.WriteFloat(7, Sysr().kpmenytiz, line.Quantity, kNumber);
            pri.WriteCell(8, line.Unit, kTextRight);
            pri.NewLine();
        }
    }
    viewer->show();
    return viewer;
}

TF1Form* RunAdrSummary(QWidget* owner, TTopMan& man, int32_t summary)
{
    const TUnFields fields{Ert().unazonosit, Ert().unszazon, Ert().unpg};
    // Without this field name no article can be given its UN number, so the check comes before the
    // thread and the viewer are made.
    if (fields.UnNumber.trimmed().isEmpty()) {
        PrfStd().Alert(ExpectedUnIdText());
        return nullptr;
    }
    TAdrSummary adr;
    const bool completed = RunUnderProgress(
        owner, Tr(QStringLiteral("rsADRDokumentumByUN=ADR dokumentum összesítő UN szám szerint")),
        new TADRThread(man, summary, fields, adr));
    if (!completed)
        return nullptr;  // a cancelled run shows nothing
    const TSummaryHead head = HeadOf(man, summary);
    const QString byUn = Tr(QStringLiteral("rsADRDokumentumByUN=ADR dokumentum összesítő UN szám szerint"));
    const QString byArticle = Tr(QStringLiteral("rsADRDokumentumByCikk=ADR dokumentum összesítő cikkek szerint"));
    TF1Form* viewer = NewViewer(owner, byUn);
    const int decimals = Sysr().kpmenytiz;
    {
        TF1Pri pri(viewer->F1Book(), {}, Widths(6), listings::CurrentListingOptions().pageFeed);
        // Captured by reference: the callback chooses title and columns by its value at the moment
        // a page starts, so page breaks within either part repeat the right heading.
        bool articles = false;
        pri.OnNewPage = [&] {
            if (!articles)
                WriteHeading(pri, byUn, head,
                             {QStringLiteral("rsUNAzonosito=UN azonosító"),
                              QStringLiteral("rsSzallitasiMegnevezes=Szállítási megnevezés"), QStringLiteral("rsPG=PG"),
                              QStringLiteral("rsNettoMennyiseg=Nettó mennyiség"),
                              QStringLiteral("rsBruttoMennyiseg=Bruttó mennyiség"),
                              QStringLiteral("rsMennyisegiEgyseg=Menny.egység")});
            else
                WriteHeading(pri, byArticle, head,
                             {QStringLiteral("rsCikkKod=Cikk-kód"), QStringLiteral("rsCikknev=Cikk neve"),
                              QStringLiteral("rsNettoMennyiseg=Nettó mennyiség"),
                              QStringLiteral("rsBruttoMennyiseg=Bruttó mennyiség"),
                              QStringLiteral("rsMennyisegiEgyseg=Menny.egység"),
                              QStringLiteral("rsUNAzonosito=UN azonosító")});
        };
        // The UN part gets its heading even when no rows follow because no group is above its
        // limit.
        pri.NewPage(false);
        // The UN rows only when some group is above its limit.
        if (adr.OverLimit)
            for (const TUnRow& row : adr.UnRows) {
                // The collection cut the number to six characters and it is padded to six here, so
                // 1203 becomes "UN1203" and two spaces; a group without a number shows just "UN"
                // and blanks.
                pri.WriteCell(1, QStringLiteral("UN") + row.UnNumber.leftJustified(6, u' '), kTextLeft);
                pri.WriteCell(2, row.Description, kTextLeft);
                pri.WriteCell(3, row.PackingGroup, kTextLeft);
                pri.WriteFloat(4, decimals, row.Net, kNumber);
                pri.WriteFloat(5, decimals, row.Gross, kNumber);
                pri.WriteCell(6, row.Unit, kTextRight);
                pri.NewLine();
            }
        // The flag has to change before NewPage, or the article part would start under the UN
        // heading.
        articles = true;
        pri.NewPage(true);
        for (const TArticleWeightRow& row : adr.Articles) {
            pri.WriteCell(1, row.Article, kTextLeft);
            pri.WriteCell(2, row.Name, kTextLeft);
            pri.WriteFloat(3, decimals, row.Net, kNumber);
            pri.WriteFloat(4, decimals, row.Gross, kNumber);
            pri.WriteCell(5, row.Unit, kTextRight);
            pri.WriteCell(6, row.UnNumber, kTextLeft);
            pri.NewLine();
        }
    }
    // Writing ended in the article part, so the sheet to show is chosen explicitly.
    viewer->F1Book().SetSheet(1);
    viewer->show();
    return viewer;
}

} // namespace transport
