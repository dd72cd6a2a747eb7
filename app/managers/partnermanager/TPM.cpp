#include "app/managers/partnermanager/TPM.h"

#include "base/controls/TSuperIO.h"
#include "base/core/TPrfStd.h"
#include "base/core/TSysr.h"
#include "base/ll/TllProcessBar.h"
#include "base/lists/TBlstd.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/SZAMLA.h"

#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace {

using Row = schema::BIZTET_Record;
using PartnerRecord = schema::UGYFEL_Record;

constexpr int CodeLength = sizeof PartnerRecord::kod;
constexpr int AccountLength = sizeof Row::fk1;
constexpr uint8_t DebitKey = 10;   // ugyf, fk1, bdatum
constexpr uint8_t CreditKey = 11;  // ugyf, fk2, bdatum
constexpr char CostAccount = 'K';

bool ReadPartner(TTopFile& file, const char* code, PartnerRecord& partner)
{
    uint8_t key[255] = {};
    std::memcpy(key, code, CodeLength);
    file.DataLen = sizeof partner;
    return file.btrv(engine::op::kGetEqual, &partner, 0, key) && file.Status == 0;
}

QString NameOf(const PartnerRecord& partner)
{
    return PrfStd().FromDbText(QByteArrayView(partner.nev, sizeof partner.nev));
}

// A filter set on the shared row file for one walk, taken off however the
// walk ends.
class TWalkFilter {
public:
    TWalkFilter(TTopFile& file, const QString& where)
        : file_(file), previous_(file.Where())
    {
        file_.SetWhere(where);
    }
    ~TWalkFilter()
    {
        try {
            file_.SetWhere(previous_);
        } catch (const std::exception&) {
            // The text compiled when it was set.
        }
    }
    TWalkFilter(const TWalkFilter&) = delete;
    TWalkFilter& operator=(const TWalkFilter&) = delete;

private:
    TTopFile& file_;
    QString previous_;
};

}  // namespace

TPM::TPM(QWidget* parent)
    : QWidget(parent)
    , topMan_(std::make_unique<TTopMan>())
{
    setObjectName(QStringLiteral("PM"));
    setWindowTitle(QStringLiteral("Partner Manager"));
    resize(640, 480);
    PrfStd().ReadTextLines(QStringLiteral("FKV501"), texts_, 39);
    auto* layout = new QVBoxLayout(this);
    PartnerLista = new TBlstd(this);
    PartnerLista->setObjectName(QStringLiteral("PartnerLista"));
    PartnerLista->RecLeir.Name = QStringLiteral("Ügyfél");
    PartnerLista->FileName = QStringLiteral("UGYFEL.BDT");
    layout->addWidget(PartnerLista);
    PartnerLista->Loaded();
    PartnerLista->AssignTopFile(PartnerFile());
    TopLista = new TTopLista(this, *this);
}

TPM::~TPM() = default;

TTopFile* TPM::PartnerFile()
{
    return topMan_->Ugyfel();
}

void TPM::TopSzlaEgyenleg()
{
    TopSzlaEgyenleg(accountPrefixes_);
}

void TPM::TopMkodEgyenleg()
{
    TopMkodEgyenleg(movementCodes_, movementMode_);
}

void TPM::StartTopList(int mode)
{
    TopLista->Mode = mode;
    TopLista->show();
    TopLista->XLVTop1->ClearItems();
    TopLista->XLVTop1->setUpdatesEnabled(false);
}

void TPM::EndTopList()
{
    TopLista->ProcessBar1->Reset();
    TopLista->XLVTop1->setUpdatesEnabled(true);
}

bool TPM::InRange(const uint8_t* date) const
{
    const PackedDate from = TopLista->DatTol->GetDate();
    const PackedDate to = TopLista->DatIg->GetDate();
    const std::array<uint8_t, 4> day{date[0], date[1], date[2], date[3]};
    return day >= std::array<uint8_t, 4>{from.Century, from.Year, from.Month, from.Day}
           && day <= std::array<uint8_t, 4>{to.Century, to.Year, to.Month, to.Day};
}

