/*
 * Stores words with the codes of the records they occur in, and finds those records again by word.
 * AddWords splits a text and Insert writes one record per word, the code bytes first and the word
 * behind them. ReindexCode and IndexAll read master records into the buffer given to SetMaster and
 * let the derived class's IndexCurrent supply the words. Searches all end in SearchWord, which
 * walks the words in order and asks GetListRow for each new code. Inserting, deleting and
 * searching share indexRecord_ and the position in index_, so none of them may run inside
 * another's loop.
 */
#include "app/search/TCustomIndex.h"

#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TRst.h"
#include "base/grids/TXListView.h"
#include "base/helpers/WindowOps.h"
#include "base/memory/TMemTable.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "base/userfields/TCtkiegx.h"
#include "engine/btrcall.h"

#include <array>
#include <cstring>

namespace {

constexpr int CustomIndexKeyBufferLength = 255;
// The key of an extension record: the code padded to the longest key.
constexpr int ExtensionKeyLength = 12;

bool IsSeparator(QChar c, bool keepDots)
{
    // With keepDots "15.3.7" stays one word; without it the text falls into "15", "3" and "7".
    return c == u' ' || c == u',' || c == u';' || c == u'-' || (c == u'.' && !keepDots);
}

}  // namespace

TCustomIndex::TCustomIndex(QObject* owner, TTopFile* (TTopMan::*indexTable)(), int codeWidth)
    : QObject(owner), topMan_(std::make_unique<TTopMan>()),
      taken_(std::make_unique<TMemTable>(codeWidth, 1, codeWidth)), codeWidth_(codeWidth)
{
    taken_->Sorted = true;
    // The derived class picks its index file through the member function passed in. The record
    // length then sizes the buffer that index reads and writes share.
    index_ = ((*topMan_).*indexTable)();
    indexRecord_.assign(static_cast<size_t>(index_->RecordLength()), 0);
}

// Defaulted here, where TTopMan, TMemTable and TCtkiegx are complete; the header only declares
// them, and unique_ptr needs the full types to delete.
TCustomIndex::~TCustomIndex() = default;

void TCustomIndex::SetMaster(TTopFile* file, void* buffer, int bufferSize)
{
    master_ = file;
    masterBuffer_ = buffer;
    masterBufferSize_ = bufferSize;
}

void TCustomIndex::SetBKieg(TTopFile* file)
{
    bKieg_ = file;
    // A null file also drops the field reader, after which AddExtensionFields adds nothing.
    kiegx_ = file != nullptr ? std::make_unique<TCtkiegx>(file, nullptr) : nullptr;
}

// Codes keep their blanks both ways: they are keys, not texts.
QByteArray TCustomIndex::CodeBytes(const QString& code) const
{
    // At width 8 "A1" gets six blanks behind it, and a longer code is cut to 8 bytes.
    return TPrfStd::AnsiToDb(ToCp1250(code)).leftJustified(codeWidth_, ' ', true);
}

QString TCustomIndex::CodeText(const uint8_t* code) const
{
    return FromCp1250(TPrfStd::DbToAnsi(QByteArrayView(code, codeWidth_)));
}

QString TCustomIndex::GetCurrentCode() const
{
    // Good only until the next read or Insert, which overwrite indexRecord_.
    return CodeText(MapValue(indexRecord_.data()));
}

const uint8_t* TCustomIndex::MapValue(const uint8_t* record) const
{
    // The code stands at the front of an index record. SearchWord and GetCurrentCode find it
    // through this method, while Insert and DeleteCode take the front for granted.
    return record;
}

void TCustomIndex::Insert(const QByteArray& code, const QByteArray& word)
{
    // Clears what the last read left, so bytes behind the word are zero. For articles the code
    // fills bytes 0 to 7 and the word bytes 8 to 57.
    std::fill(indexRecord_.begin(), indexRecord_.end(), 0);
    std::memcpy(indexRecord_.data(), code.constData(), static_cast<size_t>(codeWidth_));
    std::memcpy(indexRecord_.data() + codeWidth_, word.constData(), WordLength);
    std::array<uint8_t, CustomIndexKeyBufferLength> key{};
    index_->DataLen = static_cast<uint16_t>(indexRecord_.size());
    // A word the code holds already is refused by key 1 and stays stored once.
    index_->btrv(engine::op::kInsert, indexRecord_.data(), 0, key.data());
}

void TCustomIndex::AddWords(const QString& code, const QString& text, bool keepDots)
{
    // SearchWord lowers the wanted word too; the two must agree, since stored words are compared
    // byte by byte.
    QString lower = text.trimmed().toLower();
    for (QChar& c : lower)
        if (IsSeparator(c, keepDots))
            c = u'\n';
    const QByteArray codeBytes = CodeBytes(code);
    for (const QString& piece : lower.split(u'\n')) {
        const QString word = piece.trimmed();
        // Neighbouring separators leave empty pieces, as in "a, b", and these are skipped. A
        // longer word is stored by its first 50 bytes.
        if (!word.isEmpty())
            Insert(codeBytes, TPrfStd::ToDbText(word).left(WordLength).leftJustified(WordLength, ' '));
    }
}

