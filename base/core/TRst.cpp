/*
 * Turns resource texts of the form "name=default" into the text to show, taking the line of the
 * same name from the loaded language file or else the default. LoadLanguage reads and indexes a
 * file aside and publishes the finished table under a lock; Translate takes a shared pointer to
 * the current table and searches it without the lock. The built-in coded lists are arrays of such
 * resource texts, so their entries go through Entry and Translate as well. Rst() creates the
 * process-wide object from the system parameters' language, and until a load succeeds it hands out
 * an empty table whose answers are the defaults.
 */
#include "base/core/TRst.h"

#include "base/core/CodePage.h"
#include "base/core/CountryNames.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStdBasics.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"

#include <QFile>

#include <atomic>
#include <iterator>

namespace {

// Lines end at CR, LF or CR LF.
QStringList SplitLines(const QString& text)
{
    // The text "A", CR, LF, LF, "B" gives "A", an empty line and "B": the first break is a pair
    // and ends "A", the second LF ends a line of length 0, and "B" is added after the loop.
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        // Both characters of a CR LF pair are consumed together; without the extra step the LF
        // would end another, empty line after each real one.
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    // Only an unterminated last line is left to add here. A text that ends with a line break gets
    // no extra empty line, and an empty text gives an empty list.
    if (start < text.size())
        lines.append(text.mid(start));
    return lines;
}

// For "rsMonth1=Január" the answer is "rsMonth1=". The equals sign stays in the result, so an
// empty answer can only mean a line without one, even when the name before the sign is empty.
QString NamePrefix(const QString& line)
{
    const qsizetype eq = line.indexOf(u'=');
    return eq < 0 ? QString() : line.left(eq + 1);
}

// The coded lists; each entry is a resource text of its own.

constexpr const char16_t* PaymentModes[] = {
    u"rsStfizmo0=Nincs kitöltve",
    u"rsStfizmo1=Kp. felvételi utalvány",
    u"rsStfizmo2=Csekk",
    u"rsStfizmo3=Készpénz",
    u"rsStfizmo4=Átutalási megbízás",
    u"rsStfizmo5=Beszedési megbízás",
    u"rsStfizmo6=Azonnali inkasszó",
    u"rsStfizmo7=Terv szerinti inkasszó",
    u"rsStfizmo8=Elszámolási utalvány",
    u"rsStfizmo9=Belső ügykezelés",
    u"rsStfizmo10=Bank/hitelkártya",
};

// The position in the array is the index; the number in brackets is part of the shown text and
// does not follow from it: index 0 shows (1), but index 7 shows (9). The number after "rsFuvar"
// equals the position, so an entry moved without renaming would pick up another entry's
// translation.
constexpr const char16_t* RstTransportModes[] = {
    u"rsFuvar0=Tengeri hajózás /beleértve a hajók fedélzetén szállított gépjármuveket, utánfutókat stb./ (1)",
    u"rsFuvar1=Vasúti forgalom /beleértve a vasúton szállított kamionokat/ (2)",
    u"rsFuvar2=Közúti forgalom (3)",
    u"rsFuvar3=Légi forgalom (4)",
    u"rsFuvar4=Postai forgalom (5)",
    u"rsFuvar5=Fixen szerelt szállítóeszköz /pl. csővezetékek/ (6)",
    u"rsFuvar6=Belvízi hajózás (7)",
    u"rsFuvar7=Saját hajtás (9)",
};

// The three-letter term closes each text for the reader only; nothing here parses it. TSysr keeps
// its delivery terms as pairs of text and code instead.
constexpr const char16_t* RstDeliveryTerms[] = {
    u"rsParitas0=Költség és kockázat gyártól, bányától stb. a vevőt terheli (EXW)",
    u"rsParitas1=Költség és kockázat induló közúti, vasúti kocsiba történő felrakástól a vevőt terheli (FCA)",
    u"rsParitas2=Költség és kockázat az elhajózási kikötő rakpartjától a vevőt terheli (FAS)",
    u"rsParitas3=Költség és kockázat az elhajózási kikötoben történo berakástól a vevőt terheli (FOB)",
    u"rsParitas4=Költség az érkezésig eladót, kockázat az indulástól a vevőt terheli (CFR)",
    u"rsParitas5=Költség és biztosítás az érkezési helyig az eladót, egyéb kockázat a vevőt terheli (CIF)",
    u"rsParitas6=Költség a rendeltetési helyig az eladót, a kockázat az elso fuvarozónak történő átadástól a vevőt terheli (CPT)",
    u"rsParitas7=Költség és biztosítás a rendeltetési helyig az eladót, a kockázat az első fuvarozónak történő átadástól a vevőt terheli (CIP)",
    u"rsParitas8=Költség és kockázat megnevezett országhatárig eladót terheli (DAF)",
    u"rsParitas9=Költség és kockázat az érkezési kikötő rakpartjáig az eladót terheli (DES)",
    u"rsParitas10=Költség és kockázat az érkezési kikötő rakpartjáig az eladót terheli (DEQ)",
    u"rsParitas11=Költség és kockázat vámfizetés nélkül a megnevezett állomásig az eladót terheli (DDU)",
    u"rsParitas12=Költség és kockázat vámfizetéssel együtt a megnevezett állomásig az eladót terheli (DDP)",
    u"rsParitas13=A fentiektől eltérő szállítási feltételek (XXX)",
};

// The bracketed codes are neither consecutive nor ascending: index 5 shows (16), index 6 shows
// (21) and index 16 shows (7). An index can't be turned into a code by arithmetic.
constexpr const char16_t* RstTransactionKinds[] = {
    u"rsUgylet0=Végleges vétel/eladás (11)",
    u"rsUgylet1=Szállítás megtekintésre vagy kipróbálásra, bizományba vagy bizományosi ügynök közvetítésével (12)",
    u"rsUgylet2=Barterforgalom /természetbeni fizetés/ (13)",
    u"rsUgylet3=Utasok személyes vásárlásai (14)",
    u"rsUgylet4=Pénzügyi lízing (15)",
    u"rsUgylet5=Tárgyi apport (16)",
    u"rsUgylet6=Tértiáruk (21)",
    u"rsUgylet7=A visszaküldött termékek cseréje (22)",
    u"rsUgylet8=A vissza nem küldött termékek pótlása - pl. jótállás keretében (23)",
    u"rsUgylet9=Részben vagy teljesen az EU által finanszírozott segélyprogramok keretében szállított termékek (31)",
    u"rsUgylet10=Egyéb kormányzati segélyszállítások (32)",
    u"rsUgylet11=Egyéb segélyszállítmányok - egyéni, nem kormányzati szervezetek (33)",
    u"rsUgylet12=Egyéb Tulajdonjogváltozással járó, de fizetés vagy egyéb ellenszolgáltatás nélküli /nem ideiglenes/ ügyletek (34)",
    u"rsUgylet13=Bérfeldolgozásra kiszállított/beérkezett termékek /a 7-es kódhoz tartozók kivételével/ (41)",
    u"rsUgylet14=Bérfeldolgozás utáni szállítások kiszállított/beérkezett termékek - a 7-es kódhoz tartozók kivételével (51)",
    u"rsUgylet15=Bérfeldolgozás utáni szállítások maradék, hulladék, melléktermék visszaszállítása (59)",
    u"rsUgylet16=Közös védelmi programok vagy egyéb közös kormányközi termelési program ügyletei /pl. AIRBUS/ (7)",
    u"rsUgylet17=Általános építési vagy tervezési szerzodés részét képező építoanyagok és munkagépek szállítása. (8)",
    u"rsUgylet18=Egyéb ügyletek (9)",
    u"rsUgylet19=Indirekt kereskedelem (91)",
};

// Index 0 is outside the list.
constexpr const char16_t* MonthNames[] = {
    nullptr,
    u"rsMonth1=Január", u"rsMonth2=Február", u"rsMonth3=Március", u"rsMonth4=Április",
    u"rsMonth5=Május", u"rsMonth6=Június", u"rsMonth7=Július", u"rsMonth8=Augusztus",
    u"rsMonth9=Szeptember", u"rsMonth10=Október", u"rsMonth11=November", u"rsMonth12=December",
    u"rsMonth1s=Jan", u"rsMonth2s=Feb", u"rsMonth3s=Márc", u"rsMonth4s=Ápr",
    u"rsMonth5s=Máj", u"rsMonth6s=Jún", u"rsMonth7s=Júl", u"rsMonth8s=Aug",
    u"rsMonth9s=Szept", u"rsMonth10s=Okt", u"rsMonth11s=Nov", u"rsMonth12s=Dec",
};

// Records store the position in this list (see TSysr::TCountry::Index), so an entry must keep its
// place for good; that is why states that no longer exist still need their lines. A new country
// can only go to the end. Each default reads as two-letter code, "~", name and, for EU members,
// "/E"; CountryName and TSysr::LoadCountries rely on that layout.
constexpr const char16_t* RstCountries[] = {
    u"rsISOCOUNTRY0=AD~Andorra",
    u"rsISOCOUNTRY1=AE~United Arab Emirates",
    u"rsISOCOUNTRY2=AF~Afghanistan",
    u"rsISOCOUNTRY3=AG~Antigua & Barbuda",
    u"rsISOCOUNTRY4=AI~Anguilla",
    u"rsISOCOUNTRY5=AL~Albania",
    u"rsISOCOUNTRY6=AM~Armenia",
    u"rsISOCOUNTRY7=AN~Netherlands Antilles",
    u"rsISOCOUNTRY8=AO~Angola",
    u"rsISOCOUNTRY9=AQ~Antarctica",
    u"rsISOCOUNTRY10=AR~Argentina",
    u"rsISOCOUNTRY11=AS~American Samoa",
    u"rsISOCOUNTRY12=AT~Austria/E",
    u"rsISOCOUNTRY13=AU~Australia",
    u"rsISOCOUNTRY14=AW~Aruba",
    u"rsISOCOUNTRY15=AZ~Azerbaijan",
    u"rsISOCOUNTRY16=BA~Bosnia & Herzegovina",
    u"rsISOCOUNTRY17=BB~Barbados",
    u"rsISOCOUNTRY18=BD~Bangladesh",
    u"rsISOCOUNTRY19=BE~Belgium/E",
    u"rsISOCOUNTRY20=BF~Burkina Faso",
    u"rsISOCOUNTRY21=BG~Bulgaria",
    u"rsISOCOUNTRY22=BH~Bahrain",
    u"rsISOCOUNTRY23=BI~Burundi",
    u"rsISOCOUNTRY24=BJ~Benin",
    u"rsISOCOUNTRY25=BM~Bermuda",
    u"rsISOCOUNTRY26=BN~Brunei Darussalam",
    u"rsISOCOUNTRY27=BO~Bolivia",
    u"rsISOCOUNTRY28=BR~Brazil",
    u"rsISOCOUNTRY29=BS~Bahamas",
    u"rsISOCOUNTRY30=BT~Bhutan",
    u"rsISOCOUNTRY31=BU~Burma (no longer exists)",
    u"rsISOCOUNTRY32=BV~Bouvet Island",
    u"rsISOCOUNTRY33=BW~Botswana",
    u"rsISOCOUNTRY34=BY~Belarus",
    u"rsISOCOUNTRY35=BZ~Belize",
    u"rsISOCOUNTRY36=CA~Canada",
    u"rsISOCOUNTRY37=CC~Cocos (Keeling) Islands",
    u"rsISOCOUNTRY38=CF~Central African Republic",
    u"rsISOCOUNTRY39=CG~Congo",
    u"rsISOCOUNTRY40=CH~Switzerland",
    u"rsISOCOUNTRY41=CI~Côte D'ivoire (Ivory Coast)",
    u"rsISOCOUNTRY42=CK~Cook Islands",
    u"rsISOCOUNTRY43=CL~Chile",
    u"rsISOCOUNTRY44=CM~Cameroon",
    u"rsISOCOUNTRY45=CN~China",
    u"rsISOCOUNTRY46=CO~Colombia",
    u"rsISOCOUNTRY47=CR~Costa Rica",
    u"rsISOCOUNTRY48=CS~Czechoslovakia (no longer exists)",
    u"rsISOCOUNTRY49=CU~Cuba",
    u"rsISOCOUNTRY50=CV~Cape Verde",
    u"rsISOCOUNTRY51=CX~Christmas Island",
    u"rsISOCOUNTRY52=CY~Cyprus/E",
    u"rsISOCOUNTRY53=CZ~Czech Republic/E",
    u"rsISOCOUNTRY54=DD~German Democratic Republic (no longer exists)",
    u"rsISOCOUNTRY55=DE~Germany/E",
    u"rsISOCOUNTRY56=DJ~Djibouti",
    u"rsISOCOUNTRY57=DK~Denmark/E",
    u"rsISOCOUNTRY58=DM~Dominica",
    u"rsISOCOUNTRY59=DO~Dominican Republic",
    u"rsISOCOUNTRY60=DZ~Algeria",
    u"rsISOCOUNTRY61=EC~Ecuador",
    u"rsISOCOUNTRY62=EE~Estonia/E",
    u"rsISOCOUNTRY63=EG~Egypt",
    u"rsISOCOUNTRY64=EH~Western Sahara",
    u"rsISOCOUNTRY65=ER~Eritrea",
    u"rsISOCOUNTRY66=ES~Spain/E",
    u"rsISOCOUNTRY67=ET~Ethiopia",
    u"rsISOCOUNTRY68=FI~Finland/E",
    u"rsISOCOUNTRY69=FJ~Fiji",
    u"rsISOCOUNTRY70=FK~Falkland Islands (Malvinas)",
    u"rsISOCOUNTRY71=FM~Micronesia",
    u"rsISOCOUNTRY72=FO~Faroe Islands",
    u"rsISOCOUNTRY73=FR~France/E",
    u"rsISOCOUNTRY74=FX~France, Metropolitan",
    u"rsISOCOUNTRY75=GA~Gabon",
    u"rsISOCOUNTRY76=GB~United Kingdom (Great Britain)/E",
    u"rsISOCOUNTRY77=GD~Grenada",
    u"rsISOCOUNTRY78=GE~Georgia",
    u"rsISOCOUNTRY79=GF~French Guiana",
    u"rsISOCOUNTRY80=GH~Ghana",
    u"rsISOCOUNTRY81=GI~Gibraltar",
    u"rsISOCOUNTRY82=GL~Greenland",
    u"rsISOCOUNTRY83=GM~Gambia",
    u"rsISOCOUNTRY84=GN~Guinea",
    u"rsISOCOUNTRY85=GP~Guadeloupe",
    u"rsISOCOUNTRY86=GQ~Equatorial Guinea",
    u"rsISOCOUNTRY87=GR~Greece/E",
    u"rsISOCOUNTRY88=GS~South Georgia & the South Sandwich Islands",
    u"rsISOCOUNTRY89=GT~Guatemala",
    u"rsISOCOUNTRY90=GU~Guam",
    u"rsISOCOUNTRY91=GW~Guinea-Bissau",
    u"rsISOCOUNTRY92=GY~Guyana",
    u"rsISOCOUNTRY93=HK~Hong Kong",
    u"rsISOCOUNTRY94=HM~Heard & McDonald Islands",
    u"rsISOCOUNTRY95=HN~Honduras",
    u"rsISOCOUNTRY96=HR~Croatia",
    u"rsISOCOUNTRY97=HT~Haiti",
    u"rsISOCOUNTRY98=HU~Hungary/E",
    u"rsISOCOUNTRY99=ID~Indonesia",
    u"rsISOCOUNTRY100=IE~Ireland/E",
    u"rsISOCOUNTRY101=IL~Israel",
    u"rsISOCOUNTRY102=IN~India",
    u"rsISOCOUNTRY103=IO~British Indian Ocean Territory",
    u"rsISOCOUNTRY104=IQ~Iraq",
    u"rsISOCOUNTRY105=IR~Islamic Republic of Iran",
    u"rsISOCOUNTRY106=IS~Iceland",
    u"rsISOCOUNTRY107=IT~Italy/E",
    u"rsISOCOUNTRY108=JM~Jamaica",
    u"rsISOCOUNTRY109=JO~Jordan",
    u"rsISOCOUNTRY110=JP~Japan",
    u"rsISOCOUNTRY111=KE~Kenya",
    u"rsISOCOUNTRY112=KG~Kyrgyzstan",
    u"rsISOCOUNTRY113=KH~Cambodia",
    u"rsISOCOUNTRY114=KI~Kiribati",
    u"rsISOCOUNTRY115=KM~Comoros",
    u"rsISOCOUNTRY116=KN~St. Kitts & Nevis",
    u"rsISOCOUNTRY117=KP~Korea, Democratic People's Republic of",
    u"rsISOCOUNTRY118=KR~Korea, Republic of",
    u"rsISOCOUNTRY119=KW~Kuwait",
    u"rsISOCOUNTRY120=KY~Cayman Islands",
    u"rsISOCOUNTRY121=KZ~Kazakhstan",
    u"rsISOCOUNTRY122=LA~Lao People's Democratic Republic",
    u"rsISOCOUNTRY123=LB~Lebanon",
    u"rsISOCOUNTRY124=LC~Saint Lucia",
    u"rsISOCOUNTRY125=LI~Liechtenstein",
    u"rsISOCOUNTRY126=LK~Sri Lanka",
    u"rsISOCOUNTRY127=LR~Liberia",
    u"rsISOCOUNTRY128=LS~Lesotho",
    u"rsISOCOUNTRY129=LT~Lithuania/E",
    u"rsISOCOUNTRY130=LU~Luxembourg/E",
    u"rsISOCOUNTRY131=LV~Latvia/E",
    u"rsISOCOUNTRY132=LY~Libyan Arab Jamahiriya",
    u"rsISOCOUNTRY133=MA~Morocco",
    u"rsISOCOUNTRY134=MC~Monaco",
    u"rsISOCOUNTRY135=MD~Moldova, Republic of",
    u"rsISOCOUNTRY136=MG~Madagascar",
    u"rsISOCOUNTRY137=MH~Marshall Islands",
    u"rsISOCOUNTRY138=ML~Mali",
    u"rsISOCOUNTRY139=MM~Myanmar",
    u"rsISOCOUNTRY140=MN~Mongolia",
    u"rsISOCOUNTRY141=MO~Macau",
    u"rsISOCOUNTRY142=MP~Northern Mariana Islands",
    u"rsISOCOUNTRY143=MQ~Martinique",
    u"rsISOCOUNTRY144=MR~Mauritania",
    u"rsISOCOUNTRY145=MS~Montserrat",
    u"rsISOCOUNTRY146=MT~Malta/E",
    u"rsISOCOUNTRY147=MU~Mauritius",
    u"rsISOCOUNTRY148=MV~Maldives",
    u"rsISOCOUNTRY149=MW~Malawi",
    u"rsISOCOUNTRY150=MX~Mexico",
    u"rsISOCOUNTRY151=MY~Malaysia",
    u"rsISOCOUNTRY152=MZ~Mozambique",
    u"rsISOCOUNTRY153=NA~Namibia",
    u"rsISOCOUNTRY154=NC~New Caledonia",
    u"rsISOCOUNTRY155=NE~Niger",
    u"rsISOCOUNTRY156=NF~Norfolk Island",
    u"rsISOCOUNTRY157=NG~Nigeria",
    u"rsISOCOUNTRY158=NI~Nicaragua",
    u"rsISOCOUNTRY159=NL~Netherlands/E",
    u"rsISOCOUNTRY160=NO~Norway",
    u"rsISOCOUNTRY161=NP~Nepal",
    u"rsISOCOUNTRY162=NR~Nauru",
    u"rsISOCOUNTRY163=NT~Neutral Zone (no longer exists)",
    u"rsISOCOUNTRY164=NU~Niue",
    u"rsISOCOUNTRY165=NZ~New Zealand",
    u"rsISOCOUNTRY166=OM~Oman",
    u"rsISOCOUNTRY167=PA~Panama",
    u"rsISOCOUNTRY168=PE~Peru",
    u"rsISOCOUNTRY169=PF~French Polynesia",
    u"rsISOCOUNTRY170=PG~Papua New Guinea",
    u"rsISOCOUNTRY171=PH~Philippines",
    u"rsISOCOUNTRY172=PK~Pakistan",
    u"rsISOCOUNTRY173=PL~Poland/E",
    u"rsISOCOUNTRY174=PM~St. Pierre & Miquelon",
    u"rsISOCOUNTRY175=PN~Pitcairn",
    u"rsISOCOUNTRY176=PR~Puerto Rico",
    u"rsISOCOUNTRY177=PT~Portugal/E",
    u"rsISOCOUNTRY178=PW~Palau",
    u"rsISOCOUNTRY179=PY~Paraguay",
    u"rsISOCOUNTRY180=QA~Qatar",
    u"rsISOCOUNTRY181=RE~Réunion",
    u"rsISOCOUNTRY182=RO~Romania",
    u"rsISOCOUNTRY183=RU~Russian Federation",
    u"rsISOCOUNTRY184=RW~Rwanda",
    u"rsISOCOUNTRY185=SA~Saudi Arabia",
    u"rsISOCOUNTRY186=SB~Solomon Islands",
    u"rsISOCOUNTRY187=SC~Seychelles",
    u"rsISOCOUNTRY188=SD~Sudan",
    u"rsISOCOUNTRY189=SE~Sweden/E",
    u"rsISOCOUNTRY190=SG~Singapore",
    u"rsISOCOUNTRY191=SH~St. Helena",
    u"rsISOCOUNTRY192=SI~Slovenia/E",
    u"rsISOCOUNTRY193=SJ~Svalbard & Jan Mayen Islands",
    u"rsISOCOUNTRY194=SK~Slovakia/E",
    u"rsISOCOUNTRY195=SL~Sierra Leone",
    u"rsISOCOUNTRY196=SM~San Marino",
    u"rsISOCOUNTRY197=SN~Senegal",
    u"rsISOCOUNTRY198=SO~Somalia",
    u"rsISOCOUNTRY199=SR~Suriname",
    u"rsISOCOUNTRY200=ST~Sao Tome & Principe",
    u"rsISOCOUNTRY201=SU~Union of Soviet Socialist Republics (no longer exists)",
    u"rsISOCOUNTRY202=SV~El Salvador",
    u"rsISOCOUNTRY203=SY~Syrian Arab Republic",
    u"rsISOCOUNTRY204=SZ~Swaziland",
    u"rsISOCOUNTRY205=TC~Turks & Caicos Islands",
    u"rsISOCOUNTRY206=TD~Chad",
    u"rsISOCOUNTRY207=TF~French Southern Territories",
    u"rsISOCOUNTRY208=TG~Togo",
    u"rsISOCOUNTRY209=TH~Thailand",
    u"rsISOCOUNTRY210=TJ~Tajikistan",
    u"rsISOCOUNTRY211=TK~Tokelau",
    u"rsISOCOUNTRY212=TM~Turkmenistan",
    u"rsISOCOUNTRY213=TN~Tunisia",
    u"rsISOCOUNTRY214=TO~Tonga",
    u"rsISOCOUNTRY215=TP~East Timor",
    u"rsISOCOUNTRY216=TR~Turkey",
    u"rsISOCOUNTRY217=TT~Trinidad & Tobago",
    u"rsISOCOUNTRY218=TV~Tuvalu",
    u"rsISOCOUNTRY219=TW~Taiwan, Province of China",
    u"rsISOCOUNTRY220=TZ~Tanzania, United Republic of",
    u"rsISOCOUNTRY221=UA~Ukraine",
    u"rsISOCOUNTRY222=UG~Uganda",
    u"rsISOCOUNTRY223=UM~United States Minor Outlying Islands",
    u"rsISOCOUNTRY224=US~United States of America",
    u"rsISOCOUNTRY225=UY~Uruguay",
    u"rsISOCOUNTRY226=UZ~Uzbekistan",
    u"rsISOCOUNTRY227=VA~Vatican City State (Holy See)",
    u"rsISOCOUNTRY228=VC~St. Vincent & the Grenadines",
    u"rsISOCOUNTRY229=VE~Venezuela",
    u"rsISOCOUNTRY230=VG~British Virgin Islands",
    u"rsISOCOUNTRY231=VI~United States Virgin Islands",
    u"rsISOCOUNTRY232=VN~Viet Nam",
    u"rsISOCOUNTRY233=VU~Vanuatu",
    u"rsISOCOUNTRY234=WF~Wallis & Futuna Islands",
    u"rsISOCOUNTRY235=WS~Samoa",
    u"rsISOCOUNTRY236=YD~Democratic Yemen (no longer exists)",
    u"rsISOCOUNTRY237=YE~Yemen",
    u"rsISOCOUNTRY238=YT~Mayotte",
    u"rsISOCOUNTRY239=YU~Yugoslavia",
    u"rsISOCOUNTRY240=ZA~South Africa",
    u"rsISOCOUNTRY241=ZM~Zambia",
    u"rsISOCOUNTRY242=ZR~Zaire",
    u"rsISOCOUNTRY243=ZW~Zimbabwe",
    u"rsISOCOUNTRY244=ZZ~Unknown or unspecified country",
};

// Pins the list lengths that the index ranges in the header promise, so a line added or lost by
// accident stops the build. The months count 25: the null slot at 0, twelve full names and twelve
// short forms. The 245 countries are the indexes 0 to 244.
static_assert(std::size(PaymentModes) == 11 && std::size(RstTransportModes) == 8
              && std::size(RstDeliveryTerms) == 14 && std::size(RstTransactionKinds) == 20
              && std::size(MonthNames) == 25 && std::size(RstCountries) == 245);

// N is deduced from the array itself, so the bound can't drift from the list. The index is taken
// as qint64 so that an int and a quint16 both arrive unchanged and a negative one stays negative
// for the range test.
template <size_t N>
QString Entry(const TRst& rst, const char16_t* const (&list)[N], qint64 index)
{
    // The range tests must come before the subscript. The null test catches slot 0 of the month
    // names, so MonthName(0) is empty just like MonthName(25).
    if (index < 0 || index >= qint64(N) || !list[index])
        return QString();
    // The array holds the whole "name=default" text because Translate needs the name for the
    // lookup and the default when the lookup finds nothing.
    return rst.Translate(QString::fromUtf16(list[index]));
}

} // namespace

