/*
 * Writes the turnover of a partner, or of the partners its scope takes in, to a detail sheet, an
 * article summary and, for the collector trees, a sheet per member. Execute reads the partner,
 * scans the turnover lines, sorts those of the chosen direction and lets the rule functions turn
 * them into rows of a given kind, which WriteRows puts into cells. The page head is written by a
 * callback that reads headed_ and title_, so both must be set before a page starts. The detail
 * rows must be built before the summary, because they fill the sums it is made from.
 */
#include "app/stocklists/PartnerTurnoverSheet.h"

#include "app/costs/TKltg.h"
#include "base/core/CodePage.h"
#include "base/core/TRst.h"
#include "base/records/TTopFile.h"
#include "base/report/TF1Pri.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/UGYFEL.h"

#include <cstring>
#include <map>
#include <memory>

namespace stocklists {

namespace {

namespace op = engine::op;

constexpr int kPartnerTurnoverSheetTextKind = 6;
constexpr int kCenterKind = 8;
constexpr int kNumberKind = 12;
constexpr int kColumns = 8;

QString PartnerTurnoverSheetText(const QByteArray& bytes)
{
    return FromCp1250(bytes).trimmed();
}

// Holds the state of a single run. It keeps references to the parameters and the run, so both must
// outlive it.
class TTurnoverWriter {
public:
    TTurnoverWriter(const TPartnerTurnoverParams& params, listings::TListingRun& run) : p_(params), run_(run) {}
    void Execute();

private:
    // Takes the one-based line number, so Line(1) is texts[0]. A number past the end gives an
    // empty string.
    QString Line(int number) const { return p_.texts.value(number - 1); }
    void WritePageHead();
    void WriteRows(const std::vector<TTurnoverRow>& rows);
    void StartSheet(const QString& name, int title, bool first);
    QString ArticleName(const QByteArray& code);
    QString PartnerName(const QByteArray& code, schema::UGYFEL_Record* partner = nullptr);