void TCustomIndex::AddExtensionFields(const QString& code, const QByteArray& extensionKey)
{
    if (kiegx_ == nullptr)
        return;
    const QByteArray key = extensionKey.leftJustified(ExtensionKeyLength, ' ', true);
    // Read afresh: the reader keeps the record it read last, which a card
    // may have changed since.
    kiegx_->ReadRecord(key.constData());
    for (int i = 0; i < kiegx_->GetFieldCount(); ++i) {
        char fieldCode[3];
        kiegx_->GetFieldCode(i, fieldCode);
        // The loop counts places, but text and type are asked for by field number, so the field's
        // code translates one into the other.
        const int number = kiegx_->FieldIndexOfCode(QByteArrayView(fieldCode, 3));
        AddWords(code, kiegx_->GetFieldText(key.constData(), number), kiegx_->GetFieldType(number) == 'y');
    }
}

void TCustomIndex::IndexKiegFields(const QString& code, const QString& text)
{
    AddWords(code, code, false);
    AddWords(code, text, false);
    AddExtensionFields(code, CodeBytes(code).leftJustified(8, ' '));
}

void TCustomIndex::DeleteCode(const QString& code)
{
    const QByteArray codeBytes = CodeBytes(code);
    std::array<uint8_t, CustomIndexKeyBufferLength> key{};
    // The word part of the key stays zero, so the search lands on the code's first word in key 1.
    std::memcpy(key.data(), codeBytes.constData(), static_cast<size_t>(codeWidth_));
    index_->DataLen = static_cast<uint16_t>(indexRecord_.size());
    bool found = index_->btrv(engine::op::kGetGreaterOrEqual, indexRecord_.data(), 1, key.data());
    while (found && std::memcmp(indexRecord_.data(), codeBytes.constData(), static_cast<size_t>(codeWidth_)) == 0) {
        index_->DataLen = static_cast<uint16_t>(indexRecord_.size());
        // A refused delete raises at once, leaving the code's remaining words in the index.
        if (!index_->btrv(engine::op::kDelete, indexRecord_.data(), 1, key.data()))
            throw EBorvikaException(Tr(QStringLiteral("rsErrorDeleting=Hiba a rekord törlése közben")));
        index_->DataLen = static_cast<uint16_t>(indexRecord_.size());
        found = index_->btrv(engine::op::kGetNext, indexRecord_.data(), 1, key.data());
    }
}

void TCustomIndex::ReindexCode(const QString& code)
{
    if (master_ == nullptr)
        return;
    const QByteArray codeBytes = CodeBytes(code);
    std::memcpy(masterBuffer_, codeBytes.constData(), static_cast<size_t>(codeWidth_));
    std::array<uint8_t, CustomIndexKeyBufferLength> key{};
    std::memcpy(key.data(), codeBytes.constData(), static_cast<size_t>(codeWidth_));
    // The master record is read before anything is deleted, so a miss returns with the index
    // untouched. IndexCurrent then works from this buffer.
    master_->DataLen = static_cast<uint16_t>(masterBufferSize_);
    const bool savedErrorMsg = master_->ErrorMsg;
    master_->ErrorMsg = false;
    const bool found = master_->btrv(engine::op::kGetEqual, masterBuffer_, 0, key.data());
    master_->ErrorMsg = savedErrorMsg;
    if (!found)
        return;
    DeleteCode(code);
    IndexCurrent();
}

void TCustomIndex::IndexAll()
{
    if (master_ == nullptr)
        return;
    // Restores the message setting on every way out, also when IndexCurrent raises. file must stay
    // the first member, because saved is initialised from it.
    struct TMessagesBack {
        TTopFile* file;
        bool saved = file->ErrorMsg;
        ~TMessagesBack() { file->ErrorMsg = saved; }
    } messagesBack{index_};
    // A word that occurs twice in a record is a refused insert, which is normal here and must not
    // bring up a message.
    index_->ErrorMsg = false;
    std::array<uint8_t, CustomIndexKeyBufferLength> key{};
    master_->DataLen = static_cast<uint16_t>(masterBufferSize_);
    // Stepping goes on from the master file's current position, so IndexCurrent must not move that
    // file.
    for (bool found = master_->btrv(engine::op::kStepFirst, masterBuffer_, 0, key.data()); found;
         found = master_->btrv(engine::op::kStepNext, masterBuffer_, 0, key.data())) {
        IndexCurrent();
        master_->DataLen = static_cast<uint16_t>(masterBufferSize_);
    }
}

