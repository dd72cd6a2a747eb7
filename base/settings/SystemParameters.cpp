/*
 * Fills the system parameter record from the company's SYSTEM file, with presets for much of what
 * the file may leave out, and then completes it from other sources. LoadSystemParameters drives
 * everything: it loads the file into the shared ParamTable, writes the presets, lets a row of
 * readers each copy a group of keys, and derives the year-dependent values and the lists. Bank
 * codes come afterwards from the partner record file, and the VAT rounding comes from the PARAM
 * file. The order matters, because later steps use fields that earlier ones read, such as homedev,
 * bizazon and defbank.
 */
#include "base/settings/SystemParameters.h"

#include "base/core/CodePage.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/records/TTopFile.h"
#include "base/ll/TllIni.h"
#include "base/params/ParamTable.h"
#include "base/settings/ParamReader.h"

#include <QFileInfo>
#include "engine/RecordFiles.h"

using namespace param;

namespace {

QString Numbered(const char* stem, int n)
{
    return QString::fromUtf8(stem) + QString::number(n);
}

// Sets the values that hold when the file lacks a key. The typed reads leave a field untouched in
// that case, so this must run before every reader; run later, it would wipe out what was read.
// Further presets stand beside their reads in the functions below, and a field with neither keeps
// what the caller's record held.
void WritePresets(TSysr& s)
{
    s.rendszjel = "#";
    s.statusz = false;
    s.codepage = u'a';
    // The two bank codes are not keys of the SYSTEM file; ReadBankCodes fills them at the end, and
    // TaxBankCode stays blank when its partner is not found.
    s.DefaultBankCode = Blanks(8);
    s.TaxBankCode = Blanks(8);
    for (bool* flag : {&s.teleph, &s.mennyi, &s.kontener, &s.vevokx, &s.bizmin, &s.cikkfield,
                       &s.ugyffield, &s.kxrtkova, &s.bizfield, &s.metodfej, &s.labfej, &s.MailPlain})
        *flag = false;
    s.nagykod = true;
    s.szlamegjt = 80;
    for (bool* flag : {&s.karbanmod, &s.bizonylmod, &s.partnerk, &s.cikkarban, &s.valid, &s.iktatoszam})
        *flag = true;
    s.vonaldata = 7;
    s.vonalstop = QStringLiteral("1");
    s.vonalpar = "N";
    // With autoiktat on unless the file turns it off, ApplyYearRules computes the fbtip numbers by
    // default.
    s.autoiktat = true;
    s.szamlabez = s.iktatov = s.akcioshow = s.parabszam = false;
    s.preenged = true;
    s.kamatiktat = s.felsziktat = s.postaiktat = 0;
    s.ddmjogok = 3;
    s.ddmdefault = s.ddmrename = false;
    for (QString* folder : {&s.ddmfajlnev, &s.ddmtukroz1, &s.ddmtukroz2, &s.crmutvonal, &s.wrsutvonal,
                            &s.wrdutvonal, &s.cutvonal, &s.ebizdir})
        folder->clear();
    s.wrnyomtat = true;
}

void ReadCompanyAndAccounts(TSysr& s)
{
    // The partner codes defbank and adobank are six characters wide, the width of the key that
    // ReadBankCode searches with.
    ReadFixed(QStringLiteral("defbank"), s.defbank, 6);
    ReadFixed(QStringLiteral("adobank"), s.adobank, 6);
    ReadFixed(QStringLiteral("rendsz.jel"), s.rendszjel, 1);
    ReadText(QStringLiteral("aláíró"), s.alairo, 25);
    ReadText(QStringLiteral("titul"), s.titul, 25);
    ReadText(QStringLiteral("ügyint"), s.ugyint, 25);
    ReadFixed(QStringLiteral("ügyf"), s.ugyf, 6);
    ReadFixed(QStringLiteral("partner"), s.partner, 6);
    // The field's type in TSysr selects the Read overload and with it the type letter and size
    // asked of the table. Changing a field's type therefore changes how its key is read, although
    // nothing in this line shows it.
    Read(QStringLiteral("státusz"), s.statusz);
    Read(QStringLiteral("tajszám"), s.tajszam);
    Read(QStringLiteral("tfkv"), s.tfkv);
    const std::pair<const char16_t*, QByteArray*> accounts[] = {
        {u"áfakód", &s.afakod}, {u"vevőáfa", &s.vevoafa}, {u"szalláfa", &s.szallafa},
        {u"engkód", &s.engkod}, {u"pénztár", &s.penztar}, {u"bank", &s.bank}, {u"nyito", &s.nyito},
        {u"záró", &s.zaro}, {u"kltgszla", &s.kltgszla}, {u"arf+", &s.arfplus}, {u"arf-", &s.arfminus},
        {u"arf*", &s.arfstar}, {u"kerek+", &s.kerekplus}, {u"kerek-", &s.kerekminus}};
    // All these codes are eight bytes wide; an account whose key is missing keeps its former
    // bytes, as there is no preset for it here.
    for (const auto& [key, field] : accounts)
        ReadFixed(QString::fromUtf16(key), *field, 8);
    s.kompkont2 = s.kompkont8 = 0;
    Read(QStringLiteral("kompkont2"), s.kompkont2);
    Read(QStringLiteral("kompkont8"), s.kompkont8);
    s.kompjel = QStringLiteral("!");
    // The preset on the line above must come first, since a missing key leaves the text as it
    // stands.
    ReadText(QStringLiteral("kompjel"), s.kompjel, 11);
    Read(QStringLiteral("postkontir"), s.postkontir);
}

void ReadRoundingAndFlags(TSysr& s)
{
    Read(QStringLiteral("kpkerekit"), s.kpkerekit);
    Read(QStringLiteral("kpdevker"), s.kpdevker);
    Read(QStringLiteral("kpmenytiz"), s.kpmenytiz);
    Read(QStringLiteral("kpartiz"), s.kpartiz);
    Read(QStringLiteral("kpdevartiz"), s.kpdevartiz);
    Read(QStringLiteral("kpengsztiz"), s.kpengsztiz);
    Read(QStringLiteral("kerekítés"), s.kerekites);
    Read(QStringLiteral("bruttóeng"), s.bruttoeng);
    // The tolerance must be set before the read: without the key, 0.0001 stays in force.
    s.zerotol = 0.0001;
    Read(QStringLiteral("zerotol"), s.zerotol);
    s.creditunit = 1000;
    Read(QStringLiteral("creditunit"), s.creditunit);
    Read(QStringLiteral("arresalap"), s.arresalap);
    Read(QStringLiteral("árrés"), s.arres);

    s.brutto = s.biznaplo = false;
    Read(QStringLiteral("bruttó"), s.brutto);
    Read(QStringLiteral("biznapló"), s.biznaplo);
    Read(QStringLiteral("nagykod"), s.nagykod);
    Read(QStringLiteral("karbanmód"), s.karbanmod);
    Read(QStringLiteral("bizonylmód"), s.bizonylmod);
    Read(QStringLiteral("partnerk"), s.partnerk);
    Read(QStringLiteral("cikkarban"), s.cikkarban);
    Read(QStringLiteral("valid"), s.valid);
    Read(QStringLiteral("iktatószám"), s.iktatoszam);
    Read(QStringLiteral("akcioshow"), s.akcioshow);
    s.szlkarban = true;
    Read(QStringLiteral("szlkarban"), s.szlkarban);
    Read(QStringLiteral("preenged"), s.preenged);
    // These three are on unless the file turns them off, so they are set to true just before their
    // reads.
    s.szlevismet = s.rendszkod = s.konyvelmod = true;
    Read(QStringLiteral("szlevismét"), s.szlevismet);
    Read(QStringLiteral("rendszkod"), s.rendszkod);
    Read(QStringLiteral("konyvelmod"), s.konyvelmod);
    Read(QStringLiteral("parabszam"), s.parabszam);
    s.hlimittip = s.adatkont = s.kalkkltg = 0;
    Read(QStringLiteral("kalkkltg"), s.kalkkltg);
    Read(QStringLiteral("hlimittip"), s.hlimittip);
    Read(QStringLiteral("adatkont"), s.adatkont);
    ReadFixed(QStringLiteral("telephely"), s.telephely, 1);
    s.pbizdatum = 10;
    Read(QStringLiteral("pbizdatum"), s.pbizdatum);
}

void ReadPrintingAndPayment(TSysr& s)
{
    const std::tuple<const char16_t*, QByteArray*, int> codes[] = {
        {u"tckód", &s.tckod, 8}, {u"eredelsz", &s.eredelsz, 8}, {u"mérlegered", &s.merlegered, 8},
        {u"aktív", &s.aktiv, 8}, {u"passzív", &s.passziv, 8}, {u"kompenzal", &s.kompenzal, 8},
        {u"garmkod", &s.garmkod, 8}, {u"garbiz", &s.garbiz, 8}, {u"kamatcikk", &s.kamatcikk, 8},
        {u"kamatbiz", &s.kamatbiz, 8}, {u"bankbiztip", &s.bankbiztip, 1}, {u"utaljel", &s.utaljel, 4}};
    // The third member is the fixed width of the field in bytes: 8 for most of these codes, but 1
    // for bankbiztip and 4 for utaljel.
    for (const auto& [key, field, width] : codes)
        ReadFixed(QString::fromUtf16(key), *field, width);
    const std::pair<const char16_t*, std::uint16_t*> words[] = {
        {u"kamatmkod", &s.kamatmkod}, {u"vevőeng1", &s.vevoeng1}, {u"vevőeng7", &s.vevoeng7},
        {u"szalleng2", &s.szalleng2}, {u"szalleng8", &s.szalleng8}, {u"vevőeng12", &s.vevoeng12},
        {u"szalleng13", &s.szalleng13}};
    for (const auto& [key, field] : words)
        Read(QString::fromUtf16(key), *field);
    Read(QStringLiteral("wpluszmin"), s.wpluszmin);
    const std::tuple<const char*, QString*, int> texts[] = {
        {"wkiadbiz", &s.wkiadbiz, 13}, {"wbevetbiz", &s.wbevetbiz, 13}, {"wrendmaszk", &s.wrendmaszk, 13},
        {"wmunkalap", &s.wmunkalap, 13}, {"taeaktival", &s.taeaktival, 13}, {"postfile", &s.postfile, 41},
        {"vonal", &s.vonal, 11}, {"MailFoglal", &s.MailFoglal, 40}};
    // The widths follow ReadText's rule of one less than the number given, so 13 allows a text of
    // 12 characters and 41 one of 40.
    for (const auto& [key, field, width] : texts)
        ReadText(QString::fromLatin1(key), *field, width);
    const std::pair<const char16_t*, std::uint8_t*> bytes[] = {
        {u"p.biz.péld", &s.pbizpeld}, {u"szamlapld", &s.szamlapld}, {u"fizhat", &s.fizhat},
        {u"fizhattip", &s.fizhattip}, {u"altdevmod", &s.altdevmod}};
    for (const auto& [key, field] : bytes)
        Read(QString::fromUtf16(key), *field);
    for (int mode = 1; mode <= 10; ++mode)
        if (mode != 4)
            Read(Numbered("fizhat", mode), s.fizhatn[mode]);
    const std::pair<const char16_t*, bool*> flags[] = {
        {u"p.biz.lap", &s.pbizlap}, {u"értékszám", &s.ertekszam}, {u"feladstat", &s.feladstat},
        {u"szállista", &s.szallista}, {u"szállérték", &s.szallertek}, {u"bankbiz", &s.bankbiz},
        {u"fizhatmod", &s.fizhatmod}, {u"fiztöltmód", &s.fiztoltmod}, {u"fiztöltset", &s.fiztoltset},
        {u"szlafiz", &s.szlafiz}, {u"utalfizhat", &s.utalfizhat}, {u"vonalean13", &s.vonalean13},
        {u"vonalmulti", &s.vonalmulti}};
    for (const auto& [key, field] : flags)
        Read(QString::fromUtf16(key), *field);
    for (int n = 0; n < 20; ++n) {
        // Zero bytes, not blanks, mark an entry whose key is missing, which keeps it apart from
        // one stored as blank. The keys count from 1 and the array from 0, so "brutto1" fills
        // element 0 and "brutto20" element 19.
        s.brutto8[n] = QByteArray(8, '\0');
        ReadFixed(Numbered("brutto", n + 1), s.brutto8[n], 8);
    }
}

void ReadFurtherSettings(TSysr& s)
{
    const std::pair<const char16_t*, bool*> flags[] = {
        {u"jegyz", &s.jegyz}, {u"engmarad", &s.engmarad}, {u"bizfill", &s.bizfill}, {u"termékár", &s.termekar},
        {u"gyáriszám", &s.gyariszam}, {u"wcikk", &s.wcikk}, {u"listamegj", &s.listamegj},
        {u"beérkdat", &s.beerkdat}, {u"min.készl", &s.minkeszl}, {u"min.stop", &s.minstop},
        {u"banklista", &s.banklista}, {u"teljesítés", &s.teljesites}, {u"könyvelés", &s.konyveles},
        {u"beérkezés", &s.beerkezes}, {u"áfatelj", &s.afatelj}, {u"wvarialap", &s.wvarialap},
        {u"wafamuszam", &s.wafamuszam}, {u"wcashsign", &s.wcashsign}, {u"tetelmegj", &s.tetelmegj},
        {u"bizexist", &s.bizexist}, {u"edimasdos8", &s.edimasdos8}, {u"onchain", &s.onchain},
        {u"szlamesum", &s.szlamesum}, {u"megjrep", &s.megjrep}, {u"muszamrep", &s.muszamrep},
        {u"raktar", &s.raktar}, {u"mszamtip", &s.mszamtip}, {u"foglalch", &s.foglalch},
        {u"chargemod", &s.chargemod}, {u"foglaltest", &s.foglaltest}, {u"partdirk", &s.partdirk},
        {u"szlmkarban", &s.szlmkarban}, {u"szlmeng", &s.szlmeng}, {u"fizablak", &s.fizablak},
        {u"pegyedi", &s.pegyedi}, {u"reszszla", &s.reszszla}, {u"rakthely", &s.rakthely},
        {u"devatvezet", &s.devatvezet}, {u"upcase", &s.upcase}, {u"vamannex", &s.vamannex},
        {u"jovairas", &s.jovairas}, {u"aglikvsort", &s.aglikvsort}, {u"szlevkonf", &s.szlevkonf},
        {u"editmuszam", &s.editmuszam}, {u"szlevnomsz", &s.szlevnomsz}, {u"vevszlabnk", &s.vevszlabnk},
        {u"bankmod", &s.bankmod}, {u"dokkonyvel", &s.dokkonyvel}, {u"helyfoglal", &s.helyfoglal},
        {u"crmfelelos", &s.crmfelelos}, {u"rendelok", &s.rendelok}, {u"bankdev", &s.bankdev},
        {u"szallitnev", &s.szallitnev}, {u"vevonev", &s.vevonev}, {u"defrakt", &s.defrakt},
        {u"kdatumdef", &s.kdatumdef}, {u"fiztipmod", &s.fiztipmod}, {u"bizazonmod", &s.bizazonmod},
        {u"nlofkv", &s.nlofkv}, {u"pmautow", &s.pmautow}, {u"pmremove", &s.pmremove}};
    // Of the flags in this table only these two get a preset here; it has to come before the loop
    // that reads them.
    s.pmautow = s.pmremove = false;
    for (const auto& [key, field] : flags)
        Read(QString::fromUtf16(key), *field);
    // A missing column switch leaves the column typable, so its absence is kept.
    const std::pair<const char*, std::optional<bool>*> columns[] = {
        {"fk1fill", &s.fk1fill}, {"fk2fill", &s.fk2fill}, {"fk3fill", &s.fk3fill}, {"fk4fill", &s.fk4fill},
        {"termfill", &s.termfill}, {"menyfill", &s.menyfill}, {"engfill", &s.engfill}, {"arfill", &s.arfill}};
    for (const auto& [key, field] : columns) {
        // ParamValue is asked directly because Read would hide whether the key exists. The result
        // has three states: a stored 0 gives false, another value gives true, and no key gives an
        // empty optional.
        std::uint8_t flag = 0;
        *field = ParamValue(QString::fromLatin1(key), &flag, 'a', 1) ? std::optional<bool>(flag != 0) : std::nullopt;
    }
    const std::pair<const char*, std::uint8_t*> bytes[] = {
        {"pbmegj", &s.pbmegj}, {"itjout", &s.itjout}, {"payord", &s.payord}, {"prekod", &s.prekod},
        {"prekodmod", &s.prekodmod}, {"rendeltip", &s.rendeltip}, {"gyujtotip", &s.gyujtotip},
        {"szlaert1", &s.szlaert1}, {"knum", &s.knum}};
    for (const auto& [key, field] : bytes)
        Read(QString::fromLatin1(key), *field);
    for (int n = 1; n <= 10; ++n) {
        // The number stands inside the key, so Numbered cannot build it: "kint1tol" and "kint1ig"
        // fill element 0 of the two arrays, "kint10tol" and "kint10ig" element 9.
        Read(QStringLiteral("kint%1tol").arg(n), s.kinttol[n - 1]);
        Read(QStringLiteral("kint%1ig").arg(n), s.kintig[n - 1]);
    }
    ReadText(QStringLiteral("rendert1"), s.rendert1, 11);
    ReadText(QStringLiteral("szállell"), s.szallell, 7);
    ReadText(QStringLiteral("tetnevgen"), s.tetnevgen, 41);
    ReadFixed(QStringLiteral("tomegegys"), s.tomegegys, 2);
    ReadText(QStringLiteral("raktstr"), s.raktstr, 255);
    // Eight blanks are the value of both codes when the file leaves them out.
    s.mobilkltg = s.mobilcikk = Blanks(8);
    ReadFixed(QStringLiteral("mobilkltg"), s.mobilkltg, 8);
    ReadFixed(QStringLiteral("mobilcikk"), s.mobilcikk, 8);
    s.mobilatv = 0;
    Read(QStringLiteral("mobilatv"), s.mobilatv);
    Read(QStringLiteral("helyfelt"), s.helyfelt);
    Read(QStringLiteral("utaldoboz"), s.utaldoboz);
    // Just these two of the nine tax words are cleared; the others keep their former value when
    // their key is missing.
    s.expmnbado = s.hullado = 0;
    const std::pair<const char*, std::uint16_t*> taxes[] = {
        {"kozszado", &s.kozszado}, {"kozdevado", &s.kozdevado}, {"kozszolado", &s.kozszolado},
        {"kozszoldev", &s.kozszoldev}, {"kozelolado", &s.kozelolado}, {"kozeloldev", &s.kozeloldev},
        {"impszado", &s.impszado}, {"expmnbado", &s.expmnbado}, {"hullado", &s.hullado}};
    for (const auto& [key, field] : taxes)
        Read(QString::fromLatin1(key), *field);
    const std::pair<const char*, QString*> pages[] = {
        {"bnotesz", &s.bnotesz}, {"pnotesz", &s.pnotesz}, {"tnotesz", &s.tnotesz}, {"rnotesz", &s.rnotesz},
        {"fiznotesz", &s.fiznotesz}, {"kamnotesz", &s.kamnotesz}, {"termnotesz", &s.termnotesz},
        {"gyunotesz", &s.gyunotesz}};
    // A width of 9 leaves room for eight characters.
    for (const auto& [key, field] : pages)
        ReadText(QString::fromLatin1(key), *field, 9);
    const std::tuple<const char*, QString*, int> mailbox[] = {
        {"pmhost", &s.pmhost, 41}, {"pmpop3port", &s.pmpop3port, 11}, {"pmsmtpport", &s.pmsmtpport, 11},
        {"pmuser", &s.pmuser, 41}, {"pmsender", &s.pmsender, 41}, {"pmsubject", &s.pmsubject, 41},
        {"pmfogad", &s.pmfogad, 41}, {"pmkuld", &s.pmkuld, 41}};
    for (const auto& [key, field, width] : mailbox)
        ReadText(QString::fromLatin1(key), *field, width);
    Read(QStringLiteral("pmpassw"), s.pmpassw);
    Read(QStringLiteral("pmindex"), s.pmindex);
}

void ReadVouchers(TSysr& s)
{
    // One digit for each voucher kind: kind 10 reads "pricloseA", while the other keys of the same
    // kind end in the decimal number, as in "iktat10". A larger KindCount would need more digits
    // here, or the index would run past the string.
    static const char HexDigits[] = "0123456789ABCDE";
    for (int n = 0; n < TSysr::KindCount; ++n) {
        ReadText(Numbered("wszmaszk", n), s.wszmaszk[n], 13);
        // The prefix is stored as the file has it; ApplyYearRules adds the year later, so code
        // that needs the final prefix must run after that step.
        ReadFixed(Numbered("bizazon", n), s.bizazon[n], 8);
        Read(QStringLiteral("priclose") + QLatin1Char(HexDigits[n]), s.priclose[n]);
        Read(Numbered("iktat", n), s.iktat[n]);
        // These numbers last only while both autoiktat and iktatov are off, because ApplyYearRules
        // otherwise computes them anew.
        Read(Numbered("fbtip", n), s.fbtip[n]);
    }
    Read(QStringLiteral("bizazonev"), s.bizazonev);
    Read(QStringLiteral("kamatiktat"), s.kamatiktat);
    Read(QStringLiteral("felsziktat"), s.felsziktat);
    Read(QStringLiteral("postaiktat"), s.postaiktat);
    Read(QStringLiteral("autoiktat"), s.autoiktat);
    Read(QStringLiteral("iktatov"), s.iktatov);
    Read(QStringLiteral("szamlabez"), s.szamlabez);
    Read(QStringLiteral("szlamegjt"), s.szlamegjt);
}

void ReadDevicesAndLanguage(TSysr& s)
{
    Read(QStringLiteral("vonalread"), s.vonalread);
    Read(QStringLiteral("vonaldata"), s.vonaldata);
    ReadText(QStringLiteral("vonalstop"), s.vonalstop, 4);
    ReadFixed(QStringLiteral("vonalpar"), s.vonalpar, 1);
    // Upper case makes "n" and "N" in the file the same setting.
    s.vonalpar = s.vonalpar.toUpper();
    // The vonalpoll key is looked up only when vonalread is not 0; otherwise the field keeps its
    // former value.
    if (s.vonalread != 0)
        Read(QStringLiteral("vonalpoll"), s.vonalpoll);

    // homedev is a QString while ReadFixed works on record bytes, so the present value is encoded,
    // offered as the default and decoded again. A missing key thus gives back the currency that
    // was there before. The language code below is handled the same way.
    QByteArray code = ToCp1250(s.homedev);
    ReadFixed(QStringLiteral("homedev"), code, 3);
    s.homedev = FromCp1250(code);
    for (int n = 0; n < 10; ++n) {
        // Both codes of a pair start as three blanks, so an unused number leaves a blank entry
        // instead of an old one.
        s.altdev[n] = s.altlan[n] = Blanks(3);
        ReadFixed(Numbered("altdev", n + 1), s.altdev[n], 3);
        ReadFixed(Numbered("altlan", n + 1), s.altlan[n], 3);
    }
    code = ToCp1250(s.nyelv);
    ReadFixed(QStringLiteral("nyelv"), code, 3);
    s.nyelv = FromCp1250(code);
    // The language is loaded here, before ReadCodedLists takes its names from Rst(); moved after
    // that step, the lists would be built from the texts in force before. A blank code loads
    // nothing.
    if (!s.nyelv.trimmed().isEmpty())
        Rst().LoadLanguage(s.nyelv.trimmed());
    // The local preset replaces the one of WritePresets, so a file without the key gives 'a'
    // whatever the record held.
    QByteArray letter(1, 'a');
    ReadFixed(QStringLiteral("codepage"), letter, 1);
    // The test for an empty array guards the access to its first byte.
    s.codepage = QChar(letter.isEmpty() ? 'a' : letter[0]);
}

void ReadFoldersAndTables(TSysr& s)
{
    ReadText(QStringLiteral("bankdir"), s.bankdir, 41);
    ReadText(QStringLiteral("BankGroup"), s.BankGroup, 32);
    ReadText(QStringLiteral("ebizdir"), s.ebizdir, 41);
    ReadText(QStringLiteral("partdir"), s.partdir, 80);
    ReadText(QStringLiteral("bizkuldir"), s.bizkuldir, 80);
    ReadText(QStringLiteral("szamladir"), s.szamladir, 80);
    Read(QStringLiteral("ddmjogok"), s.ddmjogok);
    Read(QStringLiteral("ddmdefault"), s.ddmdefault);
    Read(QStringLiteral("ddmrename"), s.ddmrename);
    ReadText(QStringLiteral("ddmfajlnev"), s.ddmfajlnev, 81);
    ReadText(QStringLiteral("ddmtukroz1"), s.ddmtukroz1, 81);
    ReadText(QStringLiteral("ddmtukroz2"), s.ddmtukroz2, 81);
    ReadText(QStringLiteral("crmutvonal"), s.crmutvonal, 81);
    ReadText(QStringLiteral("wrsutvonal"), s.wrsutvonal, 81);
    ReadText(QStringLiteral("wrdutvonal"), s.wrdutvonal, 81);
    Read(QStringLiteral("wrnyomtat"), s.wrnyomtat);
    ReadText(QStringLiteral("cutvonal"), s.cutvonal, 81);
    ReadText(QStringLiteral("GandrozId"), s.GandrozId, 11);
    // Keys count to their tenth character: the two support keys differ within it.
    ReadText(QStringLiteral("SupFtpHost"), s.SupportFtpHost, 80);
    ReadText(QStringLiteral("SupFtpPass"), s.SupportFtpPassword, 181);
    Read(QStringLiteral("InstallationNumber"), s.InstallationNumber);
    const std::pair<const char*, bool*> tables[] = {
        {"teleph", &s.teleph}, {"mennyi", &s.mennyi}, {"kontener", &s.kontener}, {"vevokx", &s.vevokx},
        {"bizmin", &s.bizmin}, {"cikkfield", &s.cikkfield}, {"ugyffield", &s.ugyffield},
        {"kxrtkova", &s.kxrtkova}, {"bizfield", &s.bizfield}, {"metodfej", &s.metodfej}, {"labfej", &s.labfej}};
    // WritePresets has turned all of these off, so a switch is on only when the file says so.
    for (const auto& [key, flag] : tables)
        Read(QString::fromLatin1(key), *flag);
    const std::pair<const char*, QString*> mail[] = {
        {"SmtpHost", &s.SmtpHost}, {"PopHost", &s.PopHost}, {"MailUser", &s.MailUser}, {"MailTo", &s.MailTo},
        {"MailFrom", &s.MailFrom}, {"MailSend", &s.MailSend}, {"MailRecv", &s.MailRecv}};
    for (const auto& [key, text] : mail)
        ReadText(QString::fromLatin1(key), *text, 40);
    Read(QStringLiteral("MailPlain"), s.MailPlain);
}

// "a/b" pairs of the eight voucher-kind lists; pair n belongs to key n.
void ReadKindLists(TSysr& s)
{
    static const char16_t* const stems[] = {u"vevő", u"szállító", u"vevőbank", u"szállbank",
                                            u"jováir", u"terhel", u"pénzvesz", u"pénzkiad"};
    for (int kind = 0; kind < 8; ++kind)
        for (int n = 1; n <= 99; ++n) {
            const QString text = TextOf(QString::fromUtf16(stems[kind]) + QString::number(n), 10);
            // "12/3" gives the pair 12 and 3. A missing key reads as an empty text without a slash
            // and gives 0 and 0, as does a text without one.
            const qsizetype slash = text.indexOf(u'/');
            auto& pair = s.KindLists[kind][n - 1];
            pair.first = slash < 0 ? 0 : std::uint16_t(text.left(slash).trimmed().toUInt());
            // At most four characters after the slash are read, and a part that is no number
            // counts as 0.
            pair.second = slash < 0 ? 0 : std::uint16_t(text.mid(slash + 1, 4).trimmed().toUInt());
        }
}

// Fifteen flags from "1,0,1..."; the last listed one repeats, none gives all true.
void ReadFlagSet(const QString& key, std::array<bool, TSysr::KindCount>& flags)
{
    const QString text = TextOf(key, 81);
    bool last = true;
    for (int k = 0; k < TSysr::KindCount; ++k) {
        // Flags stand at the even positions 0, 2, 4 and so on, and the characters between them are
        // not looked at. "1,0" gives true for kind 0, false for kind 1 and, by repetition, false
        // for the rest. A character other than "1" counts as false.
        if (2 * k < text.size())
            last = text[2 * k] == u'1';
        flags[k] = last;
    }
}

// Needs autoiktat, iktatov, bizazonev and the prefixes from ReadVouchers, so it comes after that
// reader. It must run once for each load: a second run would append the year to the prefixes
// again.
void ApplyYearRules(TSysr& s)
{
    // Either switch replaces the fbtip numbers from the file with computed ones, for every voucher
    // kind.
    if (s.autoiktat || s.iktatov)
        for (int n = 0; n < TSysr::KindCount; ++n)
            s.fbtip[n] = s.MakeYearNumber(n, 0);
    for (int n = 0; n < TSysr::KindCount; ++n) {
        s.iktitem[n] = Blanks(3);
        ReadFixed(Numbered("iktitem", n), s.iktitem[n], 3);
    }
    // 0 means that the prefixes carry no year and stay as they were read.
    if (s.bizazonev == 0)
        return;
    const QByteArray year = PrgIni().YearText.toLatin1();
    // With the year "07", the value 1 appends "7" and any other value but 0 appends "07".
    const QByteArray suffix = s.bizazonev == 1 ? year.right(1) : year;
    for (QByteArray& prefix : s.bizazon) {
        // A blank prefix stays blank; with a year added it would no longer look unset.
        if (prefix.trimmed().isEmpty())
            continue;
        // The blanks must go before the year is joined on, or it would land behind them: "SZ"
        // padded to eight with "07" becomes "SZ07" and four blanks. The cut and the padding keep
        // the field at exactly eight bytes.
        prefix = (prefix.trimmed() + suffix).left(8).leftJustified(8, ' ');
    }
}

// Numbered keys stem1, stem2, ... (from `first`) up to the first missing or empty one.
QStringList NumberedTexts(const char* stem, int width, int first = 1)
{
    QStringList texts;
    for (int n = first;; ++n) {
        // TextOf starts from an empty text, so a missing key and an empty one look alike and both
        // end the list. With numbers 1, 2 and 4 in the file, number 4 is not reached.
        const QString text = TextOf(Numbered(stem, n), width);
        if (text.isEmpty())
            break;
        texts << text;
    }
    return texts;
}

// "code,number" (or "code/number"): the code before the separator, the number
// from the up to 10 characters after it.
TSysr::TCodeNumber CodeNumberOf(const QString& text, QChar separator, std::uint8_t kind)
{
    // "K10,250" gives the code "K10" padded to eight bytes and the number 250. Without the
    // separator the whole text is the code and the number is 0.
    const qsizetype at = text.indexOf(separator);
    const QString code = at < 0 ? text : text.left(at);
    const int number = at < 0 ? 0 : text.mid(at + 1, 10).trimmed().toInt();
    // The text is converted to the record code page before the cut, so that the eight are bytes of
    // the record and not characters of the QString.
    return {kind, ToCp1250(code).left(8).leftJustified(8, ' '), number};
}

// "name (code)": the trimmed name and the text between the brackets.
std::pair<QString, QString> NameAndCode(const QString& text)
{
    const qsizetype open = text.indexOf(u'(');
    // Without an opening bracket this search starts at 0, but its result is then dropped by the
    // return below.
    const qsizetype close = text.indexOf(u')', open + 1);
    if (open < 0)
        return {text.trimmed(), QString()};
    // "Posta (3)" gives "Posta" and "3"; when the closing bracket is missing, the rest of the text
    // is the code. The code is not trimmed, because the delivery terms use blanks as part of a
    // fixed-width code.
    return {text.left(open).trimmed(), text.mid(open + 1, close < 0 ? -1 : close - open - 1)};
}

void ReadLists(TSysr& s)
{
    for (std::size_t set = 0; set < s.ovrsz.size(); ++set)
        ReadFlagSet(QString::fromLatin1(TSysr::OvrszKeys[set]), s.ovrsz[set]);
    // The list opens with a 0 of its own, so the value of "cikklpar1" stands at index 1 and list
    // index and key number agree.
    s.cikklpar = {0};
    for (int n = 1;; ++n) {
        // A fresh 0 in each round makes a missing key end the loop; a variable kept from the round
        // before would repeat its value without end.
        std::uint8_t value = 0;
        Read(Numbered("cikklpar", n), value);
        if (value == 0)
            break;
        s.cikklpar << value;
    }
    s.reszado.clear();
    for (const QString& text : NumberedTexts("reszado", 255)) {
        const QStringList parts = text.split(u',');
        TSysr::TReszado entry;
        // "AB,2,5,27.5" gives the code "AB" padded to eight bytes, kind 2, word 5 and rate 27.5.
        // Parts left out at the end read as empty and count as 0.
        entry.Code = ToCp1250(parts.value(0)).left(8).leftJustified(8, ' ');
        const int kind = parts.value(1).trimmed().toInt();
        // With a kind of 15 or more only the code is taken, and the other members keep their
        // defaults; the entry still joins the list.
        if (kind < 15) {
            entry.Kind = std::uint8_t(kind);
            entry.Word = std::uint16_t(parts.value(2).trimmed().toUInt());
            entry.Rate = parts.value(3).trimmed().toFloat();
        }
        s.reszado << entry;
    }
    s.biktat.clear();
    for (const QString& text : NumberedTexts("b_iktat", 80))
        s.biktat << CodeNumberOf(text, u',', 0);
    // Cleared once for both loops below: the "kifiz" codes come first with kind 6, then the
    // "befiz" codes with kind 5, and the kind tells them apart in the one list.
    s.PaymentCodes.clear();
    for (const QString& text : NumberedTexts("kifiz", 80))
        s.PaymentCodes << CodeNumberOf(text, u'/', 6);
    for (const QString& text : NumberedTexts("befiz", 80))
        s.PaymentCodes << CodeNumberOf(text, u'/', 5);
    s.kompar.clear();
    for (const QString& text : NumberedTexts("kompar", 255)) {
        const auto [name, code] = NameAndCode(text);
        // "Name (5)" gives the name and the number 5; a text without brackets gets 0.
        s.kompar.append({name, code.trimmed().toInt()});
    }
    s.kiegado.clear();
    // These keys count from 0, so without "kiegado0" the list is empty even if higher numbers
    // exist.
    for (const QString& text : NumberedTexts("kiegado", 255, 0)) {
        const auto [number, code] = NameAndCode(text);
        // Here the part before the bracket is the number and the code stands inside: "3 (K1)"
        // gives 3 and "K1" padded to eight bytes.
        s.kiegado.append({std::uint8_t(number.toUInt()), ToCp1250(code).left(8).leftJustified(8, ' ')});
    }
    s.garcikk = NumberedTexts("garcikk", 80);
    for (int n = 0; n < TSysr::KindCount; ++n)
        Read(Numbered("bffields", n), s.bffields[n]);
    ReadText(QStringLiteral("helyfeltme"), s.helyfeltme, 13);
}

// The coded lists of the message table: name and the code in brackets.
void ReadCodedLists(TSysr& s)
{
    // Each of the three lists opens with an entry for no choice, so text i of the message table
    // stands at index i + 1.
    s.TransactionKinds = {{QStringLiteral("(0)"), 0}};
    for (int i = 0; i < 20; ++i) {
        const auto [name, code] = NameAndCode(Rst().TransactionKindText(i));
        s.TransactionKinds.append({name, code.toInt()});
    }
    s.TransportModes = {{QStringLiteral("(0)"), 0}};
    for (int i = 0; i < 8; ++i) {
        const auto [name, code] = NameAndCode(Rst().TransportModeText(i));
        s.TransportModes.append({name, code.toInt()});
    }
    s.DeliveryTerms = {{QStringLiteral("(   )"), QByteArray(3, ' ')}};
    for (int i = 0; i < 14; ++i) {
        const auto [name, code] = NameAndCode(Rst().DeliveryTermText(i));
        // The code keeps its inner blanks and is cut or padded to three bytes, the width of the
        // blank first entry.
        s.DeliveryTerms.append({name, ToCp1250(code).left(3).leftJustified(3, ' ')});
    }
}


// The bank code of a partner: 7 bytes at 79 and the check byte at 258.
bool ReadBankCode(TTopFile& partners, const QByteArray& code, QByteArray& bankCode)
{
    // The buffer has to reach past offset 258, where the check byte lies.
    QByteArray record(383, '\0');
    // The key is cut or padded to exactly six bytes, because the lookup compares the full key and
    // a shorter one would not match.
    QByteArray key = code.leftJustified(6, ' ', true);
    // The call takes the size of the buffer from DataLen, so it is set again before every read.
    partners.DataLen = std::uint16_t(record.size());
    // Operation 5 is Btrieve's get-equal, here on key 0. When it fails, bankCode is untouched and
    // the caller's preset or fallback holds.
    if (!partners.btrv(5, record.data(), 0, key.data()))
        return false;
    // Seven bytes and the check byte make up the eight of the bank code fields.
    bankCode = record.mid(79, 7) + record.mid(258, 1);
    return true;
}

void ReadBankCodes(TSysr& s)
{
    const QString folder = PrgIni().DataDir;
    // The partner file belongs to the business year: with the year "07" it is UGYFEL07.BDT.
    const QString name = QStringLiteral("UGYFEL") + PrgIni().YearText + QStringLiteral(".BDT");
    // Without the partner file no lookup is tried: the default bank code gets its fixed fallback
    // and the tax one keeps the blanks of WritePresets.
    if (!engine::RecordFileExists((folder + name).toStdString())) {
        s.DefaultBankCode = QByteArrayLiteral("kakukk  ");
        return;
    }
    TTopFile partners(folder, name, -2, nullptr);
    if (!ReadBankCode(partners, s.defbank, s.DefaultBankCode))
        s.DefaultBankCode = QByteArrayLiteral("kakukk  ");
    // The result is not needed, since a partner that is not found leaves the blanks in place.
    ReadBankCode(partners, s.adobank, s.TaxBankCode);
}

} // namespace

