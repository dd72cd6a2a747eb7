/*
 * Turns formatting blocks into one-line texts built from translatable resources. Each function
 * looks at the stored values only and needs no workbook. Values outside the known codes do not
 * fail but give a general or an empty text.
 */
#include "app/designedlists/designer/rules/StyleDescriptions.h"

#include "base/core/TRst.h"

#include <QStringList>

namespace designedlists {

namespace {

QString T(const char* resource) { return Tr(QString::fromUtf8(resource)); }

QString HorizontalText(int horizontal)
{
    switch (horizontal) {
    case 1: return T("rsAlignGeneral=Általános");
    case 2: return T("rsAlignLeft=Balra");
    // Codes 3 and 7 share one text, so the description does not tell them apart.
    case 3: case 7: return T("rsAlignCenter=Középre");
    case 4: return T("rsAlignRight=Jobbra");
    case 5: return T("rsAligFill=Kitöltés");
    case 6: return T("rsAlignJustify=Kizárás");
    default: return T("rsGeneral=Általános");
    }
}

QString VerticalText(int vertical)
{
    switch (vertical) {
    case 1: return T("rsAlignTop=Felülre");
    case 2: return T("rsAlignCenter=Középre");
    case 3: return T("rsAlignBottom=Alulra");
    // An unknown code leaves the description ending after the colon.
    default: return QString();
    }
}

} // namespace

// Kind 0 and unknown kinds both read as general, and kind 1 gives the same word whatever its
// format text is.
QString NumberFormatDescription(int kind)
{
    switch (kind) {
    case 1: return T("rsNumber=Szám");
    case 2: return T("rsCurrency=Pénz");
    case 3: return T("rsCurrency2=Pénz2");
    case 4: return T("rsPercent=Százalék");
    default: return T("rsGeneral=Általános");
    }
}

QString FontDescription(const TFontBlock& font)
{
    QString text = font.Name.trimmed() + u' ' + QString::number(font.Size);
    const std::pair<int16_t, const char*> flags[] = {
        {font.Bold, "rsBold=Félkövér"}, {font.Italic, "rsItalic=Dőlt"},
        {font.Underline, "rsUnderline=Aláhúzott"}, {font.Strikeout, "rsStrikeout=Áthúzott"}};
    // Any nonzero flag counts, in the table's order: Arial 10 with Bold and Underline at -1 gives
    // "Arial 10,Félkövér,Aláhúzott". Colour, outline and shadow are not mentioned.
    for (const auto& [on, resource] : flags)
        if (on != 0)
            text += u',' + T(resource);
    return text;
}

QString BorderDescription(const TBorderBlock& border)
{
    QStringList edges;
    const std::pair<int16_t, const char*> lines[] = {
        {border.Left, "rsLeft=Bal"}, {border.Right, "rsRight=Jobb"}, {border.Top, "rsTop=Fent"},
        {border.Bottom, "rsBottom=Lent"}};
    // Only the presence of a line counts: Left 1 and Bottom 2 give "Bal,Lent".
    for (const auto& [line, resource] : lines)
        if (line != 0)
            edges << T(resource);
    return edges.join(u',');
}

QString PatternDescription(int pattern)
{
    return pattern != 0 ? T("rsHasPattern=Kitöltési minta megadva") : T("rsNotPattern=Nincs minta");
}

// Word wrap and orientation are left out of the text.
QString AlignmentDescription(const TAlignBlock& align)
{
    return T("rsHorizontal=Vízsz") + u':' + HorizontalText(align.Horizontal) + u' ' + T("rsVertical=Függ") + u':'
           + VerticalText(align.Vertical);
}

} // namespace designedlists