void TCustomIndex::SearchWord(QList<TIndexResult>& target, const QString& word)
{
    if (word.isEmpty())
        return;
    // Codes are remembered for one word only, so each term of FindAllTerms gets its full list.
    taken_->Clear();
    QString wanted = word.toLower();
    const bool prefix = wanted.endsWith(u'*');
    if (prefix)
        wanted.chop(1);
    if (wanted.isEmpty())
        throw EBorvikaException(Tr(QStringLiteral("rsUnableToFind=Érvénytelen keresési feltétel: *")));
    const QByteArray bytes = TPrfStd::ToDbText(wanted).left(WordLength);
    // For "kis*" bytes is "kis" and padded has 47 blanks behind it; the walk starts at "kis"
    // itself and goes on to words such as "kisbolt".
    const QByteArray padded = bytes.leftJustified(WordLength, ' ');
    std::array<uint8_t, CustomIndexKeyBufferLength> key{};
    std::memcpy(key.data(), padded.constData(), WordLength);
    QByteArray code(codeWidth_, '\0');
    index_->DataLen = static_cast<uint16_t>(indexRecord_.size());
    for (bool found = index_->btrv(engine::op::kGetGreaterOrEqual, indexRecord_.data(), 0, key.data()); found;
         found = index_->btrv(engine::op::kGetNext, indexRecord_.data(), 0, key.data())) {
        const uint8_t* stored = indexRecord_.data() + codeWidth_;
        // A plain word must match in all 50 bytes, so "kis" does not find "kisbolt". The first
        // word that fails ends the walk, as key 0 keeps equal beginnings together.
        const bool matches = std::memcmp(stored, padded.constData(), WordLength) == 0
            || (prefix && std::memcmp(stored, bytes.constData(), static_cast<size_t>(bytes.size())) == 0);
        if (!matches)
            break;
        std::memcpy(code.data(), MapValue(indexRecord_.data()), static_cast<size_t>(codeWidth_));
        if (!taken_->Execute(mtEqual, code.data())) {
            // Noted before GetListRow is asked, so a code it turns down is not read again for the
            // next matching word.
            taken_->Execute(mtInsert, code.data());
            QByteArray row;
            QString caption;
            if (GetListRow(GetCurrentCode(), row, caption))
                target.append({caption, row});
        }
        index_->DataLen = static_cast<uint16_t>(indexRecord_.size());
    }
}

void TCustomIndex::FindText(const QString& text)
{
    results_.clear();
    SearchWord(results_, text.trimmed());
}

void TCustomIndex::FindAllTerms(const QStringList& terms)
{
    results_.clear();
    if (terms.isEmpty())
        return;
    SearchWord(results_, terms.first().trimmed());
    // Each further term can only shorten the list, so the loop stops once it is empty.
    for (qsizetype t = 1; t < terms.size() && !results_.isEmpty(); ++t) {
        QList<TIndexResult> scratch;
        SearchWord(scratch, terms[t].trimmed());
        // By code, not by caption: two records of one name are two records.
        const auto foundByTerm = [&](const TIndexResult& result) {
            // Relies on every kind's row beginning with its code bytes, as the article row and the
            // voucher key do.
            for (const TIndexResult& other : scratch)
                if (other.Row.left(codeWidth_) == result.Row.left(codeWidth_))
                    return true;
            return false;
        };
        results_.removeIf([&](const TIndexResult& result) { return !foundByTerm(result); });
    }
}

void TCustomIndex::SearchToListView(TXListView* view, const QString& text)
{
    TWaitCursor wait;
    // The destructor refreshes the view after the search has ended, normally or by an exception.
    // It refers to results_ itself and so shows the final list.
    struct TShowResults {
        TXListView* view;
        const QList<TIndexResult>& results;
        ~TShowResults()
        {
            view->SetItemCount(static_cast<int>(results.size()));
            view->viewport()->update();
            view->SetItemIndex(0);
            if (!results.isEmpty())
                view->scrollTo(view->model()->index(0, 0));
            view->setFocus();
        }
    } show{view, results_};
    // A blank at the end closes the last term, as a line break would.
    QStringList terms = text.split(u' ');
    // Splitting an empty text gives one empty term, so the list is cleared to reach the error
    // below. "kis nagy " loses its empty third term and searches for two.
    if (text.isEmpty())
        terms.clear();
    else if (terms.size() > 1 && terms.last().isEmpty())
        terms.removeLast();
    if (terms.isEmpty())
        throw EBorvikaException(Tr(QStringLiteral("rsNotFoundFindText=Nincs keresendő szöveg megadva")));
    if (terms.size() == 1)
        FindText(terms.first());
    else
        FindAllTerms(terms);
}

int TCustomIndex::FindResult(const QString& text, int start) const
{
    const int count = static_cast<int>(results_.size());
    for (int i = 0; i < count; ++i) {
        // With 5 results and start 3 the order is 3, 4, 0, 1, 2. A negative start counts as 0, and
        // with no results the loop does not run, so there is no division by zero.
        const int r = (std::max(start, 0) + i) % count;
        if (results_[r].Caption.startsWith(text, Qt::CaseInsensitive))
            return r;
    }
    return -1;
}
