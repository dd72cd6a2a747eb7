/*
 * Supplies lists of "code - text" lines and two controls that offer them. The field fills its
 * drop-down in Loaded according to SIOType, which must therefore be set before, and on leaving it
 * accepts only a code that begins one of its lines. The list box shows the voucher types as lines
 * to tick. The separator ties the parts together: lines are built with it and ItemCode cuts at it.
 */
#include "app/picklists/common/TBorvikaSIO.h"

#include "app/vouchers/VoucherTexts.h"
#include "base/core/Exceptions.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"

namespace {

// A code may not contain this text itself, or ItemCode would cut it short.
const QString CodeSeparator = QStringLiteral(" - ");

struct TCodeText {
    int Code;
    const char16_t* Text;
};

QStringList Lines(std::initializer_list<TCodeText> entries)
{
    QStringList lines;
    for (const TCodeText& entry : entries)
        lines << QString::number(entry.Code) + CodeSeparator + Tr(QString::fromUtf16(entry.Text));
    return lines;
}

// The code part of a "code - text" line.
QString ItemCode(const QString& line)
{
    // The first separator counts, so "5 - A - B" gives "5" even though the text holds another one.
    // A line without a separator is taken whole as the code.
    const qsizetype at = line.indexOf(CodeSeparator);
    return (at < 0 ? line : line.left(at)).trimmed();
}

}  // namespace

QStringList BorvikaCodeItems(TBorvikaSIOType type)
{
    switch (type) {
    case szBizonylat: {
        QStringList lines;
        // The types run from 0 without a gap, so a line's row equals its type number.
        for (int btip = 0; btip <= 14; ++btip)
            lines << QString::number(btip) + CodeSeparator + vouchers::VoucherTypeName(btip);
        return lines;
    }
    case szFizetes:
        return Lines({{0, u"rsStfizmo0=Nincs kitöltve"},
                      {1, u"rsStfizmo1=Kp. felvételi utalvány"},
                      {2, u"rsStfizmo2=Csekk"},
                      {3, u"rsStfizmo3=Készpénz"},
                      {4, u"rsStfizmo4=Átutalási megbízás"},
                      {5, u"rsStfizmo5=Beszedési megbízás"},
                      {6, u"rsStfizmo6=Azonnali inkasszó"},
                      {7, u"rsStfizmo7=Terv szerinti inkasszó"},
                      {8, u"rsStfizmo8=Elszámolási utalvány"},
                      {9, u"rsStfizmo9=Belső ügykezelés"},
                      {10, u"rsStfizmo10=Bank/hitelkártya"}});
    // These codes have gaps: 5 is the fourth line, so a row number cannot stand in for the code.
    case szTetel:
        return Lines({{0, u"rsTermekjegyz=Termékjegyzék"},
                      {1, u"rsSzolgjegyz=Szolgáltatási jegyz."},
                      {2, u"rsKonyvel=Könyvelési tétel"},
                      {5, u"rsCikkod=Termék"},
                      {6, u"rsszolgaltatas=Szolgáltatás"},
                      {7, u"rsTermgep=Termelő berendezés"},
                      {9, u"rsGyujto=Gyűjtő kód"}});
    case szAFA:
        return Lines({{0, u"rsStakap0=A.N.K."},
                      {1, u"rsStakap1=T.A.M."},
                      {2, u"rsStakap2=Forgalmi adóköteles"},
                      {3, u"rsStakap3=ÁFA sor kódja"}});
    case szKonszTip:
        return Lines({{0, u"rsCompanyOut=Nem tagvállalat"},
                      {1, u"rsCompanyHead=Anyavállalat"},
                      {2, u"rsCompanyPart=Tagvállalat"}});
    case szDatum:
        return Lines({{0, u"rsRogzit_dat=Rögzítés dátuma"},
                      {1, u"rsBizonylat_dat=Bizonylat dátuma"},
                      {2, u"rsBeerkezes_dat=Beérkezés dátuma"},
                      {3, u"rsFizetes_dat=Fizetési határidő"},
                      {4, u"rsTeljesit_dat=Teljesítés dátuma"},
                      {5, u"rsKonyvel_dat=Könyvelés dátuma"}});
    case szEuUgylet: {
        QStringList lines;
        for (int i = 0; i < Sysr().TransactionKinds.size(); ++i)
            lines << QString::number(Sysr().TransactionKindCode(i)) + CodeSeparator + Sysr().TransactionKindText(i);
        return lines;
    }
    case szEuParitas: {
        QStringList lines;
        // Codes are trimmed here, while FillEuDeliveryTerms pads them to three characters for the
        // field's own list.
        for (int i = 0; i < Sysr().DeliveryTerms.size(); ++i)
            lines << QString::fromLatin1(Sysr().DeliveryTermCode(i)).trimmed() + CodeSeparator
                         + Sysr().DeliveryTermText(i);
        return lines;
    }
    case szEuFuvar: {
        QStringList lines;
        for (int i = 0; i < Sysr().TransportModes.size(); ++i)
            lines << QString::number(Sysr().TransportModeCode(i)) + CodeSeparator + Sysr().TransportModes[i].first;
        return lines;
    }
    case szNone:
        // A type without a list gives an empty one, and a field of that type then refuses whatever
        // is entered.
        break;
    }
    return {};
}

