// The function table of the engine in its fixed order (a function's position
// is its dispatch code) with the texts the function catalogue shows: the
// explanation, a line break, then the syntax line.
#include "app/designedlists/engine/TDesignCom.h"

namespace designedlists {

namespace {

// Joins the two texts of a catalogue entry. The explanation may hold line breaks of its own, so
// the syntax is what follows the last break, not the first. With no syntax the explanation stands
// alone, without an empty line after it.
QString Described(const QString& explanation, const QString& syntax)
{
    return syntax.isEmpty() ? explanation : explanation + u'\n' + syntax;
}

} // namespace

// The place of a name in this list is the Kind number used in the function table: 0 gives
// "Általános" and 1 gives "Rendszerfüggvények". Reordering the names would put the functions under
// the wrong heading.
QStringList TDesignCom::KindNames()
{
    return {QStringLiteral("Általános"), QStringLiteral("Rendszerfüggvények")};
}

// Fills functions_ and then derives both indexes from it. Each call builds everything anew, so
// calling it again does not add the functions twice.
void TDesignCom::RegisterFunctions()
{
    // Explanations used by more than one function are built once here, so a change of wording
    // reaches all the entries that share it.
    const QString customer = QStringLiteral(
        "A fizetési határido szerint lejárt, illetve pénzügyileg rendezetlen vevőszámlák egyenlege. A DatumTól a "
        "könyvelési év első napja, a DátumIg a vizsgált fizetési határidő");
    // Works on a copy, because replace changes the string in place and the customer text is still
    // needed unchanged for its own two entries.
    const QString supplier = QString(customer).replace(QStringLiteral("vevőszámlák"), QStringLiteral("szállítószámlák"));
    const QString withoutMembers = QStringLiteral("A partnernek (gyüjtőnek) megadott partnerek nélkül");
    const QString aged = QStringLiteral("Általános paraméterben meghatározott cellára mutató adott napra számított kintlévőség");
    const QString stock = QStringLiteral(
        "Az ügyfélben megadott raktár készletértéke az általános paraméterben meghatározott ártípus szerint értékelve 0..9");
    // Shared by the two sales functions. The quantity one adds its price type range after it, so
    // text that concerns just one of them belongs in its entry, not here.
    const QString sold = QStringLiteral(
        "Eladott mennyiség költsége az elábé ár szerint, az adott idöszakra a megadott cikk/cikkcsoportban. A Csoport "
        "paraméter értéke 1,2,3A DátumTípus: 0=könyvelés dátuma/1=teljesítés dátuma. MozgasTípus: 0=Minden mozgás/1=Csak "
        "külsö mozgás");
    // Makes the explanation of a function that answers a property of the list, putting the field
    // name at %1: "Partner" gives "A lista tulajdonságaiban beállított Partner mező értéke". These
    // entries have no syntax line.
    auto property = [](const QString& field) {
        return QStringLiteral("A lista tulajdonságaiban beállított %1 mező értéke").arg(field);
    };
    // Order matters more than grouping here: CikkCsoportFirst is 0, CikkCsoportNext is 1, and
    // Konstans at the end is 26. An entry put in the middle or taken out renumbers all those after
    // it, so a new function goes at the end, together with its dispatch code.
    functions_ = {
        {QStringLiteral("CikkCsoportFirst"), 0,
         Described(QStringLiteral("Kódsorrendben az elsö cikkcsoport kódot adja vissza. "),
                   QStringLiteral("CikkCsoportFirst([Kod, Nev])"))},
        {QStringLiteral("CikkCsoportNext"), 0,
         Described(QStringLiteral("Kódsorrendben a következö cikkcsoport kódot adja vissza. "),
                   QStringLiteral("CikkCsoportNext(kod; [Kod, Nev])"))},
        {QStringLiteral("SzamlaEgyenleg"), 0,
         Described(QStringLiteral("Számla egyenlege, amely lehet analitikus, vagy gyüjtőszámla. A függvény a további "
                                  "paramétereket szűrőnek tekinti"),
                   QStringLiteral("SzamlaEgyenleg [dev=EUR]"))},
        {QStringLiteral("LejartBizonylatVevo"), 0, Described(customer, QStringLiteral("LejartBizonylatVevo"))},
        {QStringLiteral("LejartBizonylatSzallito"), 0, Described(supplier, QStringLiteral("LejartBizonylatSzallito"))},
        {QStringLiteral("LejartBizonylatVevoKizaro"), 0,
         Described(customer + u'\n' + withoutMembers, QStringLiteral("LejartBizonylatVevoKizaro"))},
        {QStringLiteral("LejartBizonylatSzallitoKizaro"), 0,
         Described(supplier + u'\n' + withoutMembers, QStringLiteral("LejartBizonylatSzallito"))},
        {QStringLiteral("SzamlaEgyenlegP"), 0,
         Described(QStringLiteral("Az általános mezőben felsorolt számlák, vagy gyüjtoszámlákra értlemezi a "
                                  "SzamlaEgyenleg függvényt"),
                   QStringLiteral("SzamlaEgyenlegP szla1, szla2... [dev=EUR]"))},
        {QStringLiteral("IdoaranyosSzamlaEgyenleg"), 0,
         Described(QStringLiteral("Egy adott számla egyenlegének, a teljesítésdátumtól, a beérkezésdátumig "
                                  "meghatározott időszakra eső érték, időarányos része"),
                   QStringLiteral("IdoaranyosSzamlaEgyenleg"))},
        {QStringLiteral("KorositottKintlevosegKonyvel"), 0, Described(aged, QStringLiteral("KorositottKintlevosegKonyvel"))},
        {QStringLiteral("KorositottKintlevosegMenedzser"), 0,
         Described(aged, QStringLiteral("KorositottKintlevosegMenedzser"))},
        {QStringLiteral("Nev"), 0, Described(QStringLiteral("A paraméterben meghatározott objektum neve"), QStringLiteral("Nev"))},
        {QStringLiteral("Keszletertek"), 0, Described(stock, QStringLiteral("Keszletertek"))},
        {QStringLiteral("KeszletertekIg"), 0,
         Described(stock + u'\n' + QStringLiteral("a Dátum ig mezöben megadott ideig"), QStringLiteral("Keszletertek"))},
        {QStringLiteral("TermelesJellemzo1"), 0,
         Described(QStringLiteral("Termelési jellemzö a megadott cikkre, illetve változatra,\nA paraméterek az "
                                  "általános mezöben, vesszovel elválasztva [c, d, ArTip], ahol c=cikk, d=varia"),
                   QStringLiteral("TermelesJellemzo1"))},
        {QStringLiteral("Egysegar"), 0,
         Described(QStringLiteral("A partner részére adható egységár,\nAz általénos paraméterben megadható a mennyiség"),
                   QStringLiteral("Egysegar"))},
        {QStringLiteral("ListaDátumtól"), 1, property(QStringLiteral("Dátumtól"))},
        {QStringLiteral("ListaDátumig"), 1, property(QStringLiteral("Dátumig"))},
        {QStringLiteral("ListaPartner"), 1, property(QStringLiteral("Partner"))},
        {QStringLiteral("ListaMunkaszám"), 1, property(QStringLiteral("Munkaszám"))},
        {QStringLiteral("ListaMozgáskód"), 1, property(QStringLiteral("Mozgáskód"))},
        {QStringLiteral("ListaCikk"), 1, property(QStringLiteral("Cikk"))},
        {QStringLiteral("ListaFkv"), 1, property(QStringLiteral("Fkv"))},
        {QStringLiteral("EladottMennyiseg_Mozgas"), 0,
         Described(sold + QStringLiteral(" Ártípus:-1..8"),
                   QStringLiteral("EladottMennyiseg_Mozgas(bizonylattípus; Csoport; DatumTipus; MozgasTípus; Ártípus)"))},
        {QStringLiteral("EladottErtek_Mozgas"), 0,
         Described(sold, QStringLiteral("EladottErtek_Mozgas(bizonylattípus; Csoport; DatumTipus; MozgasTípus)"))},
        {QStringLiteral("Elabe"), 0,
         Described(QStringLiteral("Eladott áru beszerzési értéke"),
                   QStringLiteral("Az gazdasági év elejétől a megadott dátumig, az adott cikk elábé értéke"))},
        {QStringLiteral("Konstans"), 0, QStringLiteral("Állandó érték. Számításokban részt vehet")},
    };
    // Both indexes hold positions in the table, so they are emptied before being filled from the
    // new one.
    byName_.clear();
    byKind_.clear();
    for (int position = 0; position < int(functions_.size()); ++position) {
        // Names are stored in upper case, accented letters included, so a lookup must convert its
        // name the same way: "Nev" is found as "NEV" and gives 11. Two names differing just in
        // case would share one key, and the later position would win.
        byName_[functions_[size_t(position)].Name.toUpper()] = position;
        // Ties each position to its kind, so the functions of one heading can be found without
        // searching the table. Positions are added in rising order.
        byKind_.emplace(functions_[size_t(position)].Kind, position);
    }
}

} // namespace designedlists
