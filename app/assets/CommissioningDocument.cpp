/*
 * Builds the print image of an activation by following the codes from one record to the next: the
 * document names the asset, the asset its article and partner, and the article a second article.
 * All reads come before the TBiz is created, so a failed read never leaves a half-filled image.
 * The caller gets null on failure and tells the cases apart by refusal.
 */
#include "app/assets/CommissioningDocument.h"

#include "app/frames/masterdataform/LedgerFields.h"
#include "app/print/TBiz.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/UGYFEL.h"

#include <cstring>

namespace assets {
namespace {

namespace op = engine::op;
using ledger::GetText;

// The code of the article the asset's article names right after its name.
constexpr int kSecondArticleOffset = offsetof(schema::CTORZS_Record, cnev) + 40;

// Takes exactly 8 bytes from code, which needs no terminator, and looks them up in key 0. ctorzs
// is dereferenced, so it must not be null.
bool ReadArticle(TTopFile* ctorzs, const char* code, schema::CTORZS_Record& article)
{
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, code, 8);
    return QuietOp(*ctorzs, op::kGetEqual, &article, sizeof article, 0, key);
}

} // namespace

std::unique_ptr<TBiz> CommissioningDocument(const TDocumentFiles& files, TTopFile* ctorzs, TTopFile* ugyfel,
                                            const TAssetDocument& document, const TTypedActivation& typed,
                                            QString& refusal)
{
    // Emptied first, so that text left from an earlier call cannot pass for the reason of this
    // one.
    refusal.clear();
    schema::ESZKOZ_Record asset{};
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, document.lszam, kInventoryLength);
    schema::CTORZS_Record article{};
    schema::CTORZS_Record second{};
    // The order is needed: asset.ckod is filled by the first read, and the second article's code
    // lies inside the article just read, 40 bytes after the start of its cnev.
    if (!QuietOp(*files.eszkoz, op::kGetEqual, &asset, sizeof asset, 0, key) || !ReadArticle(ctorzs, asset.ckod, article)
        || !ReadArticle(ctorzs, reinterpret_cast<const char*>(&article) + kSecondArticleOffset, second))
        return nullptr;
    TPostingItem posting;
    BiztetLoad(TPostingFiles(files, document), document, posting);
    schema::UGYFEL_Record partner{};
    // key still holds the inventory number, whose end could otherwise stay behind the partner
    // code.
    std::memset(key, 0, sizeof key);
    std::memcpy(key, asset.ugyf, sizeof asset.ugyf);
    if (!QuietOp(*ugyfel, op::kGetEqual, &partner, sizeof partner, 0, key)) {
        refusal = Tr(QStringLiteral("rsNopartner=A partner hiányzik a törzsből")) + QStringLiteral(" (")
            + GetText(asset.ugyf, sizeof asset.ugyf) + u')';
        return nullptr;
    }
    auto biz = std::make_unique<TBiz>();
    biz->MaskName = Sysr().taeaktival.trimmed();
    biz->CopyNumber = 1;
    biz->SetText(QStringLiteral("*TAECikkKód"), GetText(article.ckod, sizeof article.ckod));
    // The article's name and the asset's own name are joined by a bare hyphen: "Asztal" and
    // "Tárgyaló" print as "Asztal-Tárgyaló".
    biz->SetText(QStringLiteral("*TAECikkNév"),
                 GetText(article.cnev, sizeof article.cnev) + u'-' + GetText(asset.lnev, sizeof asset.lnev));
    biz->SetText(QStringLiteral("*TAEVtsz"),
                 GetText(second.ckod, sizeof second.ckod) + u'-' + GetText(second.cnev, sizeof second.cnev));
    biz->SetText(QStringLiteral("*Szállító neve"), GetText(partner.nev, sizeof partner.nev));
    biz->SetText(QStringLiteral("*Érték"), typed.Value);
    const Date3 voucherDate{posting.header.bdatum[0], posting.header.bdatum[1], posting.header.bdatum[2]};
    // Month 0 marks a voucher without a date; the field then stays blank instead of showing a
    // century in front of zeros.
    biz->SetText(QStringLiteral("*Számla kelt"),
                 voucherDate.Month == 0 ? QString() : PrgIni().CenturyText() + TPrfStdDates::Datum3ToStr(voucherDate));
    biz->SetText(QStringLiteral("*Számlaszám"), GetText(posting.header.bszam, sizeof posting.header.bszam));
    biz->SetText(QStringLiteral("*Teljesítés dátuma"), typed.Date);
    biz->SetText(QStringLiteral("*TAELeir"), TPrfStdNumbers::FloatToNumStr(asset.szkulcs, 2));
    biz->SetText(QStringLiteral("*TAEMarad"), TPrfStdNumbers::FloatToNumStr(asset.marad, 2));
    return biz;
}

} // namespace assets
