/*
 * Feeds the words of one partner at a time into the word index and turns index hits back into rows
 * for a list. IndexCurrent works on partner_, the buffer that the master file fills, and reads the
 * same partner again by key, then its sites, note page and CRM texts. GetListRow decides whether a
 * hit may be shown and packs the columns into a byte row, which Row and GetListItem read back
 * later. The partner file has to be set through SetBUgyfel before either path runs.
 */
#include "app/search/TPartnerIndex.h"

#include "app/search/PartnerCrmTexts.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TRst.h"
#include "base/grids/TXListView.h"
#include "base/lists/TLstd.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/TELEPH.h"

#include <array>
#include <cstring>

namespace {

constexpr int PartnerCodeWidth = 6;
constexpr int PartnerIndexKeyBufferLength = 255;
// The first byte of a mailing-address record.
constexpr uint8_t MailingAddress = 0xFE;

template <size_t N>
QString PartnerIndexText(const char (&bytes)[N])
{
    return TPrfStd::FromDbText(QByteArrayView(bytes, N)).trimmed();
}

}  // namespace

TPartnerIndex::TPartnerIndex(QObject* owner) : TCustomIndex(owner, &TTopMan::Uindex, PartnerCodeWidth)
{
    // The note reader borrows this index's own table manager, so both open tables through the same
    // one.
    note_.TableManager = &TableManager();
}

void TPartnerIndex::SetBUgyfel(TTopFile* file)
{
    SetMaster(file, &partner_, sizeof partner_);
}

const TPartnerIndexRow& TPartnerIndex::Row(const TIndexResult& result)
{
    return *reinterpret_cast<const TPartnerIndexRow*>(result.Row.constData());
}

void TPartnerIndex::OpenUtkieg()
{
    TableManager().OpenMode = engine::openmode::kReadOnly;
    SetBKieg(TableManager().Utkieg());
}

void TPartnerIndex::OpenTeleph()
{
    TableManager().OpenMode = engine::openmode::kReadOnly;
    BTeleph = TableManager().Teleph();
}

// Reads into the caller's record and leaves partner_ alone. The code must have at least six
// readable bytes; the rest of the key stays zero. The file's error message is off during the read,
// so a missing partner shows only in the result.
bool TPartnerIndex::ReadPartner(const char* code, schema::UGYFEL_Record& partner)
{
    TTopFile* partners = BUgyfel();
    std::array<uint8_t, PartnerIndexKeyBufferLength> key{};
    std::memcpy(key.data(), code, PartnerCodeWidth);
    partners->DataLen = sizeof partner;
    const bool savedErrorMsg = partners->ErrorMsg;
    partners->ErrorMsg = false;
    const bool found = partners->btrv(engine::op::kGetEqual, &partner, 0, key.data());
    partners->ErrorMsg = savedErrorMsg;
    return found;
}

bool TPartnerIndex::GetListRow(const QString& code, QByteArray& row, QString& caption)
{
    const QByteArray codeBytes = CodeBytes(code);
    schema::UGYFEL_Record partner{};
    if (!ReadPartner(codeBytes.constData(), partner))
        throw EBorvikaException(
            Tr(QStringLiteral("rsNotFoundPartner=Nem található ügyfél (%s)")).replace(QStringLiteral("%s"), code));
    if (partner.ervenyes != 1)
        return false;
    // The filter looks at the list's own buffer, not at a parameter, so the record has to be
    // copied there before the call. Without a list, a buffer or a handler the partner passes.
    if (FilterList != nullptr && FilterList->Buffer != nullptr && FilterList->OnLsFilter) {
        std::memcpy(FilterList->Buffer, &partner, sizeof partner);
        if (!FilterList->OnLsFilter(FilterList, TLstd::lsData))
            return false;
    }
    row = QByteArray(sizeof(TPartnerIndexRow), '\0');
    auto* item = reinterpret_cast<TPartnerIndexRow*>(row.data());
    std::memcpy(item->Code, partner.kod, sizeof item->Code);
    std::memcpy(item->City, partner.varos, sizeof item->City);
    std::memcpy(item->Street, partner.utca, sizeof item->Street);
    caption = PartnerIndexText(partner.nev);
    return true;
}

// Does nothing until OpenTeleph has set the file. The read starts at the first key not below the
// code and goes on while the code stays the same.
void TPartnerIndex::AddSites(const QString& code, const char* partnerCode)
{
    if (BTeleph == nullptr)
        return;
    schema::TELEPH_Record site{};
    std::array<uint8_t, PartnerIndexKeyBufferLength> key{};
    std::memcpy(key.data(), partnerCode, PartnerCodeWidth);  // and line number 0
    BTeleph->DataLen = sizeof site;
    for (bool found = BTeleph->btrv(engine::op::kGetGreaterOrEqual, &site, 0, key.data());
         found && std::memcmp(site.kod, partnerCode, PartnerCodeWidth) == 0;
         found = BTeleph->btrv(engine::op::kGetNext, &site, 0, key.data())) {
        AddWords(code, PartnerIndexText(site.nev), false);
        AddWords(code, PartnerIndexText(site.varos), false);
        AddWords(code, PartnerIndexText(site.utca), false);
        // A read leaves the returned length in DataLen, so the full size is set again before the
        // next one.
        BTeleph->DataLen = sizeof site;
    }
}

void TPartnerIndex::IndexCurrent()
{
    if (static_cast<uint8_t>(partner_.kod[0]) == MailingAddress)
        return;
    const QByteArray codeBytes(partner_.kod, PartnerCodeWidth);
    const QString code = TPrfStd::FromDbText(codeBytes);
    IndexKiegFields(code, PartnerIndexText(partner_.nev));
    schema::UGYFEL_Record stored{};
    const bool storedFound = ReadPartner(codeBytes.constData(), stored);
    if (storedFound) {
        AddWords(code, PartnerIndexText(stored.varos), false);
        AddWords(code, PartnerIndexText(stored.utca), false);
    }
    AddWords(code, PartnerIndexText(partner_.varos), false);
    AddWords(code, PartnerIndexText(partner_.utca), false);
    AddSites(code, codeBytes.constData());
    // A partner that was not found by key gives the number 0, for which LoadNote returns no lines.
    if (note_.LoadNote(storedFound ? stored.notesz : 0))
        AddWords(code, note_.Lines.join(u'\n'), false);
    // The flag is separate from the pointer, so an open that gives no object is not tried again
    // for each partner.
    if (!crmTextsOpened_) {
        crmTexts_ = OpenPartnerCrmTexts();
        crmTextsOpened_ = true;
    }
    QStringList crmTexts;
    if (crmTexts_ && crmTexts_->Collect(codeBytes, crmTexts))
        AddWords(code, crmTexts.join(u'\n'), false);
}

void TPartnerIndex::GetListItem(int index, TXListDataItem& item) const
{
    // The item is emptied first, so a bad index leaves no text of an earlier row in it.
    item = {};
    if (index < 0 || index >= Results().size())
        return;
    const TIndexResult& result = Results()[index];
    const TPartnerIndexRow& row = Row(result);
    item.Caption = PartnerIndexText(row.Code);
    item.SubItems = TXListView::JoinSubItems({result.Caption, PartnerIndexText(row.City) + u' ' + PartnerIndexText(row.Street)});
}
