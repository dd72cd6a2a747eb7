/*
 * Holds the registered factories and openers in one program-wide object and hands them out on
 * request. Factories are looked up by menu code, while each other kind has a single slot that a
 * new registration overwrites. NewArticleDialog and ShowPartnerEditor go through the card slots
 * and add the padding of the code and the result for a card that is absent or not saved.
 */
#include "app/frames/functions/Openers.h"

#include <QMap>

#include <utility>

namespace {

struct TOpeners {
    QMap<QString, TFunctionFactory> Factories;
    TCardOpener PartnerCard;
    TCardOpener ArticleCard;
    TVoucherWindowOpener VoucherWindow;
    TVoucherEntryOpener VoucherEntry;
    TNewVoucherOpener NewVoucher;
    TOrderEntryOpener OrderEntry;
    TOrderChangeOpener OrderChange;
    TOrderStockFillOpener OrderStockFill;
    TVoucherDocumentOpener VoucherDocument;
    TJobNumberPicker JobNumber;
    TWordDocumentOpener WordDocument;
    TScriptEditorOpener ScriptEditor;
    TNoteWordPicker NoteWords;
};

// The object is built on the first call, so a registration made during static initialisation
// already finds it ready.
TOpeners& Registered()
{
    static TOpeners openers;
    return openers;
}

} // namespace

// A second factory for the same code replaces the first. An empty one is removed rather than
// stored, so the map holds only callable factories.
void RegisterFunctionFactory(const QString& code, TFunctionFactory factory)
{
    if (factory)
        Registered().Factories.insert(code, std::move(factory));
    else
        Registered().Factories.remove(code);
}

TFunctionFactory FunctionFactory(const QString& code)
{
    // An unknown code yields a default-built, empty function, which the caller must test before
    // calling.
    return Registered().Factories.value(code);
}

void RegisterPartnerCardOpener(TCardOpener opener) { Registered().PartnerCard = std::move(opener); }
// Returns a reference to the slot itself, so a later registration shows through it. Calling an
// empty slot throws std::bad_function_call, hence the test before use.
const TCardOpener& PartnerCardOpener() { return Registered().PartnerCard; }

void RegisterArticleCardOpener(TCardOpener opener) { Registered().ArticleCard = std::move(opener); }
const TCardOpener& ArticleCardOpener() { return Registered().ArticleCard; }

bool NewArticleDialog(QWidget* owner, const QByteArray& code, const QString& caption, QByteArray& newCode)
{
    // Set before anything can fail, so every false return leaves eight blanks. As code is read
    // only afterwards, the caller must pass two different variables.
    newCode = QByteArray(8, ' ');
    // Pads or cuts to exactly eight bytes: "AB12" gains four blanks, "123456789" becomes
    // "12345678".
    QByteArray given = code.leftJustified(8, ' ', true);
    if (!ArticleCardOpener() || !ArticleCardOpener()(owner, given, cards::saNew, caption))
        return false;
    // The card may have changed given, so it is passed on only after a successful save.
    newCode = given;
    return true;
}

// The result alone cannot tell whether the card saved, since a saved code may equal the one passed
// in; saved reports that.
QByteArray ShowPartnerEditor(QWidget* owner, const QByteArray& code, const QString& caption, bool modify, bool* saved)
{
    QByteArray given = code.leftJustified(6, ' ', true);
    const bool stored = PartnerCardOpener()
                        && PartnerCardOpener()(owner, given, modify ? cards::saModify : cards::saNew, caption);
    if (saved != nullptr)
        *saved = stored;
    // Without a save the caller's code comes back unpadded: "P12" stays "P12", whereas a saved
    // card returns the six-byte form it was opened with or the code it put there.
    return stored ? given : code;
}

void RegisterVoucherWindowOpener(TVoucherWindowOpener opener) { Registered().VoucherWindow = std::move(opener); }
const TVoucherWindowOpener& VoucherWindowOpener() { return Registered().VoucherWindow; }

void RegisterVoucherEntryOpener(TVoucherEntryOpener opener) { Registered().VoucherEntry = std::move(opener); }
const TVoucherEntryOpener& VoucherEntryOpener() { return Registered().VoucherEntry; }

// A slot apart from VoucherEntry: registering one does not provide the other.
void RegisterNewVoucherOpener(TNewVoucherOpener opener) { Registered().NewVoucher = std::move(opener); }
const TNewVoucherOpener& NewVoucherOpener() { return Registered().NewVoucher; }

void RegisterOrderEntryOpener(TOrderEntryOpener opener) { Registered().OrderEntry = std::move(opener); }
const TOrderEntryOpener& OrderEntryOpener() { return Registered().OrderEntry; }

void RegisterOrderChangeOpener(TOrderChangeOpener opener) { Registered().OrderChange = std::move(opener); }
const TOrderChangeOpener& OrderChangeOpener() { return Registered().OrderChange; }

void RegisterOrderStockFillOpener(TOrderStockFillOpener opener) { Registered().OrderStockFill = std::move(opener); }
const TOrderStockFillOpener& OrderStockFillOpener() { return Registered().OrderStockFill; }

void RegisterVoucherDocumentOpener(TVoucherDocumentOpener opener) { Registered().VoucherDocument = std::move(opener); }
const TVoucherDocumentOpener& VoucherDocumentOpener() { return Registered().VoucherDocument; }

void RegisterJobNumberPicker(TJobNumberPicker picker) { Registered().JobNumber = std::move(picker); }
const TJobNumberPicker& JobNumberPicker() { return Registered().JobNumber; }

void RegisterWordDocumentOpener(TWordDocumentOpener opener) { Registered().WordDocument = std::move(opener); }
const TWordDocumentOpener& WordDocumentOpener() { return Registered().WordDocument; }

void RegisterScriptEditorOpener(TScriptEditorOpener opener) { Registered().ScriptEditor = std::move(opener); }
const TScriptEditorOpener& ScriptEditorOpener() { return Registered().ScriptEditor; }

// As with the other slots, registering an empty picker clears it.
void RegisterNoteWordPicker(TNoteWordPicker picker) { Registered().NoteWords = std::move(picker); }
const TNoteWordPicker& NoteWordPicker() { return Registered().NoteWords; }