// Starts with an empty table rather than a null pointer, since Translate uses the table without a
// null check. Before the first load every lookup therefore misses and gives the default.
TRst::TRst() : table_(std::make_shared<Table>()) {}

// All slow or failing work comes before the lock: finding, reading, splitting and indexing touch
// only local objects. An exception on the way leaves language code, file name and table as they
// were, and translating threads wait only for three assignments.
void TRst::LoadLanguage(const QString& code)
{
    // This is the composed name, kept for FileName() and the error text. The file actually opened
    // may differ from it in letter case, and the name is kept even if no such file exists.
    const QString fileName = PrgIni().ProgramDir + QStringLiteral("MESSAGES.") + code;
    auto table = std::make_shared<Table>();
    QFile file(FindFileNoCase(PrgIni().ProgramDir, QStringLiteral("MESSAGES.") + code));
    // With no file the new table simply stays empty and is still swapped in below, so texts of the
    // previous language do not linger.
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly))
            throw EBorvikaIOException(file.errorString() + QStringLiteral(": ") + fileName);
        // The language files are Windows-1250 bytes. They must be decoded before the split and the
        // index, because names and texts are compared and returned as Unicode.
        table->Lines = SplitLines(FromCp1250(file.readAll()));
        // Lines without a name stay in Lines although they are not indexed; the index stores line
        // numbers, so dropping a line would shift the ones after it.
        for (int j = 0; j < table->Lines.size(); ++j) {
            // The first line of a name wins; a line without "=" is never looked up.
            const QString prefix = NamePrefix(table->Lines[j]);
            // emplace leaves an existing key alone, which is what makes the first of several equal
            // names win; an assignment through operator[] would let the last one win. The key is
            // lower case, and Translate must fold its key the same way.
            if (!prefix.isEmpty())
                table->NameIndex.emplace(prefix.toLower(), j);
        }
    }
    // Code, file name and table change within one locked section. Two separate getter calls can
    // still fall on either side of a load, as each takes the lock for itself.
    std::lock_guard lock(mutex_);
    languageCode_ = code;
    fileName_ = fileName;
    // Replaces the pointer and never alters the old table. A thread that is still searching the
    // old one holds its own share, and the table is freed when the last share goes. From here on
    // the table is const, so no lock is needed to read it.
    table_ = std::move(table);
}

