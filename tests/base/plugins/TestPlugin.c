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

/* "samdrv": every call is written into a record the test reads through
 * TestEcrCalls (which empties it). Port 9 does not open; an item named
 * "HIBA..." is refused; the key switch stands at 2. TestEcrEvent reports an
 * event of the register as the driver would, on the caller's thread. */
static char ecrCalls[8192];
static UgyvEcrEvent ecrEvent;
static void* ecrContext;

static void EcrRecord(const char* line)
{
    size_t used = strlen(ecrCalls);
    snprintf(ecrCalls + used, sizeof ecrCalls - used, "%s\n", line);
}

int EcrOpen(int port, int one, int type, UgyvEcrEvent event, void* context)
{
    char line[64];
    snprintf(line, sizeof line, "EcrOpen %d %d %d", port, one, type);
    EcrRecord(line);
    if (port == 9)
        return 0;
    ecrEvent = event;
    ecrContext = context;
    return 1;
}

void EcrClose(void)
{
    EcrRecord("EcrClose");
    ecrEvent = 0;
    ecrContext = 0;
}

void Ecr_PrintText(const char* text)
{
    char line[300];
    snprintf(line, sizeof line, "Ecr_PrintText %s", text);
    EcrRecord(line);
}

void Ecr_Total(int one, double amount)
{
    char line[64];
    snprintf(line, sizeof line, "Ecr_Total %d %g", one, amount);
    EcrRecord(line);
}

static int EcrSale(const char* call, double quantity, double price, int department, const char* name)
{
    char line[200];
    snprintf(line, sizeof line, "%s %g %g %d %s", call, quantity, price, department, name);
    EcrRecord(line);
    return strncmp(name, "HIBA", 4) != 0;
}

int Ecr_Sell_Dpt(double quantity, double price, int department, const char* name)
{
    return EcrSale("Ecr_Sell_Dpt", quantity, price, department, name);
}

int Ecr_Ret_Dpt(double quantity, double price, int department, const char* name)
{
    return EcrSale("Ecr_Ret_Dpt", quantity, price, department, name);
}

void SendEcr_KeyPress(int key)
{
    char line[32];
    snprintf(line, sizeof line, "SendEcr_KeyPress %d", key);
    EcrRecord(line);
}

int GetEcr_KeyPos(void)
{
    return 2;
}

void TestEcrCalls(char* result, int size)
{
    Copy(result, size, ecrCalls);
    ecrCalls[0] = '\0';
}

void TestEcrEvent(int code)
{
    if (ecrEvent)
        ecrEvent(ecrContext, code);
}
