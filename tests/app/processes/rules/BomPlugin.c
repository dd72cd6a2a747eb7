/* The bill-of-materials library as the item commands' tests see it: it
 * turns a voucher only when every argument arrived as the interface lays
 * it out (the 161-byte header by value, the year, the folder, the user). */
#include <stdbool.h>
#include <string.h>

typedef struct {
    unsigned char bytes[161];
} BomHeader;

bool AnToBiz(BomHeader header, const char* businessYear, const char* dataFolder, int userNumber)
{
    return header.bytes[0] == 3 && memcmp(header.bytes + 1, "00000042", 8) == 0 && header.bytes[160] == 0x5A
        && strcmp(businessYear, "07") == 0 && strstr(dataFolder, "CEG01") != NULL && userNumber == 5;
}
