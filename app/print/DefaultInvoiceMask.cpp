/*
 * Builds the two page layouts of the starting invoice form in memory and writes them into a mask
 * file freshly created from the template. AddCommonFields gives both layouts the same header,
 * column titles and item row; each then gets its own item count and the fields below the items.
 * Positions are fixed page coordinates, so the row constants, the item counts and the tops of the
 * lower fields have to be changed together.
 */
#include "app/print/DefaultInvoiceMask.h"

#include "base/masks/TMaskFile.h"

namespace {

// Top of the first item row, 25 below the column titles at 290. With a row distance of 20 the
// tenth row of the final page starts at 315 + 9 * 20 = 495, which leaves room before the VAT rows
// at 540.
constexpr int kItemTop = 315;
constexpr int kRowDistance = 20;

TMaskField Field(const QString& name, int left, int top, int width, int alignment = 0, int size = 9,
                 uint8_t style = 0, int height = 0)
{
    // DefaultMaskField takes the style before the size, the reverse of this function's own
    // parameters. Both are numbers, so a mix-up would compile.
    TMaskField field = DefaultMaskField(name, left, top, width, alignment, style, size);
    // A header field is looked up by its text, as the editor places it;
    // the page and copy counters print their number alone.
    if (name == u"*Oldal" || name == u"*Példány")
        field.text.clear();
    field.height = height;
    return field;
}

// What every page shows: the number's bar code, title, counters, the two
// parties, the voucher's dates and the item rows with their column titles.
void AddCommonFields(TMaskPage& page)
{
    auto& f = page.fields;
    // The voucher number as a Code 128 B bar code (mask type 7).
    TMaskField number = Field(u"*Számlaszám"_qs, 40, 25, 270, 0, 9, 0, 45);
    number.barcode = 7;
    f.push_back(number);
    f.push_back(Field(u"SZÁMLA"_qs, 250, 30, 300, 2, 16, 1, 28));
    f.push_back(Field(u"*Oldal"_qs, 600, 30, 150, 1));
    f.push_back(Field(u"*Példány"_qs, 600, 50, 150, 1));
    f.push_back(Field(u"Eladó:"_qs, 40, 90, 340, 0, 9, 1));
    f.push_back(Field(u"*Szállító neve"_qs, 40, 110, 340));
    f.push_back(Field(u"*Szállító irányítószáma"_qs, 40, 130, 55));
    f.push_back(Field(u"*Szállító címe (város)"_qs, 95, 130, 285));
    f.push_back(Field(u"*Szállító címe (utca, házszám)"_qs, 40, 150, 340));
    f.push_back(Field(u"Adószám:"_qs, 40, 170, 70));
    f.push_back(Field(u"*Szállító adószám"_qs, 110, 170, 270));
    f.push_back(Field(u"Vevő:"_qs, 420, 90, 340, 0, 9, 1));
    f.push_back(Field(u"*Vevő neve"_qs, 420, 110, 340));
    f.push_back(Field(u"*Vevő irányítószáma"_qs, 420, 130, 55));
    f.push_back(Field(u"*Vevő címe (város)"_qs, 475, 130, 285));
    f.push_back(Field(u"*Vevő címe (utca, házszám)"_qs, 420, 150, 340));
    f.push_back(Field(u"Adószám:"_qs, 420, 170, 70));
    f.push_back(Field(u"*Vevő adószám"_qs, 490, 170, 270));
    f.push_back(Field(u"Számlaszám:"_qs, 40, 210, 110));
    f.push_back(Field(u"*Számlaszám"_qs, 150, 210, 230, 0, 9, 1));
    f.push_back(Field(u"Kelt:"_qs, 420, 210, 110));
    f.push_back(Field(u"*Számla kelt"_qs, 530, 210, 230));
    f.push_back(Field(u"Teljesítés:"_qs, 40, 230, 110));
    f.push_back(Field(u"*Teljesítés dátuma"_qs, 150, 230, 230));
    f.push_back(Field(u"Esedékesség:"_qs, 420, 230, 110));
    f.push_back(Field(u"*Esedékesség"_qs, 530, 230, 230));
    f.push_back(Field(u"Fizetési mód:"_qs, 40, 250, 110));
    f.push_back(Field(u"*Fizetési mód"_qs, 150, 250, 230));
    f.push_back(Field(u"Sor"_qs, 40, 290, 30, 0, 9, 1));
    f.push_back(Field(u"Megnevezés"_qs, 75, 290, 260, 0, 9, 1));
    f.push_back(Field(u"Mennyiség"_qs, 340, 290, 115, 1, 9, 1));
    f.push_back(Field(u"Egységár"_qs, 460, 290, 90, 1, 9, 1));
    f.push_back(Field(u"ÁFA"_qs, 555, 290, 70, 0, 9, 1));
    f.push_back(Field(u"Érték"_qs, 630, 290, 125, 1, 9, 1));
    // Only the first item row is placed; rowDistance and the page's itemCount describe the rows
    // below it.
    f.push_back(Field(u"+Sor"_qs, 40, kItemTop, 30));
    f.push_back(Field(u"+Cikknév"_qs, 75, kItemTop, 260));
    f.push_back(Field(u"+Mennyiség"_qs, 340, kItemTop, 80, 1));
    f.push_back(Field(u"+Mennyiség egység"_qs, 425, kItemTop, 30));
    f.push_back(Field(u"+Egységár"_qs, 460, kItemTop, 90, 1));
    f.push_back(Field(u"+AFA"_qs, 555, kItemTop, 70));
    f.push_back(Field(u"+Érték"_qs, 630, kItemTop, 125, 1));
    page.rowDistance = kRowDistance;
}

} // namespace

