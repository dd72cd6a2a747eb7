// System parameters of the current company and year (the SYSTEM parameter
// file). Each key has a field named after it without accents and
// punctuation; fixed fields ('c') hold record bytes (Windows-1250), texts
// ('s') QString. Start-up loads the record (base/settings); every other
// module only reads it.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>
#include <utility>

class TSysr {
public:
    static constexpr int KindCount = 15;  // voucher kinds 0..14

    QChar codepage = u'a';            // 'c': record texts are in the DOS code page
    QString nyelv = QStringLiteral("   ");  // language code of the language files; blanks = none
    QString homedev = QStringLiteral("HUF");  // home currency code; blank = the locale's

    // Company, signatory and partners.
    QByteArray defbank, adobank, ugyf, partner;  // partner codes (6)
    QByteArray rendszjel;                        // system marker (1)
    QString alairo, titul, ugyint;               // s 25
    bool statusz = false, tajszam = false;

    // Ledger accounts and codes (8).
    QByteArray afakod, vevoafa, szallafa, engkod, penztar, bank, nyito, zaro, kltgszla;
    QByteArray arfplus, arfminus, arfstar, kerekplus, kerekminus;
    std::uint16_t tfkv = 0, kompkont2 = 0, kompkont8 = 0, postkontir = 0;
    QString kompjel;

    // Rounding, decimals and tolerances.
    std::uint8_t kpkerekit = 0, kpdevker = 0, kpmenytiz = 0, kpartiz = 0, kpdevartiz = 0, kpengsztiz = 0;
    std::uint16_t kerekites = 0, creditunit = 0, arresalap = 0;
    bool bruttoeng = false, arres = false;
    double zerotol = 0;

    // Entry behaviour flags with a preset.
    bool brutto = false, biznaplo = false, nagykod = false;
    bool karbanmod = false, bizonylmod = false, partnerk = false, cikkarban = false, valid = false,
         iktatoszam = false;
    bool akcioshow = false, szlkarban = false, preenged = false, szlevismet = false, rendszkod = false,
         konyvelmod = false, parabszam = false;
    std::uint8_t hlimittip = 0, adatkont = 0, kalkkltg = 0;
    QByteArray telephely;  // site letter (1)
    std::uint16_t pbizdatum = 0;
    // Entry behaviour flags without a preset.
    bool jegyz = false, engmarad = false, bizfill = false, termekar = false,
         gyariszam = false, wcikk = false, listamegj = false, beerkdat = false, minkeszl = false, minstop = false,
         banklista = false, teljesites = false, konyveles = false, beerkezes = false, afatelj = false,
         wvarialap = false, wafamuszam = false, wcashsign = false, tetelmegj = false, bizexist = false,
         edimasdos8 = false, onchain = false, szlamesum = false, megjrep = false, muszamrep = false, raktar = false,
         mszamtip = false, foglalch = false, chargemod = false, foglaltest = false, partdirk = false,
         szlmkarban = false, szlmeng = false, fizablak = false, pegyedi = false, reszszla = false,
         rakthely = false, devatvezet = false, upcase = false, vamannex = false, jovairas = false,
         aglikvsort = false, szlevkonf = false, editmuszam = false, szlevnomsz = false, vevszlabnk = false,
         bankmod = false, dokkonyvel = false, helyfoglal = false, crmfelelos = false, rendelok = false,
         bankdev = false, szallitnev = false, vevonev = false, defrakt = false, kdatumdef = false,
         fiztipmod = false, bizazonmod = false, nlofkv = false;
    // Whether a column of the item rows may be typed: "fk1fill" ... "fk4fill"
    // the accounts, "termfill" the variant, "menyfill" the quantity, "engfill"
    // the discount, "arfill" the price. No value when the key is missing.
    std::optional<bool> fk1fill, fk2fill, fk3fill, fk4fill, termfill, menyfill, engfill, arfill;
    std::uint8_t pbmegj = 0, itjout = 0, payord = 0, prekod = 0, prekodmod = 0, rendeltip = 0, gyujtotip = 0,
                 szlaert1 = 0, knum = 0;
    std::array<std::uint16_t, 10> kinttol{}, kintig{};  // receivable ageing bands 1..10
    QString rendert1, szallell, tetnevgen, raktstr;
    QByteArray tomegegys, mobilkltg, mobilcikk;
    std::uint16_t mobilatv = 0;
    std::int32_t helyfelt = 0, utaldoboz = 0;
    // Taxes.
    std::uint16_t kozszado = 0, kozdevado = 0, kozszolado = 0, kozszoldev = 0, kozelolado = 0, kozeloldev = 0,
                  impszado = 0, expmnbado = 0, hullado = 0;
    // Extension pages.
    QString bnotesz, pnotesz, tnotesz, rnotesz, fiznotesz, kamnotesz, termnotesz, gyunotesz;
    // Further accounts, codes, printing and payment.
    QByteArray tckod, eredelsz, merlegered, aktiv, passziv, kompenzal, garmkod, garbiz, kamatcikk, kamatbiz;
    std::uint16_t kamatmkod = 0, vevoeng1 = 0, vevoeng7 = 0, szalleng2 = 0, szalleng8 = 0, vevoeng12 = 0,
                  szalleng13 = 0;
    float wpluszmin = 0;
    QString wkiadbiz, wbevetbiz, wrendmaszk, wmunkalap, taeaktival, postfile, vonal, MailFoglal;
    std::uint8_t pbizpeld = 0, szamlapld = 0, fizhat = 0, fizhattip = 0, altdevmod = 0;
    std::array<std::uint8_t, 11> fizhatn{};  // payment modes 1..10 (no key for 4)
    bool pbizlap = false, ertekszam = false, feladstat = false, szallista = false, szallertek = false,
         bankbiz = false, fizhatmod = false, fiztoltmod = false, fiztoltset = false, szlafiz = false,
         utalfizhat = false, vonalean13 = false, vonalmulti = false;
    QByteArray bankbiztip, utaljel;
    std::array<QByteArray, 20> brutto8;  // keys brutto1..brutto20 (zero bytes first)