// Without a matching line, "rsFuvar2=Közúti forgalom (3)" is looked up as "rsfuvar2=" and gives
// "Közúti forgalom (3)". With a file line "RSFUVAR2=Road (3)" the same call gives "Road (3)".
QString TRst::Translate(const QString& resourceText) const
{
    // Only the first equals sign separates name and default, so a default may contain more of
    // them: "a=b=c" has the name "a=" and the default "b=c".
    const qsizetype eq = resourceText.indexOf(u'=');
    if (eq < 0)
        return resourceText;
    // The copy of the pointer is all that happens under the lock. It keeps this table alive to the
    // end of the call even if LoadLanguage swaps in another one meanwhile.
    std::shared_ptr<const Table> table;
    {
        std::lock_guard lock(mutex_);
        table = table_;
    }
    const auto found = table->NameIndex.find(resourceText.left(eq + 1).toLower());
    if (found == table->NameIndex.end())
        return resourceText.mid(eq + 1);
    // The offset found in the resource text also fits the file's line: the two prefixes match
    // apart from letter case, so the equals sign stands at the same place in both. A file line
    // with nothing after the sign gives an empty text, not the default.
    return table->Lines[found->second].mid(eq + 1);
}

// Returns a copy made under the lock, because LoadLanguage may assign the member from another
// thread. Empty until a load has succeeded.
QString TRst::LanguageCode() const
{
    std::lock_guard lock(mutex_);
    return languageCode_;
}

