/* The C interface of the optional plug-in libraries. Texts are
 * zero-terminated Windows-1250; a result buffer is given with its size and
 * the library writes at most size - 1 characters and the terminating zero.
 * A plug-in gets no record file of the program: what it needs to look up it
 * asks through a callback the program passes with its context. */
#ifndef UGYV_PLUGIN_INTERFACE_H
#define UGYV_PLUGIN_INTERFACE_H

#ifdef __cplusplus
extern "C" {
#endif

/* Copies the record of the article code (8 characters, blank padded) into
 * record (size bytes at most); returns 1 when the article exists, else 0. */
typedef int (*UgyvArticleLookup)(void* context, const char* articleCode, void* record, int size);

/* "Korventa": the default partner and warehouse of a new voucher, written as
 * partner code "/" warehouse code; an empty result proposes nothing. */
typedef void (*UgyvPartnerKod)(const char* dataFolder, char* result, int size);
/* "Korventa": a scanned text turned into the bar code to search for
 * ("EANKorventa") or into a serial number ("GyszamFromKorventa"). */
typedef void (*UgyvKorventaConvert)(char* result, int size, const char* scanned);

/* "Dalmesz": the job-number check of a voucher; returns 1 when the job
 * number (12 characters, blank padded) is accepted. */
typedef int (*UgyvDalmesz)(const char* jobNumber, const char* headerJobNumber, UgyvArticleLookup lookup,
                           void* context);

/* "Resgoban": the job number of a customer order's items. MuszamGen writes
 * it into result (at most size - 1 characters and the zero) for the order's
 * 8-character number; what it needs of the job-number file it asks through
 * exists, which answers 1 when the job number (12 characters, blank padded)
 * is on file. */
typedef int (*UgyvJobNumberExists)(void* context, const char* jobNumber);
typedef void (*UgyvMuszamGen)(char* result, int size, const char* orderNumber, UgyvJobNumberExists exists,
                              void* context);

/* "Gandroz": vouchers taken over from another system. Connect2Ads returns 1
 * when the library is ready for the calls below; SetCegID names the
 * company's data folder; GetDLLId writes the library's identifier; AdatVesz
 * writes at most capacity records of UGYV_GANDROZ_RECORD bytes for the key
 * (empty: every voucher waiting) and returns their number; AdatKesz reports
 * that the voucher of the foreign identifier was stored; DisConnectAds ends. */
#define UGYV_GANDROZ_RECORD 420
typedef int (*UgyvGandrozConnect)(void);
typedef void (*UgyvGandrozSetCompany)(const char* dataFolder);
typedef void (*UgyvGandrozIdentifier)(char* result, int size);
typedef int (*UgyvGandrozReceive)(const char* key, void* records, int capacity);
typedef void (*UgyvGandrozDone)(const char* foreignId);
typedef void (*UgyvGandrozDisconnect)(void);

/* "Hulvanat": the transfer window's own layout of its voucher list.
 * HulvanatCreate writes at most capacity column descriptions and returns how
 * many it wrote; the first column is the amount to transfer, which the
 * window writes itself. HulvanatItemLoad fills the cells of one listed
 * voucher: count cells of cellSize bytes each (cell 0 included, written
 * over by the window), given the open amount as text and the voucher's
 * header record; it reads a partner's record (code of 6 characters, blank
 * padded) through lookup, which answers 1 when the partner exists. */
typedef struct {
    char caption[64];
    int width;     /* pixels */
    int alignment; /* 0 left, 1 right, 2 centred */
} UgyvHulvanatColumn;
typedef int (*UgyvPartnerLookup)(void* context, const char* partnerCode, void* record, int size);
typedef int (*UgyvHulvanatCreate)(UgyvHulvanatColumn* columns, int capacity);
typedef void (*UgyvHulvanatItemLoad)(char* cells, int count, int cellSize, const char* openAmount, const void* header,
                                     int headerSize, UgyvPartnerLookup lookup, void* context);

/* "samdrv": the cash-register driver. EcrOpen opens the register on the
 * serial port (number, the constant 1, register type) and returns 1 when it
 * is open; from then on the driver reports the register's events by calling
 * event with the context and the event's code, on any thread of its own
 * (code 14: the register reports an error). Ecr_Sell_Dpt and Ecr_Ret_Dpt
 * sell and take back quantity pieces at the gross unit price in the
 * department (item name Windows-1250, at most 40 characters) and return 1
 * when the register accepted it; Ecr_Total closes the receipt (1, 0.0);
 * SendEcr_KeyPress presses a key (24 the clear key); GetEcr_KeyPos gives the
 * position of the key switch. */
#define UGYV_ECR_EVENT_ERROR 14
#define UGYV_ECR_KEY_CLEAR 24
typedef void (*UgyvEcrEvent)(void* context, int code);
typedef int (*UgyvEcrOpen)(int port, int one, int type, UgyvEcrEvent event, void* context);
typedef void (*UgyvEcrClose)(void);
typedef void (*UgyvEcrPrintText)(const char* text);
typedef void (*UgyvEcrTotal)(int one, double amount);
typedef int (*UgyvEcrSell)(double quantity, double grossPrice, int department, const char* name);
typedef void (*UgyvEcrKeyPress)(int key);
typedef int (*UgyvEcrKeyPos)(void);

#ifdef __cplusplus
}
#endif

#endif