    // Process-manager mailbox.
    QString pmhost, pmpop3port, pmsmtpport, pmuser, pmsender, pmsubject, pmfogad, pmkuld;
    std::int32_t pmpassw = 0, pmindex = 0;
    bool pmautow = false, pmremove = false;

    // Vouchers, numbering and filing.
    std::array<QString, KindCount> wszmaszk;
    std::array<QByteArray, KindCount> bizazon;  // prefixes (8), year suffix applied
    std::uint8_t bizazonev = 0;
    std::array<bool, KindCount> priclose{}, iktat{};
    std::array<std::int32_t, KindCount> fbtip{};
    std::int32_t kamatiktat = 0, felsziktat = 0, postaiktat = 0;
    bool autoiktat = false, iktatov = false, szamlabez = false;
    std::uint8_t szlamegjt = 0;

    // Bar-code reader.
    std::uint8_t vonalread = 0, vonaldata = 0;
    QString vonalstop;
    QByteArray vonalpar;  // parity letter (1), upper case
    double vonalpoll = 0;

    // Currencies and languages.
    std::array<QByteArray, 10> altdev, altlan;  // codes (3)

    // Folders and the document store.
    QString bankdir, ebizdir, partdir, bizkuldir, szamladir;
    // The group whose members read the transfer files of bankdir too; empty:
    // the user who writes them alone.
    QString BankGroup;
    std::int32_t ddmjogok = 0;
    bool ddmdefault = false, ddmrename = false, wrnyomtat = false;
    QString ddmfajlnev, ddmtukroz1, ddmtukroz2, crmutvonal, wrsutvonal, wrdutvonal, cutvonal;

    // Optional tables in use.
    bool teleph = false, mennyi = false, kontener = false, vevokx = false, bizmin = false,
         cikkfield = false, ugyffield = false, kxrtkova = false, bizfield = false, metodfej = false,
         labfej = false;

    // Mail.
    QString SmtpHost, PopHost, MailUser, MailTo, MailFrom, MailSend, MailRecv;
    // A mail without a login may go to a server that offers no encryption.
    bool MailPlain = false;
    // The identifier the import library of the other system must give
    // (agreed with its supplier, at most 10 characters).
    QString GandrozId = QStringLiteral("GANDROZ1");
    // The support service's FTP account for backups: its server (none: no
    // sending), its password as sealed text (base/params/ParamSecret.h) and
    // the number the installation's files are named with there.
    QString SupportFtpHost, SupportFtpPassword;
    std::int32_t InstallationNumber = 0;