    const TPartnerTurnoverParams& p_;
    listings::TListingRun& run_;
    std::unique_ptr<TF1Pri> pri_;
    schema::UGYFEL_Record headed_{};  // the partner of the page header
    // The line number of the page title; StartSheet sets it for each sheet.
    int title_ = 3;
    std::map<QByteArray, QString> articleNames_;
};

// Looks a code up in the cache first and reads the table only once per code. An empty name after a
// failed read is cached too, so a missing article is not searched for again on each of its lines.
QString TTurnoverWriter::ArticleName(const QByteArray& code)
{
    auto found = articleNames_.find(code);
    if (found != articleNames_.end())
        return found->second;
    uint8_t key[255] = {};
    // The code is padded or cut to exactly 8 characters, so the copy never reads past its end:
    // AB12 becomes AB12 and four blanks.
    std::memcpy(key, code.leftJustified(8, ' ', true).constData(), 8);
    schema::CTORZS_Record article{};
    const QString name = run_.Man().Ctorzs()->btrv(op::kGetEqual, &article, 0, key)
                             ? PartnerTurnoverSheetText(QByteArray(article.cnev, sizeof article.cnev))
                             : QString();
    articleNames_.emplace(code, name);
    return name;
}

// Returns a null string if the read fails, which Execute tests with isNull to end the run.
QString TTurnoverWriter::PartnerName(const QByteArray& code, schema::UGYFEL_Record* partner)
{
    uint8_t key[255] = {};
    std::memcpy(key, code.leftJustified(6, ' ', true).constData(), 6);
    schema::UGYFEL_Record found{};
    if (!run_.Man().Ugyfel()->btrv(op::kGetEqual, &found, 0, key))
        return QString();
    // The caller's record is written only after a successful read.
    if (partner)
        *partner = found;
    return PartnerTurnoverSheetText(QByteArray(found.nev, sizeof found.nev));
}

// Called by TF1Pri through the callback given in Execute. It uses pri_, so no page may start
// before that pointer is assigned.
void TTurnoverWriter::WritePageHead()
{
    TF1Pri& pri = *pri_;
    pri.WritePageHeader(Line(title_), QStringLiteral("keszw14"));
    pri.StyleInfoRows(1, pri.ColCount, pri.Book->Row(), 2);
    const schema::UGYFEL_Record& h = headed_;
    // Builds one cell in the form label:[code]name, followed by irsz, varos and utca. An irsz of 0
    // is left out instead of being shown as a number.
    pri.WriteCell(1,
                  Line(5) + QStringLiteral(":[") + PartnerTurnoverSheetText(QByteArray(h.kod, 6)) + u']'
                      + PartnerTurnoverSheetText(QByteArray(h.nev, sizeof h.nev)) + u' ' + (h.irsz ? QString::number(h.irsz) : QString())
                      + u' ' + PartnerTurnoverSheetText(QByteArray(h.varos, sizeof h.varos)) + u' '
                      + PartnerTurnoverSheetText(QByteArray(h.utca, sizeof h.utca)),
                  kPartnerTurnoverSheetTextKind);
    pri.NewLine();
    pri.WriteCell(1, Line(6) + u':' + p_.fromText + QStringLiteral(" - ") + p_.toText, kPartnerTurnoverSheetTextKind);
    pri.NewLine();
    pri.StyleColumnHeader(1, pri.ColCount, pri.Book->Row(), 1);
    pri.WriteRow(1, Line(1), QString(kColumns, u'c'));
    pri.NewLine();
}

// title_ must be set before NewPage, which brings about the page head that shows it. The first
// call renames sheet 1, which is there already; later calls add a sheet.
void TTurnoverWriter::StartSheet(const QString& name, int title, bool first)
{
    title_ = title;
    if (first)
        pri_->SetSheetName(1, name);
    else
        pri_->AddSheet(name);
    pri_->NewPage(false);
}

// Each kind fills its own columns, and the line break after the switch is shared, so a Blank row
// comes out as an empty line.
void TTurnoverWriter::WriteRows(const std::vector<TTurnoverRow>& rows)
{
    TF1Pri& pri = *pri_;
    const QString suffix = u'-' + Line(9);
    for (const TTurnoverRow& row : rows) {
        switch (row.kind) {
        case TTurnoverRow::Detail: {
            // A Detail row must carry a valid line pointer; the total kinds take their figures
            // from the row itself.
            const TTurnoverLine& line = *row.line;
            pri.WriteCell(1, PartnerTurnoverSheetText(line.voucher), kPartnerTurnoverSheetTextKind);
            pri.WriteShortDate(2, line.date.Year, line.date.Month, line.date.Day, kPartnerTurnoverSheetTextKind);
            pri.WriteCell(3, PartnerTurnoverSheetText(line.partner), kPartnerTurnoverSheetTextKind);
            pri.WriteCell(4, PartnerTurnoverSheetText(line.article), kPartnerTurnoverSheetTextKind);
            pri.WriteCell(5, ArticleName(line.article), kPartnerTurnoverSheetTextKind);
            pri.WriteFloat(6, p_.quantityDecimals, line.quantity, kNumberKind);
            pri.WriteCell(7, PartnerTurnoverSheetText(line.unit), kCenterKind);
            pri.WriteFloat(8, 2, line.value, kNumberKind);
            break;
        }
        case TTurnoverRow::Subtotal: {
            pri.StyleTotalRow(1, pri.ColCount, pri.Book->Row(), 1);
            pri.WriteCell(4, PartnerTurnoverSheetText(row.code), kPartnerTurnoverSheetTextKind);
            pri.WriteCell(5, ArticleName(row.code) + suffix, kPartnerTurnoverSheetTextKind);
            pri.WriteFloat(6, p_.quantityDecimals, row.quantity, kNumberKind);
            // The article is read again for its unit, as the cache holds only names. If the read
            // fails, column 7 stays empty.
            uint8_t key[255] = {};
            std::memcpy(key, row.code.leftJustified(8, ' ', true).constData(), 8);
            schema::CTORZS_Record article{};
            if (run_.Man().Ctorzs()->btrv(op::kGetEqual, &article, 0, key))
                pri.WriteCell(7, PartnerTurnoverSheetText(QByteArray(article.mee, 2)), kCenterKind);
            pri.WriteFloat(8, 2, row.value, kNumberKind);
            break;
        }
        case TTurnoverRow::MemberTotal:
            pri.StyleTotalRow(1, pri.ColCount, pri.Book->Row(), 1);
            pri.WriteCell(3, PartnerTurnoverSheetText(row.code), kPartnerTurnoverSheetTextKind);
            pri.WriteCell(5, PartnerName(row.code) + suffix, kPartnerTurnoverSheetTextKind);
            pri.WriteFloat(6, p_.quantityDecimals, row.quantity, kNumberKind);
            pri.WriteFloat(8, 2, row.value, kNumberKind);
            break;
        // Only the value is totalled here; unlike in the subtotals, the quantity column stays
        // empty.
        case TTurnoverRow::Total:
            pri.StyleTotalRow(1, pri.ColCount, pri.Book->Row(), 1);
            pri.WriteCell(1, Line(12), kPartnerTurnoverSheetTextKind);
            pri.WriteFloat(8, 2, row.value, kNumberKind);
            break;
        case TTurnoverRow::Blank:
            break;
        }
        pri.NewLine();
    }
}

void TTurnoverWriter::Execute()
{
    TTopMan& man = run_.Man();
    // This call also fills headed_ for the heads of the first two sheets. Without a readable
    // partner the listing is discarded.
    if (PartnerName(p_.partner, &headed_).isNull())
        return run_.Discard();
    std::vector<QByteArray> repeated;
    const std::vector<TTurnoverPartner> partners = TurnoverPartners(man, p_.partner, p_.scope, repeated);
    // Partners found more than once are only reported; the run goes on with the list as returned.
    if (!repeated.empty()) {
        QStringList codes;
        for (const QByteArray& code : repeated)
            codes << PartnerTurnoverSheetText(code);
        run_.Alert(Tr(QStringLiteral("rsGyujtoIsmetles=A partner a gyűjtőszerkezetben többször szerepel")),
                   codes.join(QStringLiteral(", ")));
    }
    costs::TKltg costs;
    costs.SetTopMan(&man);
    std::vector<TTurnoverLine> receipts, issues;
    {
        TPartnerTurnoverScan scan(man, costs, p_.scan);
        for (const TTurnoverPartner& partner : partners) {
            if (run_.Stopped())
                return;
            const QString info = Line(13) + QStringLiteral(" (") + PartnerTurnoverSheetText(partner.code) + u')';
            scan.Scan(partner, receipts, issues, [&] { run_.Progress([&info] { return info; }); });
        }
    }
    // The scan fills both directions and only the chosen one is listed. This is a reference, so
    // the sort works in place. It must come before the rows are built: member groups hold pointers
    // to these lines, which sorting or adding lines would upset.
    std::vector<TTurnoverLine>& lines = p_.receipts ? receipts : issues;
    SortTurnoverByArticle(lines);
    run_.Progress([this] { return Line(14); });
    pri_ = std::make_unique<TF1Pri>(run_.Book(), [this] { WritePageHead(); }, Line(2), run_.Options().pageFeed);
    pri_->SheetName = QStringLiteral("NOT");
    std::vector<TTurnoverSum> sums;
    StartSheet(Line(p_.receipts ? 7 : 8), p_.receipts ? 3 : 4, true);
    // Besides returning the rows this fills sums, which the summary sheet below needs.
    WriteRows(TurnoverDetailRows(lines, sums));
    StartSheet(Line(p_.receipts ? 10 : 11), p_.receipts ? 15 : 16, false);
    WriteRows(TurnoverSummaryRows(sums));
    if (p_.scope == TPartnerScope::CollectorTree1 || p_.scope == TPartnerScope::CollectorTree2)
        for (const std::vector<const TTurnoverLine*>& member : TurnoverMembers(lines)) {
            if (run_.Stopped())
                return;
            // Switches headed_ to the member before its sheet starts, so that the page head names
            // the member and not the chosen partner. The returned name is not needed.
            PartnerName(member.front()->member, &headed_);
            StartSheet(PartnerTurnoverSheetText(member.front()->member), 4, false);
            WriteRows(TurnoverMemberRows(member));
        }
    // The viewer opens on the detail sheet.
    run_.Book().SetSheet(1);
}

} // namespace

void TPartnerTurnoverSheet::Execute(listings::TListingRun& run)
{
    TTurnoverWriter(params_, run).Execute();
}

} // namespace stocklists
