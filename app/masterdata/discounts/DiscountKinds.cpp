/*
 * Turns discount kinds into their texts and single kind bits back into kinds. The place of a text
 * in the table is its kind number, so the order of the lines must not change.
 */
#include "app/masterdata/discounts/DiscountKinds.h"

#include "base/core/TRst.h"

namespace discounts {

QStringList KindTexts()
{
    static const char* const kTexts[kKindCount] = {
        "rsAreng0=Nagyker ár engedménye a vásárolt mennyiségtől függetlenül",
        "rsAreng1=Nagyker ár engedménye a vásárolt mennyiségtől függően",
        "rsAreng2=Diszkont ár engedménye az egyszerre vás. menny. függően",
        "rsAreng3=Diszkont ár engedménye a folyamatosan vás. menny. függően",
        "rsAreng4=Egyszerre vásárolt értékhatárhoz kötött árengedmény",
        "rsAreng5=Folyamatosan vásárolt értékhatárhoz kötött árengedmény",
        "rsAreng6=Egyezményes ár (1)",
        "rsAreng7=Egyezményes ár (2)",
        "rsAreng8=Egyezményes ár (3)",
        "rsAreng9=A számla végösszege szerint a megadott cikkekre",
        "rsAreng10=Felár az alapértelmezésnél kevesebb vásárlás esetén!",
        "rsAreng11=Nettó beszerzési áron",
        "rsAreng12=Direkt képlet alapján",
        "rsAreng13=Fizetési határidőhöz kötött felár",
    };
    QStringList texts;
    // Translated anew at each call; a missing line in the table would leave a null pointer here.
    for (const char* text : kTexts)
        texts.append(Tr(QString::fromUtf8(text)));
    return texts;
}

QString KindText(int kind)
{
    const QStringList texts = KindTexts();
    // A kind outside the table, such as -1 from KindOfBit, gives an empty text.
    return kind >= 0 && kind < texts.size() ? texts[kind] : QString();
}

int KindOfBit(uint16_t bit)
{
    // 512 is 2^9 and gives 9; 0 and 3 (two bits set) match no kind and give -1.
    for (int kind = 0; kind < kKindCount; ++kind)
        if (bit == KindBit(kind))
            return kind;
    return -1;
}

} // namespace discounts
