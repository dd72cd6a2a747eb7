/*
 * Lists count records and completes each admitted row with texts that the record itself holds only
 * as codes. The filter set in the constructor does both jobs: it decides whether a row belongs
 * and, for one that does, writes the looked-up names into the same buffer behind the record. The
 * stock-taking number has to be set before the list is shown, since the filter compares records
 * with it.
 */
#include "app/stocktaking/TLeltarLista.h"

#include "app/stocktaking/rules/CountBoxes.h"
#include "base/core/TPrfStd.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/UGYFEL.h"

#include <cstring>

namespace stocktaking {

namespace {

// Blank-padded, in the record code page, as the columns convert it.
void PutText(char* field, const QString& text, int size)
{
    // Blanks go in first, so a text of 5 bytes in a field of 12 is followed by 7 blanks; a longer
    // one is cut, and no terminator is written.
    std::memset(field, ' ', size_t(size));
    const QByteArray bytes = PrfStd().ToDbText(text).left(size);
    std::memcpy(field, bytes.constData(), size_t(bytes.size()));
}

} // namespace

TLeltarLista::TLeltarLista(QWidget* owner, TTopMan& man, stock::TLocation& location)
    : TRecordPickForm(owner, {QStringLiteral("LeltarLista"), QStringLiteral("Leltár lista"),
                              QStringLiteral("LKESZL.BDT"), QStringLiteral("LeltárbizLokált"),
                              {QStringLiteral("Státusz-leltárszám-cikk"), QStringLiteral("Leltárbizonylatszám"),
                               QStringLiteral("Könyvelési bizonylatszám")},
                              0, TLstd::foFilter, kDisplayLength}),
      man_(man), location_(location)
{
    lista->AssignTopFile(man_.Lkeszl());
    lista->OnLsFilter = [this](TLstd* sender, uint8_t phase) { return Admit(sender, phase); };
    Start();
}

void TLeltarLista::Execute(void* buffer)
{
    lista->Execute(buffer);
    if (isVisible())
        lista->Grid()->setFocus();
}

bool TLeltarLista::Admit(TLstd* sender, uint8_t phase)
{
    if (phase != TLstd::lsData || sender->Buffer == nullptr)
        return true;
    char* row = static_cast<char*>(sender->Buffer);
    TCount count;
    std::memcpy(&count, row, sizeof count);
    // With stock-taking 5 set, a recorded or posted sheet with ho 5 stays, and one with ho 4 drops
    // out before any lookup is made.
    if ((count.stat != kCountRecorded && count.stat != kCountPosted) || count.ho != stockTaking_)
        return false;
    // A missing article, warehouse or box shows blanks.
    std::memset(row + kArticleNameOffset, ' ', kDisplayLength - kArticleNameOffset);
    uint8_t key[255] = {};
    std::memcpy(key, count.cikk, sizeof count.cikk);
    schema::CTORZS_Record article{};
    if (man_.Ctorzs()->btrv(engine::op::kGetEqual, &article, 0, key))
        std::memcpy(row + kArticleNameOffset, article.cnev, sizeof article.cnev);
    // The key is cleared again, or the tail of a longer article code would stay behind the
    // warehouse code.
    std::memset(key, 0, sizeof key);
    std::memcpy(key, count.raktar, sizeof count.raktar);
    schema::UGYFEL_Record partner{};
    if (!QByteArray(count.raktar, sizeof count.raktar).trimmed().isEmpty()
        && man_.Ugyfel()->btrv(engine::op::kGetEqual, &partner, 0, key))
        std::memcpy(row + kWarehouseNameOffset, partner.nev, sizeof partner.nev);
    if (count.lokazon != 0) {
        const TCountBox box = CountBoxById(location_, count.lokazon);
        PutText(row + kBoxCodeOffset, box.Code, 12);
        PutText(row + kBoxNameOffset, box.Name, 40);
    }
    return true;
}

} // namespace stocktaking
