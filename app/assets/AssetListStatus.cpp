/*
 * Fills both status panels of the asset list with the names behind an asset's article and partner
 * codes. Each name comes from an exact-key read of its own file; an absent file is treated like an
 * absent record.
 */
#include "app/assets/AssetListStatus.h"

#include "app/frames/masterdataform/LedgerFields.h"
#include "app/picklists/assets/TEszkozLis.h"
#include "base/core/TRst.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/UGYFEL.h"

#include <QLabel>

#include <cstring>

namespace assets {

void ShowAssetParties(TEszkozLis& list, const schema::ESZKOZ_Record& asset, TTopFile* ctorzs, TTopFile* ugyfel)
{
    // Zero-filled, so the bytes after the code are defined when the key is compared.
    uint8_t key[engine::kMaxKeyLength] = {};
    schema::CTORZS_Record article{};
    std::memcpy(key, asset.ckod, sizeof asset.ckod);
    const QString articleName = ctorzs != nullptr
            && QuietOp(*ctorzs, engine::op::kGetEqual, &article, sizeof article, 0, key)
        ? ledger::GetText(article.cnev, sizeof article.cnev)
        : Tr(QStringLiteral("rsNocikk=A cikk hiányzik a törzsből"));
    list.Panel(0)->setText(QStringLiteral("Cikk neve:") + articleName);
    // The buffer is used a second time: without the wipe, the end of the article code could remain
    // behind the partner code.
    std::memset(key, 0, sizeof key);
    schema::UGYFEL_Record partner{};
    std::memcpy(key, asset.ugyf, sizeof asset.ugyf);
    const QString partnerName = ugyfel != nullptr
            && QuietOp(*ugyfel, engine::op::kGetEqual, &partner, sizeof partner, 0, key)
        ? ledger::GetText(partner.nev, sizeof partner.nev)
        : Tr(QStringLiteral("rsNopartner=A partner hiányzik a törzsből"));
    list.Panel(1)->setText(QStringLiteral("Partner:") + partnerName);
}

} // namespace assets