void LoadSystemParameters(TSysr& s)
{
    // Without a company there is no SYSTEM file to read, so the record stays as the caller passed
    // it, without even the presets.
    if (PrgIni().DataDir.isEmpty())
        return;
    {
        // The guard lives as long as this block, so the shared table is freed before the bank
        // codes are read, and also when a reader throws. All calls that read keys have to stay
        // inside the block.
        TLoadedTable table(PrgIni().DataDir, QStringLiteral("SYSTEM"));
        WritePresets(s);
        ReadCompanyAndAccounts(s);
        ReadRoundingAndFlags(s);
        ReadVouchers(s);
        ReadDevicesAndLanguage(s);
        ReadFoldersAndTables(s);
        ReadFurtherSettings(s);
        ReadPrintingAndPayment(s);
        ReadKindLists(s);
        ReadFlagSet(QStringLiteral("szlapri"), s.szlapri);
        // Still reads the iktitem keys from the table, besides working on the fields that
        // ReadVouchers filled.
        ApplyYearRules(s);
        ReadLists(s);
        ReadCodedLists(s);
        // homedev is known only after ReadDevicesAndLanguage; asked earlier, the rounding would be
        // that of the former currency.
        s.HomeVatRounding = std::uint8_t(VatRoundingOfCurrency(s.homedev));
    }
    // Uses defbank and adobank, which ReadCompanyAndAccounts has read by now.
    ReadBankCodes(s);
    s.LoadCountries(s.Countries);
}

// Looks the currency up in the AFAKEREK section of the PARAM file, read as an INI file and not
// through ParamTable, so it works with no table loaded. A missing file and a currency that is not
// listed both give 0.
int VatRoundingOfCurrency(const QString& currency)
{
    const QString path = ParamFileName(PrgIni().DataDir, QStringLiteral("PARAM"));
    if (!QFileInfo::exists(path))
        return 0;
    // The code is trimmed because a currency field can carry blanks up to its width of three, and
    // the INI key has none.
    return TllIni(path, true).ReadInteger(QStringLiteral("AFAKEREK"), currency.trimmed(), 0);
}