QString TRst::FileName() const
{
    std::lock_guard lock(mutex_);
    return fileName_;
}

QString TRst::PaymentModeText(int index) const { return Entry(*this, PaymentModes, index); }
QString TRst::TransportModeText(int index) const { return Entry(*this, RstTransportModes, index); }
QString TRst::DeliveryTermText(int index) const { return Entry(*this, RstDeliveryTerms, index); }
QString TRst::TransactionKindText(int index) const { return Entry(*this, RstTransactionKinds, index); }
// Index 1 gives "Január" and 13 gives "Jan" by default: the short form of month m is at m + 12.
QString TRst::MonthName(int index) const { return Entry(*this, MonthNames, index); }
// The parameter is unsigned, so a negative number passed in wraps to a large one, for example -1
// to 65535, and falls outside the list. Index 245 is the first empty answer, where the walk in
// TSysr::LoadCountries ends.
QString TRst::CountryText(quint16 index) const { return Entry(*this, RstCountries, index); }

// Works on the combined text of CountryText and peels off the code in front and the EU mark
// behind. An index outside the list passes through all steps as an empty text: no "~" and no "/E"
// are found, so nothing is cut.
QString TRst::CountryName(quint16 index) const
{
    QString name = CountryText(index);
    const qsizetype tilde = name.indexOf(u'~');
    // The built-in names are English: the system's Hungarian names replace
    // them, while a language file's own names stand.
    if (index < std::size(RstCountries) && name == QString::fromUtf16(RstCountries[index]).section(u'=', 1)) {
        // Reached only when the text equals the built-in default, which includes a language file
        // line that merely repeats it. For "AT~Austria/E" the "~" is at 2, so "AT" is looked up;
        // an empty answer means no Hungarian name is known, and the English one is kept.
        const QString hungarian = HungarianCountryName(name.left(std::max<qsizetype>(tilde, 0)).left(2));
        if (!hungarian.isEmpty())
            return hungarian;
    }
    // Without a "~" the position is -1 and nothing is removed, so a language file line lacking the
    // code is taken as the bare name. For "AT~Austria/E" three characters go and "Austria/E"
    // remains.
    name.remove(0, tilde + 1);
    // The cut is at the first "/E", upper case only, and takes everything behind it: in
    // "Austria/E" it is found at 7, leaving "Austria".
    const qsizetype eu = name.indexOf(QStringLiteral("/E"));
    if (eu >= 0)
        name.truncate(eu);
    return name;
}

