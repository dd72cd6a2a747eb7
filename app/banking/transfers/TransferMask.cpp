/*
 * Lays out the default transfer order form in memory and writes it as a single page into a newly
 * created mask file. Names with a leading "*" are the fields PrintOrders fills, and the others are
 * fixed captions. Both sides have to spell a starred name alike, because the name is all that
 * joins a value to its place.
 */
#include "app/banking/transfers/TransferMask.h"

#include "base/masks/TMaskFile.h"

namespace transfers {
namespace {

// The transfer order's fields are printed a size larger than a letter's.
TMaskField TransferMaskField(const QString& name, int left, int top, int width, int alignment = 0, uint8_t style = 0)
{
    return DefaultMaskField(name, left, top, width, alignment, style, 10);
}

} // namespace

void WriteDefaultTransferMask(const QString& templateFolder, const QString& path)
{
    // The file must exist before the mask object below is opened on it.
    TMaskFile::Create(templateFolder, path);
    TMaskFile mask(path);
    TMaskPage page;
    auto& f = page.fields;
    // The numbers are left, top and width. A caption's left and width add up to the left of its
    // value: 40 and 140 give 180, 520 and 100 give 620. Moving or widening a caption therefore
    // means moving its value too.
    f.push_back(TransferMaskField(u"ÁTUTALÁSI MEGBÍZÁS"_qs, 200, 30, 360, 2, 1));
    f.push_back(TransferMaskField(u"Kelt:"_qs, 520, 70, 100));
    f.push_back(TransferMaskField(u"*Számla kelt"_qs, 620, 70, 140));
    f.push_back(TransferMaskField(u"Sorszám:"_qs, 520, 90, 100));
    f.push_back(TransferMaskField(u"*Számlaszám"_qs, 620, 90, 140));
    f.push_back(TransferMaskField(u"Megbízó:"_qs, 40, 120, 140, 0, 1));
    f.push_back(TransferMaskField(u"*Szállító neve"_qs, 180, 120, 400));
    f.push_back(TransferMaskField(u"*Szállító bankneve"_qs, 180, 140, 400));
    f.push_back(TransferMaskField(u"Számlaszám:"_qs, 40, 160, 140));
    f.push_back(TransferMaskField(u"*Szállító bankszla.szám1"_qs, 180, 160, 400));
    f.push_back(TransferMaskField(u"Kedvezményezett:"_qs, 40, 200, 140, 0, 1));
    f.push_back(TransferMaskField(u"*Vevő neve"_qs, 180, 200, 400));
    f.push_back(TransferMaskField(u"*Vevő címe (város)"_qs, 180, 220, 400));
    f.push_back(TransferMaskField(u"Számlaszám:"_qs, 40, 240, 140));
    f.push_back(TransferMaskField(u"*Vevő bankszla.szám1"_qs, 180, 240, 400));
    f.push_back(TransferMaskField(u"Összeg:"_qs, 40, 280, 140, 0, 1));
    f.push_back(TransferMaskField(u"*Számlaérték Brutto"_qs, 180, 280, 200, 1, 1));
    f.push_back(TransferMaskField(u"Értéknap:"_qs, 420, 280, 100));
    f.push_back(TransferMaskField(u"*Teljesítés dátuma"_qs, 520, 280, 200));
    f.push_back(TransferMaskField(u"Közlemény:"_qs, 40, 320, 140));
    // The three note lines match the split in PrintOrders; the last is narrow because it only ever
    // gets an "X" or nothing.
    f.push_back(TransferMaskField(u"*Megjegyzés1"_qs, 180, 320, 400));
    f.push_back(TransferMaskField(u"*Megjegyzés2"_qs, 180, 340, 400));
    f.push_back(TransferMaskField(u"*Megjegyzés3"_qs, 180, 360, 40));
    mask.WritePage(u"Átutalás"_qs, 0, page);
}

} // namespace transfers
