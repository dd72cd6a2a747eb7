/* The optional libraries as the tests see them: each export answers in a way
 * a test can tell from the program's own behaviour. */
#include "base/plugins/PluginInterface.h"

#include <stdio.h>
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

/* "PartnerKod": the first line of "partnerkod.txt" in the data folder the
 * program names; no file, no proposal. */
void PartnerKod(const char* dataFolder, char* result, int size)
{
    char path[1024];
    FILE* file;
    size_t length;
    if (size <= 0)
        return;
    result[0] = '\0';
    snprintf(path, sizeof path, "%spartnerkod.txt", dataFolder);
    file = fopen(path, "r");
    if (file == 0)
        return;
    if (fgets(result, size, file) == 0)
        result[0] = '\0';
    fclose(file);
    length = strlen(result);
    while (length > 0 && (result[length - 1] == '\n' || result[length - 1] == '\r'))
        result[--length] = '\0';
}

/* "Gandroz": the records it hands over are the bytes of "gandroz.dat" in the
 * company's data folder, or for a key those of "gandroz.<key>" there; each
 * stored voucher's identifier is appended to
 * "gandroz.kesz" there. It names itself as another system while
 * "gandroz.masik" lies in that folder. */
static char gandrozFolder[1024];

static FILE* OpenInFolder(const char* name, const char* mode)
{
    char path[1200];
    snprintf(path, sizeof path, "%s%s", gandrozFolder, name);
    return fopen(path, mode);
}

int Connect2Ads(void)
{
    return 1;
}

void DisConnectAds(void)
{
}

void SetCegID(const char* dataFolder)
{
    strncpy(gandrozFolder, dataFolder, sizeof gandrozFolder - 1);
}

void GetDLLId(char* result, int size)
{
    FILE* other = OpenInFolder("gandroz.masik", "r");
    Copy(result, size, other ? "MASIK" : "GANDROZ1");
    if (other)
        fclose(other);
}

int AdatVesz(const char* key, void* records, int capacity)
{
    char name[64] = "gandroz.dat";
    FILE* file;
    size_t count;
    if (key[0] != '\0')
        snprintf(name, sizeof name, "gandroz.%s", key);
    file = OpenInFolder(name, "rb");
    if (file == 0)
        return 0;
    count = fread(records, UGYV_GANDROZ_RECORD, (size_t)capacity, file);
    fclose(file);
    return (int)count;
}

void AdatKesz(const char* foreignId)
{
    FILE* file = OpenInFolder("gandroz.kesz", "a");
    if (file == 0)
        return;
    fprintf(file, "%s\n", foreignId);
    fclose(file);
}