// Nothing called while the object is being created may call Rst() or Tr() on the same thread: the
// pointer is still null then, and the mutex, which is not recursive, is already held.
TRst& Rst()
{
    // Created once with the system parameters' language. An unreadable
    // language file is not an error here: texts fall back to their defaults
    // and the next call tries the load again.
    static std::atomic<TRst*> table{nullptr};
    // Serves creation only. Once the pointer is set, callers return before reaching it, so
    // ordinary translations never queue here.
    static std::mutex creating;
    static TRst defaults;
    // The acquire pairs with the release store below: a thread that sees the pointer also sees the
    // fully loaded object behind it.
    if (TRst* loaded = table.load(std::memory_order_acquire))
        return *loaded;
    // Several threads may have found the pointer null; the test is repeated under the lock so that
    // those that waited use the object the first one made instead of loading a second.
    std::lock_guard lock(creating);
    if (TRst* loaded = table.load(std::memory_order_acquire))
        return *loaded;
    auto created = std::make_unique<TRst>();
    try {
        // The system parameters must be loaded before the first call, because the language is read
        // only on the one load that succeeds; a later change needs its own LoadLanguage. A code
        // without a file counts as success too, so the empty table is then kept and not retried.
        created->LoadLanguage(Sysr().nyelv);
    } catch (const EBorvikaIOException&) {
        // The half-made object is freed by its unique_ptr and the pointer stays null, which is
        // what makes the next call try again. Code that stored this reference would stay with the
        // fallback object after a later success, so Rst() should be called afresh each time.
        return defaults;
    }
    // Ownership ends here on purpose of the lifetime: the object is never deleted, so references
    // to it stay valid until the process ends.
    table.store(created.release(), std::memory_order_release);
    // Relaxed order is enough because this same thread has just stored the pointer.
    return *table.load(std::memory_order_relaxed);
}

// Fetches the object on each call, so texts switch from the defaults to the language file as soon
// as a load succeeds.
QString Tr(const QString& resourceText)
{
    return Rst().Translate(resourceText);
}