void TPM::TopSzlaEgyenleg(const QList<QByteArray>& prefixes)
{
    accountPrefixes_ = prefixes;
    StartTopList(TTopLista::tmSzamla);
    TTopFile& partners = *PartnerFile();
    TTopFile& accounts = *topMan_->Szamla();
    TTopFile& rows = *topMan_->Biztet();
    const QByteArray ownCode = Sysr().ugyf.leftJustified(CodeLength, ' ', true);
    PartnerRecord partner{};
    uint8_t partnerKey[255] = {};
    partners.DataLen = sizeof partner;
    for (bool found = partners.btrv(engine::op::kGetFirst, &partner, 0, partnerKey); found && partners.Status == 0;
         found = partners.btrv(engine::op::kGetNext, &partner, 0, partnerKey)) {
        partners.DataLen = sizeof partner;
        const QByteArray code(partner.kod, CodeLength);
        if (partner.ervenyes == 0 || code == ownCode)
            continue;
        int sign = 1;
        double total = 0;
        TopLista->ProcessBar1->SetInfo(PrfStd().FromDbText(code));
        for (const QByteArray& prefix : accountPrefixes_) {
            TopLista->ProcessBar1->StepIt();
            const QByteArray account = prefix.leftJustified(AccountLength, ' ', true);
            schema::SZAMLA_Record ledger{};
            QByteArray accountKey = account;
            accounts.DataLen = sizeof ledger;
            if (!accounts.btrv(engine::op::kGetEqual, &ledger, 0, accountKey.data()) || accounts.Status != 0)
                continue;
            if (ledger.egyjel == CostAccount)
                sign = -1;
            const QByteArray begins = account.trimmed();
            for (const auto& [keyNumber, factor] : {std::pair{DebitKey, 1.0}, std::pair{CreditKey, -1.0}}) {
                uint8_t key[255] = {};
                std::memcpy(key, partner.kod, CodeLength);
                std::memcpy(key + CodeLength, account.constData(), AccountLength);  // then the lowest date
                Row row{};
                rows.DataLen = sizeof row;
                for (bool more = rows.btrv(engine::op::kGetGreaterOrEqual, &row, keyNumber, key);
                     more && rows.Status == 0; more = rows.btrv(engine::op::kGetNext, &row, keyNumber, key)) {
                    rows.DataLen = sizeof row;
                    const QByteArray rowAccount(keyNumber == DebitKey ? row.fk1 : row.fk2, AccountLength);
                    if (QByteArray(row.ugyf, CodeLength) != code || !rowAccount.startsWith(begins))
                        break;
                    if (row.stat != 0 && InRange(row.kdatum))
                        total += factor * row.ertek;
                }
            }
        }
        total *= sign;
        if (total != 0)
            TopLista->XLVTop1->AddItem(PrfStd().FromDbText(code),
                                       {NameOf(partner), TPrfStd::FloatToFixed(total, Sysr().kpkerekit)});
    }
    EndTopList();
}

void TPM::TopMkodEgyenleg(const QList<uint16_t>& codes, int mode)
{
    movementCodes_ = codes;
    movementMode_ = mode;
    StartTopList(TTopLista::tmMozgaskod);
    if (codes.isEmpty()) {
        EndTopList();
        return;
    }
    QStringList terms;
    for (uint16_t code : codes)
        terms << QStringLiteral("(kod=%1)").arg(code);
    TTopFile& rows = *topMan_->Biztet();
    TTopFile& partners = *PartnerFile();
    std::vector<TTopRow> found;
    {
        const TWalkFilter filter(rows, terms.join(QStringLiteral(" or ")));
        Row row{};
        uint8_t key[255] = {};
        rows.DataLen = sizeof row;
        for (bool more = rows.btrv(filtered_op::kGetFirst, &row, 0, key); more && rows.Status == 0;
             more = rows.btrv(engine::op::kGetNextExtended, &row, 0, key)) {
            rows.DataLen = sizeof row;
            TopLista->ProcessBar1->StepIt();
            if (row.stat == 0 || !InRange(row.kdatum))
                continue;
            QByteArray code(row.ugyf, CodeLength);
            PartnerRecord partner{};
            if (mode == mmFizkozp) {
                if (!ReadPartner(partners, row.ugyf, partner) || !ReadPartner(partners, partner.fizkozp, partner))
                    continue;
                code = QByteArray(partner.kod, CodeLength);
            }
            if (code.trimmed().isEmpty())
                continue;
            const double value = InvoicedValue(row);
            auto existing =
                std::find_if(found.begin(), found.end(), [&code](const TTopRow& r) { return r.Code == code; });
            if (existing != found.end()) {
                existing->Value += value;
                continue;
            }
            if (mode != mmFizkozp && !ReadPartner(partners, code.constData(), partner))
                std::memset(partner.nev, ' ', sizeof partner.nev);
            found.push_back({code, NameOf(partner), value});
        }
    }
    for (const TTopRow& row : found)
        TopLista->XLVTop1->AddItem(PrfStd().FromDbText(row.Code), {row.Name, TPrfStd::FloatToFixed(row.Value, 2)});
    EndTopList();
}