TBorvikaSIO::TBorvikaSIO(QWidget* parent)
    : TSuperIO(parent)
{
    SetCaption(Tr(QStringLiteral("rsBorvikaSIOCaption=Típus:")));
    SetCaptionWidth(36);
    SetCaptionEnabled(true);
    SetEditEnabled(true);
    SetEditWidth(22);
    // Two characters and value type 'b' are the defaults for numeric codes; FillEuDeliveryTerms
    // replaces both for its letter codes.
    SetMaxLength(2);
    SetValueType(u'b');
    SetDropDownEnabled(true);
    SetPostScriptEnabled(true);
    SetPostScriptWidth(105);
    SetPostScriptBorder(true);
}

void TBorvikaSIO::Loaded()
{
    TSuperIO::Loaded();
    // The EU fillers append with AddItem, so the list is emptied first; otherwise a second call
    // would double the lines.
    SetItems({});
    switch (SIOType) {
    case szEuUgylet:
        FillEuTransactionKinds();
        break;
    case szEuParitas:
        FillEuDeliveryTerms();
        break;
    case szEuFuvar:
        FillEuFreightModes();
        break;
    default:
        SetItems(BorvikaCodeItems(SIOType));
    }
}

void TBorvikaSIO::FillEuTransactionKinds()
{
    // Sorted as two-digit texts, then shown without the leading zero.
    SetDropDownSorted(true);
    const TSysr& sysr = Sysr();
    // Codes 2 and 11 go in as "02" and "11", which sort in numeric order; as "2" and "11" the text
    // order would be reversed.
    for (int i = 0; i < sysr.TransactionKinds.size(); ++i)
        AddItem(QStringLiteral("%1").arg(sysr.TransactionKindCode(i), 2, 10, QLatin1Char('0'))
                + CodeSeparator + sysr.TransactionKindText(i));
    // Sorting is turned off before the shortened lines go back, or they would be ordered as plain
    // text again.
    SetDropDownSorted(false);
    QStringList lines = Items();
    // One zero at most is removed, so "02" becomes "2" and "00" still keeps a "0".
    for (QString& line : lines)
        if (line.startsWith(u'0'))
            line.remove(0, 1);
    SetItems(lines);
}

void TBorvikaSIO::FillEuDeliveryTerms()
{
    SetDropDownSorted(true);
    SetValueType(u's');
    SetMaxLength(3);
    const TSysr& sysr = Sysr();
    // Each code is cut or padded to exactly three characters, which lines up the separators.
    // ItemCode trims the padding off again for the comparison.
    for (int i = 0; i < sysr.DeliveryTerms.size(); ++i)
        AddItem(QString::fromLatin1(sysr.DeliveryTermCode(i).leftJustified(3, ' ', true)) + CodeSeparator
                + sysr.DeliveryTermText(i));
}

void TBorvikaSIO::FillEuFreightModes()
{
    SetDropDownSorted(true);
    const TSysr& sysr = Sysr();
    for (int i = 0; i < sysr.TransportModes.size(); ++i)
        AddItem(QString::number(sysr.TransportModeCode(i)) + CodeSeparator + sysr.TransportModes[i].first);
}

void TBorvikaSIO::ListClick()
{
    // The base handles the click first, so that the text shown beside the field is that of the
    // newly selected item.
    TSuperIO::ListClick();
    ShowItemPostScript();
}

void TBorvikaSIO::EditExit()
{
    TSuperIO::EditExit();
    // Delivery terms are matched in capitals, so "abc" finds a line with the code "ABC". The
    // field's text itself is changed, not just the copy compared.
    if (SIOType == szEuParitas)
        SetText(Text().toUpper());
    const QString typed = Text().trimmed();
    const QStringList lines = Items();
    // An empty entry is refused at once for the other types. For delivery terms it is still
    // compared, as a line with a blank code would match it.
    if (!typed.isEmpty() || SIOType == szEuParitas) {
        for (int i = 0; i < lines.size(); ++i) {
            // The comparison is by text, not by number: an entry that is still "05" here does not
            // match the code "5".
            if (ItemCode(lines[i]) == typed) {
                SetItemIndex(i);
                ShowItemPostScript();
                return;
            }
        }
    }
    // Reached when no line has the code; the selection and the text beside the field are not
    // updated in that case.
    throw EBorvikaException(Tr(QStringLiteral("rsNotAllowedValue=Nem megengedett érték!")));
}

TBizTipBox::TBizTipBox(QWidget* parent)
    : QListWidget(parent)
{
    Loaded();
}

void TBizTipBox::Loaded()
{
    // Refilling starts from nothing, so calling this again also drops the ticks made so far.
    clear();
    for (const QString& line : BorvikaCodeItems(szBizonylat)) {
        auto* item = new QListWidgetItem(line, this);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Qt draws the box only once an item has a check state, so the flag alone would not show
        // it.
        item->setCheckState(Qt::Unchecked);
    }
}