    // Filled from several keys or other sources.
    QByteArray DefaultBankCode = QByteArray(8, ' ');
    QByteArray TaxBankCode = QByteArray(8, ' ');
    QByteArray OwnCountryCode;
    // Per voucher kind 1..8 (vevő, szállító, vevőbank, szállbank, jováir,
    // terhel, pénzvesz, pénzkiad): 99 pairs from keys stem1..stem99.
    using TKindPairs = std::array<std::pair<std::uint16_t, std::uint16_t>, 99>;
    std::array<TKindPairs, 8> KindLists{};
    std::array<bool, KindCount> szlapri{};
    // Keys ovrsz.bsz .. ovrsz.dar, in the order of OvrszKeys.
    std::array<std::array<bool, KindCount>, 16> ovrsz{};
    std::array<QByteArray, KindCount> iktitem;  // (3)
    std::array<bool, KindCount> bffields{};
    QList<std::uint8_t> cikklpar;  // element 0 is 0
    struct TReszado {
        QByteArray Code;  // 8
        std::uint8_t Kind = 0;
        std::uint16_t Word = 0;
        float Rate = 0;
    };
    QList<TReszado> reszado;
    struct TCodeNumber {
        std::uint8_t Kind = 0;  // payment codes: 6 cash out, 5 cash in
        QByteArray Code;        // 8
        std::int32_t Number = 0;
    };
    QList<TCodeNumber> biktat, PaymentCodes;
    QList<std::pair<QString, int>> kompar;
    QList<std::pair<std::uint8_t, QByteArray>> kiegado;
    QStringList garcikk;
    QString helyfeltme;
    QList<std::pair<QString, int>> TransactionKinds, TransportModes;
    QList<std::pair<QString, QByteArray>> DeliveryTerms;
    struct TCountry {
        QString Name;
        QString Code;  // ISO, 2 letters
        bool Eu = false;
        int Index = 0;  // the position in the message table: what records store
    };
    QList<TCountry> Countries;
    std::uint8_t HomeVatRounding = 0;

    static const std::array<const char*, 16> OvrszKeys;

    // century * 100000000 + year * 1000000 + number + kind * 100 of the
    // current business year.
    std::int32_t MakeYearNumber(std::int32_t number, std::int32_t kind) const;
    // The folder settings with the data folder put before a relative text.
    QString LabelPath() const;
    QString DocumentMirrorPath1() const;
    QString DocumentMirrorPath2() const;
    QString WordDocumentPath() const;
    QString WordTemplatePath() const;

    float GetReszadoRate(const QByteArray& code, std::uint8_t kind) const;
    std::uint16_t GetReszadoWord(const QByteArray& code, std::uint8_t kind) const;
    int TransactionKindCode(int index) const;
    int TransportModeCode(int index) const;
    QString TransactionKindText(int index) const;
    // EBorvikaException "Ilyen statisztikai fuvarkód nem létezik: <code>"
    // for a code that is no entry.
    QString GetFreightCodeText(int code) const;
    QByteArray DeliveryTermCode(int index) const;
    QString DeliveryTermText(int index) const;
    int KomparValue(const QString& name) const;
    QString CountryName(const QString& code) const;
    void LoadCountries(QList<TCountry>& list) const;
    QString GarcikkItem(int index) const;
    // std::out_of_range outside 0..14.
    bool BfFieldFlag(int index) const;
    QString HelyfeltmeItem(int n) const;
    std::int32_t BiktatNumber(const QByteArray& code) const;
    std::uint16_t PaymentCode(std::uint8_t kind, const QByteArray& code) const;
    QString PmHost() const { return pmhost; }
    QString PmPop3Port() const { return pmpop3port; }
    QString PmSmtpPort() const { return pmsmtpport; }
    QString PmUser() const { return pmuser; }
    QString PmSender() const { return pmsender; }
    QString PmSubject() const { return pmsubject; }
    QString PmReceiveFolder() const { return pmfogad; }
    QString PmSendFolder() const { return pmkuld; }
    std::int32_t PmPasswordUser() const { return pmpassw; }
    QByteArray GetDefaultBankCode() const { return DefaultBankCode; }
    QByteArray GetTaxBankCode() const { return TaxBankCode; }
};

// The one system-parameter object of the process.
TSysr& Sysr();
