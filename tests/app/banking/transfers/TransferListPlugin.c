/* The transfer-list library as the transfer window's tests see it: the
 * amount, the voucher number from the header and the partner's name read
 * through the program's look-up. */
#include "base/plugins/PluginInterface.h"

#include <stdio.h>
#include <string.h>

int HulvanatCreate(UgyvHulvanatColumn* columns, int capacity)
{
    /* Windows-1250, as the interface's texts are. */
    static const char* const captions[] = {"\xD6sszeg", "Sz\xE1m", "Sz\xE1ll\xEDt\xF3 neve"};
    int n;
    if (capacity < 3)
        return 0;
    for (n = 0; n < 3; ++n) {
        memset(&columns[n], 0, sizeof columns[n]);
        strncpy(columns[n].caption, captions[n], sizeof columns[n].caption - 1);
        columns[n].width = 70 + 30 * n;
        columns[n].alignment = n == 0 ? 1 : 0;
    }
    return 3;
}

void HulvanatItemLoad(char* cells, int count, int cellSize, const char* openAmount, const void* header,
                      int headerSize, UgyvPartnerLookup lookup, void* context)
{
    /* The voucher number at offset 1, the partner code at 44 of the header;
     * the partner's name at offset 7 of its record. */
    const char* bytes = (const char*)header;
    char partner[512];
    char code[7];
    (void)openAmount;
    if (count < 3 || headerSize < 50)
        return;
    snprintf(cells + cellSize, (size_t)cellSize, "%.8s", bytes + 1);
    memset(partner, 0, sizeof partner);
    memcpy(code, bytes + 44, 6);
    code[6] = '\0';
    if (lookup(context, code, partner, (int)sizeof partner))
        snprintf(cells + 2 * cellSize, (size_t)cellSize, "%.40s", partner + 7);
}
