#include "tools/nymsze/TEditorForm.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

namespace nymsze {

const QStringList& BuiltInFieldNames()
{
    static const QStringList names = {
        u"*$EuroBrutto"_qs, u"*$EuroNetto"_qs, u"*%-os ÁFA 1"_qs, u"*%-os ÁFA 2"_qs, u"*%-os ÁFA 3"_qs,
        u"*ÁFA alap 1"_qs, u"*ÁFA alap 2"_qs, u"*ÁFA alap 3"_qs, u"*ÁFA érték 1"_qs, u"*ÁFA érték 2"_qs,
        u"*ÁFA érték 3"_qs, u"*ÁFA össz 1"_qs, u"*ÁFA össz 2"_qs, u"*ÁFA össz 3"_qs, u"*Aláírás"_qs, u"*Aláíró"_qs,
        u"*AltÁrfolyam"_qs, u"*Asterix 0,00 Ft"_qs, u"*Azaz 0,00 Ft"_qs, u"*Bázis érték"_qs, u"*Beérkezés"_qs,
        u"*Bizonylat gyüjtô"_qs, u"*Bizonylat gyüjtô név"_qs, u"*Bruttó tömeg"_qs, u"*DevÁrfolyam"_qs, u"*Deviza"_qs,
        u"*Előlegmentes Adó"_qs, u"*Előlegmentes Brutto"_qs, u"*Engedély"_qs, u"*Engedmény"_qs, u"*Engedmény%"_qs,
        u"*Érték"_qs, u"*ÉrtékAltDev"_qs, u"*ÉrtékHomeDev"_qs, u"*Esedékesség"_qs, u"*EuroÁrfolyam"_qs,
        u"*Felszólítás"_qs, u"*Fizetési mód"_qs, u"*FizVevő adószám"_qs, u"*FizVevő bankneve"_qs,
        u"*FizVevő bankszla.szám1"_qs, u"*FizVevő címe (utca, házszám)"_qs, u"*FizVevő címe (város)"_qs,
        u"*FizVevő EUadószám"_qs, u"*FizVevő irányítószáma"_qs, u"*FizVevő kód"_qs, u"*FizVevő neve"_qs,
        u"*FizVevő ország"_qs, u"*Főkönyvi szám"_qs, u"*Fuvar"_qs, u"*Hivatkozás"_qs,
        u"*HivVevő címe (utca, házszám)"_qs, u"*HivVevő címe (város)"_qs, u"*HivVevő irányítószáma"_qs,
        u"*HivVevő neve"_qs, u"*HivVevő ország"_qs, u"*HivVevő telephely"_qs, u"*HivVevő telepIrsz"_qs,
        u"*HivVevő telepUtca"_qs, u"*HivVevő telepVáros"_qs, u"*Idegen bizonylat-azonosító"_qs, u"*Iktatószám"_qs,
        u"*Kiállító"_qs, u"*Költséghely"_qs, u"*Levélcím címe (utca, házszám)"_qs, u"*Levélcím címe (város)"_qs,
        u"*Levélcím irányítószáma"_qs, u"*Levélcím név"_qs, u"*Levélcím ország"_qs, u"*Megjegyzés1"_qs,
        u"*Megjegyzés2"_qs, u"*Megjegyzés3"_qs, u"*Megjegyzés4"_qs, u"*Megjegyzés5"_qs, u"*Mennyiség"_qs,
        u"*Munkaszámkód"_qs, u"*Munkaszámnév"_qs, u"*Napi dátum"_qs, u"*Nettó tömeg"_qs, u"*Nyomtatás ideje"_qs,
        u"*Oldal"_qs, u"*Paritás"_qs, u"*Partner idegen kód"_qs, u"*Partner kód"_qs, u"*Példány"_qs, u"*Raktár"_qs,
        u"*Raktár címe (utca, házszám)"_qs, u"*Raktár címe (város)"_qs, u"*Raktár irányítószáma"_qs,
        u"*Raktár neve"_qs, u"*Rendelés dátuma"_qs, u"*SumAdo"_qs, u"*SumAdo AltDev"_qs, u"*SumAdo HomeDev"_qs,
        u"*SumAlap"_qs, u"*SumBruttóTömeg"_qs, u"*SumNettóTömeg"_qs, u"*Szállítás módja"_qs, u"*Szállítási cím"_qs,
        u"*Szállítási név"_qs, u"*Szállító adószám"_qs, u"*Szállító bankneve"_qs, u"*Szállító bankszla.szám1"_qs,
        u"*Szállító címe (utca, házszám)"_qs, u"*Szállító címe (város)"_qs, u"*Szállító EUadószám"_qs,
        u"*Szállító irányítószáma"_qs, u"*Szállító neve"_qs, u"*Szállitó ország"_qs, u"*Szállító rendelés dátum1"_qs,
        u"*Szállító rendelés dátum2"_qs, u"*Szállító rendelés dátum3"_qs, u"*Számla kelt"_qs,
        u"*Számlaérték Brutto"_qs, u"*Számlaérték Brutto AltDev"_qs, u"*Számlaérték Brutto Asterix"_qs,
        u"*Számlaérték Brutto HomeDev"_qs, u"*Számlaérték Netto"_qs, u"*Számlaérték Netto AltDev"_qs,
        u"*Számlaérték Netto HomeDev"_qs, u"*Számlaszám"_qs, u"*DervanoszSorszam"_qs, u"*TAECikkKód"_qs,
        u"*TAECikkNév"_qs, u"*TAELeir"_qs, u"*TAEMarad"_qs, u"*TAEVtsz"_qs, u"*Teljesítés dátuma"_qs, u"*TetAdó"_qs,
        u"*TetAdóAltDev"_qs, u"*TetAdóHomeDev"_qs, u"*TetBruttó"_qs, u"*TetBruttóAltDev"_qs,
        u"*TetBruttóHomeDev"_qs, u"*Titulus"_qs, u"*Tulajdonos"_qs, u"*Ügyintéző"_qs, u"*Vevő adószám"_qs,
        u"*Vevő bankneve"_qs, u"*Vevő bankszla.szám1"_qs, u"*Vevő címe (utca, házszám)"_qs,
        u"*Vevő címe (város)"_qs, u"*Vevő EUadószám"_qs, u"*Vevő irányítószáma"_qs, u"*Vevő neve"_qs,
        u"*Vevő ország"_qs, u"*Vevő telephely"_qs, u"*Vevő telepIrsz"_qs, u"*Vevő telepUtca"_qs,
        u"*Vevő telepVáros"_qs,
        u"+$EuroBrutto"_qs, u"+$EuroNetto"_qs, u"+AFA"_qs, u"+Azonosító"_qs, u"+Bázis ár"_qs, u"+Bázis érték"_qs,
        u"+Bizonylat érték"_qs, u"+BruttóÁr"_qs, u"+CikkCsop1"_qs, u"+CikkCsop2"_qs, u"+CikkCsop3"_qs,
        u"+Cikk-kód"_qs, u"+Cikknév"_qs, u"+Dátum"_qs, u"+Dolgozó[1]"_qs, u"+Dolgozó[2]"_qs, u"+Egységár"_qs,
        u"+Engedmény"_qs, u"+Engedmény%"_qs, u"+Érték"_qs, u"+Érték1"_qs, u"+ÉrtékAltDev"_qs, u"+ÉrtékDev"_qs,
        u"+ÉrtékHomeDev"_qs, u"+Fizetési határidő"_qs, u"+IdegenCikk-kód"_qs, u"+ITJ"_qs, u"+Követel"_qs,
        u"+Lokáció"_qs, u"+Megjegyzés"_qs, u"+Mennyiség"_qs, u"+Mennyiség 1-2"_qs, u"+Mennyiség egység"_qs,
        u"+Mennyiség egység 2"_qs, u"+Mennyiség egység neve"_qs, u"+Mennyiség egység neve 2"_qs, u"+Munkaszám"_qs,
        u"+MunkaszámNév"_qs, u"+MüszakiLeíró"_qs, u"+Sor"_qs, u"+Szabadkészlet"_qs, u"+Szállító deviza ár"_qs,
        u"+Szállító katalógus ár"_qs, u"+SzállítóCikk-kód"_qs, u"+SzállítóCikknév"_qs, u"+TartozásDev"_qs,
        u"+Tartozik"_qs, u"+Teljesítés dátuma"_qs, u"+Teljesítve"_qs, u"+TeljesítveDev"_qs, u"+TetAdó"_qs,
        u"+TetAdóAltDev"_qs, u"+TetAdóHomeDev"_qs, u"+TetBruttó"_qs, u"+TetBruttóAltDev"_qs,
        u"+TetBruttóHomeDev"_qs, u"+TetBruttóTömeg"_qs, u"+TetJovairÉrték"_qs, u"+TetJovairMenyiség"_qs,
        u"+TetNettóTömeg"_qs, u"+ÜgyfélDeviza"_qs, u"+Ügyletkód"_qs, u"+Változatnév"_qs, u"+Vevő katalógus ár"_qs,
        u"+VevőCikk-kód"_qs, u"+VevőCikknév"_qs, u"+Vonalkód"_qs,
    };
    return names;
}

QStringList MaskFieldList(const QString& folder)
{
    QStringList names = BuiltInFieldNames() + ReadMaskIniFields(folder);
    QCollator collator{QLocale(QLocale::Hungarian, QLocale::Hungary)};
    std::stable_sort(names.begin(), names.end(),
                     [&collator](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    return names;
}

} // namespace nymsze
