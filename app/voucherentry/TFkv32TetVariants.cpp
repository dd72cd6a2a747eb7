// The variant composition of a product row: "&Gyártmány" edits the
// components of the row's product structure in the product variants window
// and keeps them in the row's companion; the variant column takes the
// structure's version.
#include "app/masterdata/variants/TVariaForm.h"
#include "app/picklists/common/TSlStruc.h"
#include "app/voucherentry/TBizfejForm.h"
#include "app/voucherentry/TFkv32Tet.h"
#include "app/voucherentry/TFkv32TetText.h"
#include "app/vouchers/RecordOps.h"
#include "base/core/TSysr.h"
#include "base/grids/TXGrid.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/STRFEJ.h"
#include "schema/records/STRTET.h"

#include <cstring>

using namespace vouchers;
using itemtext::Padded;
using itemtext::Text;

namespace {

// Article kinds, by isz, that GyartClick accepts; for an article of another kind it returns
// without opening the window.
constexpr uint8_t kProduct = 5;
constexpr uint8_t kProductWithStructure = 6;

// Turns a kept component into a line of the variants window; azon and leiras travel as szoveg1 and
// szoveg2. A null component means the article record was not found: the name is then filled with
// question marks, but the line stays in the list with its quantity and price.
TVariantLine LineOf(const TComponentEntry& entry, const schema::CTORZS_Record* component)
{
    TVariantLine line{};
    std::memcpy(line.kod, entry.kckod, sizeof line.kod);
    if (component)
        std::memcpy(line.nev, component->cnev, sizeof line.nev);
    else
        std::memset(line.nev, '?', sizeof line.nev);
    line.menny = entry.menny;
    line.ar = entry.ar;
    line.oszto = entry.oszto;
    std::memcpy(line.szoveg1, entry.azon, sizeof line.szoveg1);
    std::memcpy(line.szoveg2, entry.leiras, sizeof line.szoveg2);
    line.serials = entry.serials;
    return line;
}

// The way back from LineOf. The name is dropped because GyartClick reads it from the article file
// at each opening, and sor comes from the caller, since lines may have been added or removed.
TComponentEntry EntryOf(const TVariantLine& line, uint8_t number)
{
    TComponentEntry entry{};
    entry.sor = number;
    std::memcpy(entry.kckod, line.kod, sizeof entry.kckod);
    entry.menny = line.menny;
    entry.ar = line.ar;
    entry.oszto = line.oszto;
    std::memcpy(entry.azon, line.szoveg1, sizeof entry.azon);
    std::memcpy(entry.leiras, line.szoveg2, sizeof entry.leiras);
    entry.serials = line.serials;
    return entry;
}

} // namespace

