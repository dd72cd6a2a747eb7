/*
 * Builds blank-padded search keys and hands them to one key-order reader per file. The compare
 * functions must order records as key 0 of each file does, because the readers use them to decide
 * whether a record lies before, at or after the request.
 */
#include "app/picklists/articles/CikkListaCursors.h"

#include <algorithm>

namespace {

void PutCode(char* field, int width, QByteArrayView code)
{
    // A short code is filled with blanks and a long one cut, so "AB" in an 8-byte field becomes AB
    // and six blanks.
    std::memset(field, ' ', static_cast<size_t>(width));
    std::memcpy(field, code.data(), static_cast<size_t>(std::min<qsizetype>(code.size(), width)));
}

}  // namespace

int TCikkListaCursors::TStockOrder::Compare(const schema::AKESZL_Record& a, const schema::AKESZL_Record& b)
{
    if (const int order = std::memcmp(a.raktar, b.raktar, sizeof a.raktar); order != 0)
        return order;
    if (const int order = std::memcmp(a.cikk, b.cikk, sizeof a.cikk); order != 0)
        return order;
    return a.kod < b.kod ? -1 : a.kod > b.kod ? 1 : 0;
}

int TCikkListaCursors::TPriceOrder::Compare(const schema::SPECAR_Record& a, const schema::SPECAR_Record& b)
{
    return std::memcmp(a.cikk, b.cikk, sizeof a.cikk);
}

TCikkListaCursors::TCikkListaCursors(TTopFile* stock, TTopFile* prices)
{
    // The reader copies KeyLength bytes from the start of the record as its key, so the key fields
    // must end exactly there.
    static_assert(offsetof(schema::AKESZL_Record, kod) + sizeof(uint16_t) == TStockOrder::KeyLength);
    static_assert(sizeof(schema::SPECAR_Record::cikk) == TPriceOrder::KeyLength);
    if (stock != nullptr)
        stock_.emplace(*stock, 0);
    if (prices != nullptr)
        prices_.emplace(*prices, 0);
}

const schema::AKESZL_Record* TCikkListaCursors::Stock(QByteArrayView warehouse, QByteArrayView article)
{
    if (!stock_)
        return nullptr;
    // Zero initialisation leaves kod at 0, the movement code wanted.
    schema::AKESZL_Record wanted{};
    PutCode(wanted.raktar, sizeof wanted.raktar, warehouse);
    PutCode(wanted.cikk, sizeof wanted.cikk, article);
    return stock_->Find(wanted);
}

const schema::SPECAR_Record* TCikkListaCursors::Prices(QByteArrayView article)
{
    if (!prices_)
        return nullptr;
    schema::SPECAR_Record wanted{};
    PutCode(wanted.cikk, sizeof wanted.cikk, article);
    return prices_->Find(wanted);
}

void TCikkListaCursors::SetReadAhead(int records)
{
    // Clamped before narrowing: 70000 becomes 65535 instead of wrapping to 4464.
    const auto block = static_cast<uint16_t>(std::clamp(records, 1, int(UINT16_MAX)));
    if (block == readAhead_)
        return;
    readAhead_ = block;
    if (stock_)
        stock_->SetBlockRecords(block);
    if (prices_)
        prices_->SetBlockRecords(block);
}
