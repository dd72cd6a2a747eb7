/*
 * Builds a pick list whose three labels explain the highlighted discount rule. The constructor
 * hooks one callback into the list: it drops rows for one reason code and refreshes the labels
 * through ShowCurrent for another. ShowCurrent turns the partner and article codes of the rule
 * into names by keyed reads on Ugyfel and Ctorzs. The owner sets those two pointers after
 * construction; while one is null, a rule with a code shows just the caption there.
 */
#include "app/masterdata/discounts/Tenglis.h"

#include "app/frames/masterdataform/LedgerFields.h"
#include "app/masterdata/discounts/DiscountKinds.h"
#include "base/core/TRst.h"
#include "base/helpers/ControlHelpers.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/ENGTIP.h"
#include "schema/records/UGYFEL.h"

#include <QLabel>
#include <QVBoxLayout>

#include <cstring>

namespace {

// N is deduced from the record's own code field, so exactly its width is copied and the rest of
// the key stays zero. A null file counts as not found.
template <typename Record, size_t N>
bool TenglisReadByCode(TTopFile* file, const char (&code)[N], Record& record)
{
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, code, N);
    return file != nullptr && QuietOp(*file, engine::op::kGetEqual, &record, sizeof record, 0, key);
}

} // namespace

Tenglis::Tenglis(QWidget* owner)
    : TPickListForm(owner, QStringLiteral("englis"), QStringLiteral("Cikk árengedmények"), QString(), true)
{
    KindPanel = new QLabel(this);
    PartnerPanel = new QLabel(this);
    ArticlePanel = new QLabel(this);
    NameObjects({{KindPanel, "KindPanel"}, {PartnerPanel, "PartnerPanel"}, {ArticlePanel, "ArticlePanel"}});
    if (auto* layout = qobject_cast<QVBoxLayout*>(this->layout()))
        for (QLabel* panel : {KindPanel, PartnerPanel, ArticlePanel})
            layout->addWidget(panel);
    lista->OnLsFilter = [this](TLstd*, uint8_t lsFun) {
        // Without a record buffer there is nothing to judge or show, and ShowCurrent dereferences
        // the buffer unchecked.
        if (lista->Buffer == nullptr)
            return false;
        if (lsFun == TLstd::lsData)
            return static_cast<const schema::ENGTIP_Record*>(lista->Buffer)->stat != 0;
        if (lsFun == TLstd::lsHipos)
            ShowCurrent();
        return true;
    };
    FinishList(QStringLiteral("cikk árengedmények"), QStringLiteral("ENGTIP.BDT"), TLstd::foFilter | TLstd::foHipos);
}

void Tenglis::ShowCurrent()
{
    const auto& rule = *static_cast<const schema::ENGTIP_Record*>(lista->Buffer);
    KindPanel->setText(Tr(QStringLiteral("rsEngedmeny=Engedménytípus")) + u':'
                       + discounts::KindText(discounts::KindOfBit(rule.engtip)));
    QString partnerText = Tr(QStringLiteral("rsPartner=Partner")) + u':';
    schema::UGYFEL_Record partner{};
    // A blank code means the rule holds for all partners. A code that cannot be read leaves the
    // text after the colon empty, so the two cases look different.
    if (ledger::GetText(rule.ugyf, 6).isEmpty())
        partnerText += Tr(QStringLiteral("rsAllpartner=Minden partner"));
    else if (TenglisReadByCode(Ugyfel, rule.ugyf, partner))
        partnerText += ledger::GetText(partner.nev, 40) + QStringLiteral(" - ")
                     + (partner.irsz ? QString::number(partner.irsz) : QString()) + u' '
                     + ledger::GetText(partner.varos, 30) + u' ' + ledger::GetText(partner.utca, 30);
    PartnerPanel->setText(partnerText);
    QString articleText = Tr(QStringLiteral("rsTetel=Tétel-cikk")) + u':';
    schema::CTORZS_Record article{};
    if (ledger::GetText(rule.cikk, 8).isEmpty())
        articleText += Tr(QStringLiteral("rsAllcikk=Minden cikk"));
    else if (TenglisReadByCode(Ctorzs, rule.cikk, article))
        articleText += ledger::GetText(article.cnev, 40);
    ArticlePanel->setText(articleText);
}