// Works on a copy of the component list: the entries become lines, the window edits the lines, and
// only Result 1 writes them back and reprices the row. The companion and its first component list
// are already stored before the window opens, so they remain after a cancel.
void TFkv32Tet::GyartClick()
{
    const int row = tetelek->Row();
    if (row < 1)
        return;
    TTopMan& man = header_->Tables();
    schema::CTORZS_Record product{};
    if (!ops::ReadEqual(man.Ctorzs(), 0, Padded<8>(CellText(cCkod, row)).constData(), 8, product)
        || product.stat == 0 || (product.isz != kProduct && product.isz != kProductWithStructure))
        return;
    TTetelRow companion = TetelRow(row);
    // The handle must be set on the row, as it is what ties the new companion to it.
    if (companion.IsNone()) {
        companion = TTetelRow::Create(header_->SideLists);
        tetelek->SetRowObject(row, companion.Handle());
    }
    TItemSideList& side = companion.Lists();
    // The product structure is read only while the row has no components; later openings start
    // from the edited list.
    if (side.components.empty()) {
        uint8_t key[9];
        std::memcpy(key, product.ckod, 8);
        // The structure key is the 8-byte article code and one version byte: a cell showing 3
        // gives byte 3, an empty cell gives 0.
        key[8] = uint8_t(CellText(cVjel, row).toUInt());
        schema::STRFEJ_Record structure{};
        if (ops::ReadEqual(man.Strfej(), 0, key, sizeof key, structure) && structure.stat > 0)
            for (int item = 1; item <= structure.db; ++item) {
                // An item's key is the structure key followed by its number, counted from 1.
                uint8_t itemKey[10];
                std::memcpy(itemKey, key, sizeof key);
                itemKey[9] = uint8_t(item);
                schema::STRTET_Record part{};
                if (!ops::ReadEqual(man.Strtet(), 0, itemKey, sizeof itemKey, part))
                    continue;
                TComponentEntry entry{};
                // Numbered by list position, not by item: if item 2 of 3 can't be read, items 1
                // and 3 become sor 1 and 2.
                entry.sor = uint8_t(side.components.size() + 1);
                std::memcpy(entry.kckod, part.kod, sizeof entry.kckod);
                entry.menny = part.norma;
                entry.ar = part.ar;
                entry.oszto = part.oszto;
                std::memset(entry.azon, ' ', sizeof entry.azon);
                std::memset(entry.leiras, ' ', sizeof entry.leiras);
                side.components.push_back(entry);
            }
    }
    std::vector<TVariantLine> lines;
    for (const TComponentEntry& entry : side.components) {
        schema::CTORZS_Record component{};
        const bool found = ops::ReadEqual(man.Ctorzs(), 0, entry.kckod, 8, component);
        lines.push_back(LineOf(entry, found ? &component : nullptr));
    }
    TVariaForm form(this, man);
    form.setWindowTitle(form.windowTitle() + QStringLiteral(" (") + Text(product.cnev) + QStringLiteral(")"));
    form.Start(lines, QByteArray(header_->Header.kulso_rakt, 6), header_->Header.btip,
               float(CellNumber(cMenny, row)), Sysr().bizmin ? man.Bizmin() : nullptr, &side.componentSerials);
    ShowModalScripted(&form);
    if (form.Result != 1)
        return;
    changed_ = true;
    // The list is rebuilt whole, so sor runs from 1 again in the order the window returned.
    side.components.clear();
    double unitPrice = 0;
    for (const TVariantLine& line : form.Lines()) {
        side.components.push_back(EntryOf(line, uint8_t(side.components.size() + 1)));
        unitPrice += TVariaForm::LineValue(line.menny, line.ar, line.oszto);
    }
    // With termekar set, the edited components are kept but the row's value stays as it was.
    if (Sysr().termekar)
        return;
    // The line values add up to the price of one product: lines worth 100 and 50 give 150, and a
    // quantity of 3 makes the row 450.
    const double value = CellNumber(cMenny, row) * unitPrice;
    SetNumber(cErtek, row, value, Sysr().kpkerekit);
    SetNumber(cDevertek, row, value, Sysr().kpdevker);
    bruttotable();
}

// The variant column: an article with several structures picks one from
// the structure list, else the column takes their count.
void TFkv32Tet::VariantColumnEnter(int row)
{
    const QByteArray article = Padded<8>(CellText(cCkod, row));
    int count = 0;
    schema::STRFEJ_Record structure{};
    uint8_t key[255] = {};
    std::memcpy(key, article.constData(), 8);
    TTopFile* headers = header_->Tables().Strfej();
    // The zero bytes after the article code make the search start at the article's lowest key.
    // Each record is compared with article and not with key, because Btrieve returns the found key
    // in that buffer. The first record of another article ends the count.
    for (bool more = headers->btrv(engine::op::kGetGreaterOrEqual, &structure, 0, key)
                     && std::memcmp(structure.kod, article.constData(), 8) == 0;
         more; more = headers->btrv(engine::op::kGetNext, &structure, 0, key)
                      && std::memcmp(structure.kod, article.constData(), 8) == 0)
        ++count;
    if (count > 1)
        OpenStructureList(row);
    else
        WriteCell(cVjel, row, QString::number(count));
}

// The list window is built once and reused, so what depends on the row is set again at each call.
// listRow_ and listCol_ keep the cell the list was opened for.
void TFkv32Tet::OpenStructureList(int row)
{
    listRow_ = row;
    listCol_ = cVjel;
    TTopMan& man = header_->Tables();
    if (!structureList_) {
        structureList_ = new TSlStruc(this);
        structureList_->ArticleFile = man.Ctorzs();
        structureList_->lista->AssignTopFile(man.Strfej());
        // variafilif: only the structures of the row's article.
        structureList_->OnExtraFilter = [this](TLstd* sender, uint8_t) {
            return std::memcmp(sender->Buffer, structureArticle_.constData(), 8) == 0;
        };
    }
    // Must be set before Execute: the filter reads this member at the time it runs, not a copy
    // taken when the list was built.
    structureArticle_ = Padded<8>(CellText(cCkod, row));
    chosenStructure_ = {};
    std::memcpy(chosenStructure_.kod, structureArticle_.constData(), 8);
    structureList_->Execute(&chosenStructure_);
}
