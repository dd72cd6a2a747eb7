// The registry through which a window opens a window of a later folder of
// app/LAYERS, which it may neither include nor link: the program's start
// (RegisterProgramFunctions, app/startup) registers the openers, a window
// asks for the one it needs. A menu code opens its window through the
// factory registered for the code; the cards and the windows that take an
// argument open through an opener of their own kind, typed by what the
// window takes. An opener nobody registered is empty, and its window is not
// part of the program that runs (a test's own wiring): the caller opens
// nothing.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class QWidget;
class TTopFile;
namespace schema { struct BIZFEJ_Record; }

// Makes the window of a code with the main form as owner. A factory of a code
// that runs a job instead returns the owner once the job has run.
using TFunctionFactory = std::function<QWidget*(QWidget* owner)>;

// Registers (or with an empty factory removes) the factory of a code.
void RegisterFunctionFactory(const QString& code, TFunctionFactory factory);
// The registered factory; empty when none.
TFunctionFactory FunctionFactory(const QString& code);

namespace cards {

// How a caller opens a card on a code.
enum TStartAction : uint8_t { saShow = 0, saNew = 1, saModify = 2 };

} // namespace cards

// Opens a card modally on code (blank-padded to the record's code width)
// with the start action, the caption when not empty; true when it stored the
// record, and code is then the stored record's code.
using TCardOpener =
    std::function<bool(QWidget* owner, QByteArray& code, cards::TStartAction start, const QString& caption)>;

void RegisterPartnerCardOpener(TCardOpener opener);
const TCardOpener& PartnerCardOpener();
void RegisterArticleCardOpener(TCardOpener opener);
const TCardOpener& ArticleCardOpener();

// The article card in new-record mode with the code preset: true and the
// saved article's code when one was saved, else a blank code. False without
// a registered card.
bool NewArticleDialog(QWidget* owner, const QByteArray& code, const QString& caption, QByteArray& newCode);
// The partner card with start action new or (modify) change on code: the
// card's code when it saved, else the code given.
QByteArray ShowPartnerEditor(QWidget* owner, const QByteArray& code, const QString& caption, bool modify = false,
                             bool* saved = nullptr);

// The voucher header window modally on a stored voucher, shown as the
// window browses it; the caption goes in brackets after the window's own
// when not empty.
using TVoucherWindowOpener =
    std::function<void(QWidget* owner, const schema::BIZFEJ_Record& voucher, const QString& caption)>;

void RegisterVoucherWindowOpener(TVoucherWindowOpener opener);
const TVoucherWindowOpener& VoucherWindowOpener();

// The voucher header window modally for entry: a new voucher of the header
// the caller prepared (blank number, its type, partner and dates), or with
// modify the stored voucher of the header's key to change; in the user's
// parameter set of the name (empty: the set the window takes for a caller);
// the caption goes in brackets after the window's own when not empty. True
// when a voucher was stored.
using TVoucherEntryOpener = std::function<bool(QWidget* owner, const schema::BIZFEJ_Record& header, bool modify,
                                               const QString& paramSet, const QString& caption)>;

void RegisterVoucherEntryOpener(TVoucherEntryOpener opener);
const TVoucherEntryOpener& VoucherEntryOpener();

// The voucher header window modally for a new voucher as the entry opener
// makes it, in the user's parameter set of the name, which must exist
// (EBorvikaException naming it); true when a voucher was stored, and stored
// then holds the key of the first one.
using TNewVoucherOpener = std::function<bool(QWidget* owner, const schema::BIZFEJ_Record& header,
                                             const QString& paramSet, const QString& caption,
                                             schema::BIZFEJ_Record& stored)>;

void RegisterNewVoucherOpener(TNewVoucherOpener opener);
const TNewVoucherOpener& NewVoucherOpener();

// The order entry of a new customer order, or with offer of an offer, for
// the partner of code (empty: the user types one); true when it was saved.
using TOrderEntryOpener = std::function<bool(QWidget* owner, bool offer, const QByteArray& partner)>;

void RegisterOrderEntryOpener(TOrderEntryOpener opener);
const TOrderEntryOpener& OrderEntryOpener();

// The order entry on the stored order or offer of the voucher's key; true
// when it was saved.
using TOrderChangeOpener = std::function<bool(QWidget* owner, const schema::BIZFEJ_Record& voucher)>;

void RegisterOrderChangeOpener(TOrderChangeOpener opener);
const TOrderChangeOpener& OrderChangeOpener();

// "Raktár feltöltés" over the customer orders titled caption: mode 2 the
// distribution of the orders of a fulfilment period it asks for first, mode
// 3 the preparation of supplier orders; true when it processed.
using TOrderStockFillOpener = std::function<bool(QWidget* owner, uint8_t mode, const QString& caption)>;

void RegisterOrderStockFillOpener(TOrderStockFillOpener opener);
const TOrderStockFillOpener& OrderStockFillOpener();

// The filled word-processor document of a voucher (its 12-byte key), the
// template of its type chosen first; false when none was made.
using TVoucherDocumentOpener = std::function<bool(QWidget* owner, const void* voucherKey)>;

void RegisterVoucherDocumentOpener(TVoucherDocumentOpener opener);
const TVoucherDocumentOpener& VoucherDocumentOpener();

// The job-number picker "Munkaszám" over the job-number file, starting from
// jobNumber; true on OK with jobNumber replaced by an existing job number.
using TJobNumberPicker = std::function<bool(QWidget* owner, TTopFile* muszam, QString& jobNumber)>;

void RegisterJobNumberPicker(TJobNumberPicker picker);
const TJobNumberPicker& JobNumberPicker();

// The "Dokumentum" dialog beside a filled word-processor document open in
// the desktop's editor: the user's answer (1 closed, 2 print, 3 save; 0 when
// a command file ended the dialog).
using TWordDocumentOpener = std::function<int(QWidget* owner, const QString& file)>;

void RegisterWordDocumentOpener(TWordDocumentOpener opener);
const TWordDocumentOpener& WordDocumentOpener();

// Makes the command-file editor over owner with the file loaded; the caller
// shows it.
using TScriptEditorOpener = std::function<QWidget*(QWidget* owner, const QString& path)>;

void RegisterScriptEditorOpener(TScriptEditorOpener opener);
const TScriptEditorOpener& ScriptEditorOpener();

// "Ügyfélindexek": the notes words of the word file to narrow the partner
// list to, in the word file's key order; false when the user cancelled.
using TNoteWordPicker = std::function<bool(QWidget* owner, TTopFile& wordFile, QStringList& words)>;

void RegisterNoteWordPicker(TNoteWordPicker picker);
const TNoteWordPicker& NoteWordPicker();
