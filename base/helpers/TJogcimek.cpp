#include "base/helpers/TJogcimek.h"

#include <iterator>

namespace {

struct TTitle {
    std::uint8_t Kind;
    const char16_t* Title;
    bool Flag;
};

// The titles are held as written; they do not pass the message table.
const TTitle Titles[] = {
    {1, u"Fizetett szabadság", false},
    {3, u"Egyedülálló szülő", false},
    {0, u"Családi pótlék", false},
    {0, u"Családi kedvezmény", false},
    {0, u"Táppénz alap", false},
    {2, u"Egészségbiztosítási járulék alap", false},
    {3, u"Munkaórák száma", true},
    {2, u"Átlagbér", false},
    {0, u"Átlagbér első negyedév", true},
    {0, u"Átlagbér második negyedév", true},
    {0, u"Átlagbér harmadik negyedév", true},
    {0, u"Átlagbér negyedik negyedév", true},
    {3, u"Gyermekápolási", false},
    {2, u"Járulék alap", false},
    {2, u"Tagdíj", false},
    {2, u"Foglalkoztatói kiegészítés", false},
    {0, u"Foglalkoztatói kiegészítés százalék", true},
    {2, u"Munkavállalói kiegészítés", false},
    {0, u"Munkavállalói kiegészítés százalék", true},
    {4, u"Bértáblában az órák mértéke", false},
    {5, u"Minimálbér", false},
    {0, u"Havibér", true},
    {0, u"Szerződés szerinti bér", true},
    {0, u"Terhességi alap", false},
    {2, u"Adójóváirás", false},
    {2, u"Átlagbér megbizásos", false},
    {1, u"GYED napok", true},
    {2, u"GYED Ft", false},
    {1, u"GYES napok", true},
    {2, u"GYES Ft", false},
    {4, u"Adójóváírás megilleti", false},
    {4, u"Adójóváírás kiegészítés", false},
    {4, u"Dolgozó neme", false},
    {2, u"Nyugdíjjárulék", false},
    {6, u"Halmozott jövedelmek", false},
    {6, u"Ledolgozott havibér", false},
    {6, u"Rendszeres jövedelem", false},
    {6, u"Nem rendszeres jövedelem", false},
    {6, u"Halmozott adójóváírás", false},
    {2, u"Aktuális havi adójóváirás", false},
    {4, u"Heti munkaórák száma", false},
    {7, u"START-kártyás bértábla", true},
    {7, u"Álláskereső bértábla", true},
    {4, u"Alkalmazás minősége", false},
    {4, u"Alkalmazás minősége 1", false},
    {4, u"Munkaidő típusa (Foglalkoztatás)", false},
    {4, u"Dolgozó állampolgársága", false},
    {1, u"Gyermekek után járó szabadság", true},
    {4, u"START járulékfizetési kód", false},
    {1, u"Beteg szabadság", false},
};

} // namespace

TJogcimek::TJogcimek()
{
    lista_.reserve(std::size(Titles));
    for (const TTitle& title : Titles)
        Add(title.Kind, QString::fromUtf16(title.Title), title.Flag);
}

void TJogcimek::Add(std::uint8_t kind, const QString& title, bool flag)
{
    lista_.push_back({kind, title, flag});
}