void WriteDefaultInvoiceMask(const QString& templateFolder, const QString& path)
{
    // Create comes first, as the mask opened next is the file it makes.
    TMaskFile::Create(templateFolder, path);
    TMaskFile mask(path);
    const QString form = u"Számla"_qs;

    TMaskPage final;
    AddCommonFields(final);
    final.itemCount = kDefaultMaskFinalLines;
    auto& f = final.fields;
    for (int n = 1; n <= 3; ++n) {
        // The VAT rows lie at 540, 560 and 580 and end above the totals at 610. The digit
        // completes the token, as in "*ÁFA alap 2".
        const int top = 540 + (n - 1) * 20;
        const QString digit = QString::number(n);
        f.push_back(Field(u"*%-os ÁFA "_qs + digit, 40, top, 300));
        f.push_back(Field(u"*ÁFA alap "_qs + digit, 350, top, 130, 1));
        f.push_back(Field(u"*ÁFA érték "_qs + digit, 490, top, 130, 1));
        f.push_back(Field(u"*ÁFA össz "_qs + digit, 630, top, 125, 1));
    }
    f.push_back(Field(u"Nettó érték:"_qs, 420, 610, 200));
    f.push_back(Field(u"*Számlaérték Netto"_qs, 630, 610, 125, 1));
    f.push_back(Field(u"ÁFA összesen:"_qs, 420, 630, 200));
    f.push_back(Field(u"*SumAdo"_qs, 630, 630, 125, 1));
    f.push_back(Field(u"Fizetendő:"_qs, 420, 650, 200, 0, 10, 1));
    // Starts further left than the other totals to fit the larger bold text, but keeps their right
    // edge: 600 + 155 = 630 + 125 = 755.
    f.push_back(Field(u"*Számlaérték Brutto"_qs, 600, 650, 155, 1, 10, 1));
    f.push_back(Field(u"*Azaz 0,00 Ft"_qs, 40, 685, 715, 0, 9, 2, 36));
    f.push_back(Field(u"*Megjegyzés1"_qs, 40, 730, 715, 0, 9, 0, 60));
    f.push_back(Field(u"Kiállító:"_qs, 420, 820, 80));
    f.push_back(Field(u"*Kiállító"_qs, 500, 820, 255));
    // Layout 0 is the final or only page and layout 1 a page before it; the pagination relies on
    // these numbers.
    mask.WritePage(form, 0, final);

    TMaskPage other;
    AddCommonFields(other);
    other.itemCount = kDefaultMaskOtherLines;
    // With 20 rows this line lies at 315 + 20 * 20 + 10 = 725, ten below the end of the last row.
    other.fields.push_back(Field(u"Folytatás a következő oldalon"_qs, 40, kItemTop + kDefaultMaskOtherLines * kRowDistance + 10, 715, 1, 8, 2));
    mask.WritePage(form, 1, other);
}
