// The engine's making, tables, settings files, filters and row tests.
#include "app/costs/TKltg.h"

#include "app/costs/CostAssignment.h"
#include "app/costs/CostRecords.h"
#include "app/costs/StockAgeing.h"
#include "app/records/term/TTerm.h"
#include "app/records/units/ArticleFieldValue.h"
#include "app/records/units/TMennyCalc.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/helpers/VoucherTexts.h"
#include "base/memory/TImemFile.h"
#include "base/memory/TMemTable.h"
#include "base/params/ParamTable.h"
#include "base/settings/Tkesz.h"
#include "base/tables/BusinessYear.h"
#include "base/tables/TTopMan.h"
#include "base/userfields/TCtkiegx.h"
#include "schema/records/UGYFEL.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <cstring>

namespace costs {

using namespace records;

namespace {

constexpr int kRuleCapacity = 1000;
constexpr int kCostShareCapacity = 1000;
// The first 26 bytes are the key; the same length is given to the table in the constructor.
constexpr int kCostShareRecordLength = 26 + 8 + 8;
constexpr int kKindCapacity = 1000;
constexpr int kLogCapacity = 10000;
constexpr uint8_t kStornoType = 9;
constexpr uint8_t kOutgoingNoteType = 12;
constexpr uint8_t kWarehouseFlag = 32;     // UGYFEL kapcs bit 5
constexpr uint8_t kForeignStockFlag = 1;   // UGYFEL kapcs2 bit 0

// The key spans the whole record, so one code can stand both as incoming and as outgoing.
std::unique_ptr<TImemFile> KindTable()
{
    return std::make_unique<TImemFile>(int(sizeof(TKindRecord)), 1, int(sizeof(TKindRecord)), kKindCapacity);
}

// A code list of "kontirbe" / "kontirki": the value after "=", cut at "|".
void AddCodes(TImemFile& kinds, const QByteArray& line, uint8_t kind)
{
    // Without a "=" indexOf gives -1 and the whole line is taken. From "kontirbe=1, 2|x" the codes
    // 1 and 2 remain.
    QByteArray value = line.mid(line.indexOf('=') + 1);
    const qsizetype bar = value.indexOf('|');
    if (bar >= 0)
        value.truncate(bar);
    for (const QByteArray& element : value.trimmed().split(',')) {
        TKindRecord record{kind, uint16_t(TPrfStd::ValInt(QString::fromLatin1(element.trimmed())))};
        // The search works on a copy, so the record to insert stays as built whatever the search
        // writes into its buffer. A code listed twice is inserted once.
        TKindRecord probe = record;
        if (kinds.imem(imemGetEqual, &probe) != imemOk)
            kinds.imem(imemInsert, &record);
    }
}

// Codes 1 and 3 give "(kod=1) or (kod=3)". With no code of the wanted direction the text is empty,
// the same value ClearFilters sets.
QString FilterOf(TImemFile& kinds, bool incoming)
{
    QString text;
    TKindRecord record{};
    for (uint8_t status = kinds.imem(imemGetFirst, &record); status == imemOk;
         status = kinds.imem(imemGetNext, &record)) {
        if ((record.kind == kIncoming) != incoming)
            continue;
        text += (text.isEmpty() ? QStringLiteral("(kod=") : QStringLiteral(" or (kod=")) + QString::number(record.code)
                + u')';
    }
    return text;
}

// A message the engine gives once per engine: kept in Messages everywhere
// (a listing thread shows them at its end), shown at once on the window
// thread or in a program without one.
void SayOnce(QStringList& said, const QString& text)
{
    // Messages are compared by their full text, so the same complaint about another section counts
    // as a new one.
    if (said.contains(text))
        return;
    said.append(text);
    const QCoreApplication* application = QCoreApplication::instance();
    if (!application || QThread::currentThread() == application->thread())
        PrfStd().Alert(text);
}

} // namespace

// The key is only the leading part of the record, while in the voucher table below the key is the
// whole record.
std::unique_ptr<TMemTable> CreateIssueDetailTable()
{
    auto table = std::make_unique<TMemTable>(int(sizeof(TIssueDetailRecord)), 1, kIssueDetailKeyLength);
    table->Sorted = true;
    return table;
}

std::unique_ptr<TMemTable> CreateIssueVouchersTable()
{
    auto table = std::make_unique<TMemTable>(kVoucherKeyLength, 1, kVoucherKeyLength);
    table->Sorted = true;
    return table;
}

std::unique_ptr<TImemFile> CreateLayerLog()
{
    return std::make_unique<TImemFile>(int(sizeof(TLogRecord)), 1, kVoucherKeyLength, kLogCapacity);
}

// The rule table must exist before the body runs, since LoadGoodsValueRules fills it through
// rules_. A failed read makes the constructor throw, so an engine without its rules never comes
// into being.
TKltg::TKltg()
    : kinds_(KindTable()),
      ageingKinds_(KindTable()),
      rules_(CostArticleTable(kRuleCapacity))
{
    if (!LoadGoodsValueRules())
        throw EBorvikaException(Tr(QStringLiteral("rsParamReadError=A paramétereket nem sikerült kiolvasni")));
    costShareCache_ = std::make_unique<TImemFile>(kCostShareRecordLength, 1, 26, kCostShareCapacity);
    coveredNotes_ = std::make_unique<TMemTable>(kVoucherKeyLength, 1, kVoucherKeyLength);
    coveredNotes_->Sorted = true;
}

TKltg::~TKltg()
{
    // Both calculators hold the field definition file obtained from extension_, so they go before
    // it.
    fieldCalc_.reset();
    quantityConverter_.reset();
    delete extension_;
    if (topMan_) {
        // These four cursors were opened for this engine alone and are closed even when the table
        // manager belongs to the caller. They have to be closed before an owned manager is
        // deleted.
        for (TTopFile* cursor : {InCursor, OutCursor, linkCursor1_, linkCursor2_})
            if (cursor)
                topMan_->CloseFile(cursor);
        if (ownsTopMan_)
            delete topMan_;
    }
}

// The manager stays the caller's property and must outlive the engine, whose destructor still
// closes its cursors through it.
void TKltg::SetTopMan(TTopMan* man)
{
    topMan_ = man;
    ownsTopMan_ = false;
    OpenTables();
}

// Creates an owned manager on first use if none was set. topMan_ is assigned before OpenTables,
// which dereferences it.
TTopMan* TKltg::GetTopMan()
{
    if (!topMan_) {
        topMan_ = new TTopMan;
        ownsTopMan_ = true;
        OpenTables();
    }
    return topMan_;
}

void TKltg::OpenTables()
{
    TTopMan& man = *topMan_;
    man.Bizfej();
    man.Biztet();
    man.Mozgas();
    man.Bizdev();
    man.Ugyfel();
    man.Ctorzs();
    man.Specar();
    man.Szalit();
    man.Bizkap();
    // ForceNew is set before each of the four calls, so that the engine gets cursors of its own.
    // InCursor and OutCursor read the same table at the same time with different filters and
    // positions, so they cannot share one.
    man.ForceNew = true;
    InCursor = man.Biztet();
    man.ForceNew = true;
    OutCursor = man.Biztet();
    man.ForceNew = true;
    linkCursor1_ = man.Bizkap();
    man.ForceNew = true;
    linkCursor2_ = man.Bizkap();
    containers_ = std::make_unique<TTerm>();
    // The user fields and the calculators over them only where articles
    // carry user fields; without them quantities stay as they are.
    if (Sysr().cikkfield) {
        extension_ = new TCtkiegx(man.Ctkieg(), nullptr);
        fieldValue_ = std::make_unique<TArticleFieldValue>(*extension_, 0, true);
        // The callback captures this, so the calculators must not outlive the engine.
        auto field = [this](const QByteArray& article, bool evaluate, const QByteArray& code) {
            return GetFieldValue(article, evaluate, code);
        };
        fieldCalc_ = std::make_unique<TTermekCalc>(extension_->FieldDefFile());
        fieldCalc_->OnFieldValue = field;
        quantityConverter_ = std::make_unique<TMennyCalc>();
        quantityConverter_->MennyiFile = man.Mennyi();
        quantityConverter_->FieldDefFile = extension_->FieldDefFile();
        quantityConverter_->OnFieldValue = field;
    }
}

// Only a complete read counts as success. A missing file and a full table each show their own
// message, and the constructor then turns false into an exception.
bool TKltg::LoadGoodsValueRules()
{
    switch (LoadCostArticles(ParamFileName(PrgIni().DataDir, QStringLiteral("PARAM")), *rules_)) {
    case TCostArticlesRead::Read:
        return true;
    case TCostArticlesRead::Missing:
        PrfStd().Alert(Tr(QStringLiteral("rsParamini=A param.ini hiányzik")));
        return false;
    case TCostArticlesRead::Full:
        PrfStd().Alert(QStringLiteral("MemFile Error"));
        return false;
    }
    return false;
}

// Finds the section of the article's container in kontener.ini and reads its settings. Everything
// is reset to defaults first, so nothing from the previous article survives. The early returns
// leave kindsLoaded_ untouched, which is why LoadKinds clears it beforehand.
void TKltg::LoadElabeSettings(const schema::CTORZS_Record& article, TImemFile& kinds)
{
    // Called for its side effect: OpenTables creates containers_, which is needed below for the
    // section name.
    GetTopMan();  // the container names
    kinds.ClearFile();
    ReceiptAccount = FixedCode(Kesz().befkvszla, 8);
    OwnValue = 0;
    const QString fileName = ParamFileName(PrgIni().DataDir, QStringLiteral("kontener.ini"));
    QFile file(fileName);
    if (!QFileInfo::exists(fileName) || !file.open(QIODevice::ReadOnly)) {
        SayOnce(Messages, Tr(QStringLiteral("rsNoKontenerIni=A kontener.ini hiányzik, az elábé nem számolható")));
        return;
    }
    // An article with ertkep 0 uses the default section; any other value selects the section named
    // after its container, in brackets.
    const QByteArray section = article.ertkep == 0
        ? QByteArray("[DEFAULT ELABE]")
        : '[' + ToCp1250(containers_->ContainerName(article.ertkep).trimmed()) + ']';
    bool found = false;
    QByteArray line = file.readLine().trimmed();
    for (;;) {
        // The line is compared before the end-of-file test, so a section header on the very last
        // line is still found.
        if (PrfStd().CwiToAnsi(line) == section) {
            found = true;
            break;
        }
        if (file.atEnd())
            break;
        line = file.readLine();
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
    }
    if (!found) {
        SayOnce(Messages, Tr(QStringLiteral("rsNoKontenerSection=A kontener.ini nem tartalmazza a szakaszt, "
                                            "az elábé nem számolható:"))
                              + u' ' + FromCp1250(section));
        return;
    }
    // Reads until a line that is exactly [END] or until the file ends. Several kontirbe or
    // kontirki lines add up, because AddCodes only inserts into the same table.
    while (!file.atEnd()) {
        line = file.readLine();
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        if (line == "[END]")
            break;
        const QByteArray value = line.mid(line.indexOf('=') + 1);
        if (line.startsWith("sajatertek"))
            OwnValue = uint8_t(TPrfStd::ValInt(QString::fromLatin1(value.left(2))));
        else if (line.startsWith("befkvszla"))
            ReceiptAccount = FixedCode(value.left(8), 8);
        else if (line.startsWith("kontirbe"))
            AddCodes(kinds, line, kIncoming);
        else if (line.startsWith("kontirki"))
            AddCodes(kinds, line, kOutgoing);
    }
    // Reached only when the section was found, even if it lists no codes.
    kindsLoaded_ = true;
}

// Each cursor gets the codes of its own direction, so later reads through InCursor and OutCursor
// see different movements of the one table.
void TKltg::SetMovementFilters(TImemFile& kinds)
{
    InCursor->SetWhere(FilterOf(kinds, true));
    OutCursor->SetWhere(FilterOf(kinds, false));
}

void TKltg::ClearFilters()
{
    InCursor->SetWhere(QString());
    OutCursor->SetWhere(QString());
}

// The order matters: old filters and the old flag go first, then the settings are read, then the
// new filters are built from them. On failure the kinds are empty and so are both filters; callers
// must check the result before reading rows.
bool TKltg::LoadKinds(const schema::CTORZS_Record& article, TImemFile& kinds)
{
    ClearFilters();
    kindsLoaded_ = false;
    LoadElabeSettings(article, kinds);
    SetMovementFilters(kinds);
    return kindsLoaded_;
}

// Converts the quantity to the article's own unit and writes that unit into the row, so a repeated
// call does nothing. Without user fields there is no converter, and the row keeps its unit and
// quantity.
void TKltg::NormalizeItemUnit(schema::BIZTET_Record& row, const schema::CTORZS_Record& article)
{
    if (!quantityConverter_ || Same(row.me, article.mee, 2))
        return;
    row.menny = float(quantityConverter_->ConvertQuantity(QByteArray(row.me, 2), QByteArray(article.mee, 2),
                                                          QByteArray(article.ckod, 8), row.menny));
    std::memcpy(row.me, article.mee, 2);
}

// A partner is an own warehouse when bit 32 of kapcs is set and bit 1 of kapcs2 is clear: kapcs 33
// with kapcs2 0 qualifies, with kapcs2 1 it does not. An unknown partner gives false.
bool TKltg::IsOwnWarehousePartner(const char* partner)
{
    const QByteArray code(partner, 6);
    const auto known = ownWarehouses_.constFind(code);
    // Answers are remembered, negative ones too, but used only during a run; outside one the
    // partner is read anew, so changes to its flags are seen.
    if (inRun_ && known != ownWarehouses_.cend())
        return *known;
    schema::UGYFEL_Record record;
    const bool own = ReadEqual(GetTopMan()->Ugyfel(), 0, partner, 6, record) && (record.kapcs & kWarehouseFlag) != 0
                     && (record.kapcs2 & kForeignStockFlag) == 0;
    if (inRun_)
        ownWarehouses_.insert(code, own);
    return own;
}

// A row counts only if it passes every test below. An empty job mask or site filter lets all rows
// through that test.
bool TKltg::ItemCountsForCost(const QString& siteFilter, const QString& jobMask, const schema::BIZTET_Record& row)
{
    if (!jobMask.isEmpty() && !MuszamMatches(jobMask, FromCp1250(QByteArrayView(row.muszam, 12))))
        return false;
    schema::BIZFEJ_Record header;
    const bool hasHeader = ReadHeader(&row, header);
    // Only the first character of the site filter is compared. A row without a header cannot match
    // a site and is rejected, whereas the external warehouse test below lets it pass.
    if (!siteFilter.isEmpty() && (!hasHeader || header.TelepKod != ToCp1250(siteFilter.left(1)).at(0)))
        return false;
    if (Sysr().bizexist && hasHeader) {
        schema::UGYFEL_Record external;
        if (ReadEqual(GetTopMan()->Ugyfel(), 0, header.kulso_rakt, 6, external) && (external.kapcs2 & kForeignStockFlag))
            return false;
    }
    if (IsOwnWarehousePartner(row.ugyf))
        return false;
    if (row.btip == kOutgoingNoteType && row.etip == 1)
        return false;
    // The dates are compared as texts, which works only while both are written in the same
    // year-first form. The first day of the year itself still counts.
    return DateText(row.tdatum) >= YearStartText();
}

// The row's address serves as the voucher key here and in the header reads, so the key must stay
// at the start of the row record.
bool TKltg::IsReversedVoucher(const schema::BIZTET_Record& row)
{
    // Any header that refers to the row's voucher may be its storno, not
    // only the first (an invoice may refer to a delivery note before it).
    const std::vector<schema::BIZFEJ_Record>& referring = ReferringHeadersOf(&row);
    return std::any_of(referring.begin(), referring.end(),
                       [](const schema::BIZFEJ_Record& header) { return header.btip == kStornoType; });
}

// A row whose header cannot be found is not treated as qualification 2.
bool TKltg::IsQualification2Voucher(const schema::BIZTET_Record& row)
{
    schema::BIZFEJ_Record header;
    return ReadHeader(&row, header) && header.etip == 2;
}

// Keeps the last header read, including a failed search, and reuses it within a run while the key
// stays the same. The output is overwritten even on failure, so its content means something only
// when the result is true.
bool TKltg::ReadHeader(const void* voucherKey, schema::BIZFEJ_Record& header)
{
    // The row tests ask for the same header several times a row.
    if (!inRun_ || !headerCached_ || !Same(voucherKey, headerKey_, kVoucherKeyLength)) {
        std::memcpy(headerKey_, voucherKey, kVoucherKeyLength);
        headerFound_ = ReadEqual(GetTopMan()->Bizfej(), 0, voucherKey, kVoucherKeyLength, cachedHeader_);
        headerCached_ = true;
    }
    header = cachedHeader_;
    return headerFound_;
}

// The reference points into the engine's cache: a call for another voucher, or any call outside a
// run, replaces the content. Copy the list if it has to last longer.
const std::vector<schema::BIZFEJ_Record>& TKltg::ReferringHeadersOf(const void* voucherKey)
{
    if (!inRun_ || !referringCached_ || !Same(voucherKey, referringKey_, kVoucherKeyLength)) {
        std::memcpy(referringKey_, voucherKey, kVoucherKeyLength);
        referring_ = ReferringHeaders(GetTopMan()->Bizfej(), referringKey_);
        referringCached_ = true;
    }
    return referring_;
}

// The code is brought to the fixed 8 bytes first, because the search compares the full key length.
bool TKltg::ReadArticle(const QByteArray& code, schema::CTORZS_Record& article)
{
    return ReadEqual(GetTopMan()->Ctorzs(), 0, FixedCode(code, 8).constData(), 8, article);
}

// The text is read from the business year once and then kept, as ItemCountsForCost needs it for
// each row that gets that far.
const QString& TKltg::YearStartText()
{
    if (yearStartText_.isEmpty()) {
        PackedDate start;
        BusinessYear().YearStartDatum(start);
        yearStartText_ = TPrfStdDates::DatumToStr(start);
    }
    return yearStartText_;
}

} // namespace costs
