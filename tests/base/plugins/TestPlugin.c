/* The optional libraries as the tests see them: each export answers in a way
 * a test can tell from the program's own behaviour. */
#include "base/plugins/PluginInterface.h"

#include <string.h>

static void Copy(char* result, int size, const char* text)
{
    if (size <= 0)
        return;
    strncpy(result, text, (size_t)size - 1);
    result[size - 1] = '\0';
}

/* A scanned code is the bar code with its leading "X" taken off. */
void EANKorventa(char* result, int size, const char* scanned)
{
    Copy(result, size, scanned[0] == 'X' ? scanned + 1 : scanned);
}

/* A job number beginning with "J" is accepted when the article "P0001"
 * exists: the check looks articles up only through the program's callback. */
int Dalmesz(const char* jobNumber, const char* headerJobNumber, UgyvArticleLookup lookup, void* context)
{
    char record[1024];
    (void)headerJobNumber;
    if (jobNumber[0] != 'J' || lookup == 0)
        return 0;
    return lookup(context, "P0001   ", record, (int)sizeof record);
}
