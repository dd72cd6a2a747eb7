// "Leltár lista": the count sheets of one stock-taking (LKESZL, recorded and
// posted), each row with its article's and warehouse's names and its box's
// code and name, looked up per row behind the record in the list's buffer.
#pragma once

#include "app/picklists/common/TRecordPickForm.h"
#include "app/stocktaking/rules/CountSheets.h"

class TTopMan;

namespace stock {
class TLocation;
}

namespace stocktaking {

class TLeltarLista : public TRecordPickForm {
    Q_OBJECT
public:
    // Behind the count record: article name, warehouse name, box code, box name.
    static constexpr int kArticleNameOffset = sizeof(TCount);
    static constexpr int kWarehouseNameOffset = kArticleNameOffset + 40;
    static constexpr int kBoxCodeOffset = kWarehouseNameOffset + 40;
    static constexpr int kBoxNameOffset = kBoxCodeOffset + 12;
    static constexpr int kDisplayLength = kBoxNameOffset + 40;

    TLeltarLista(QWidget* owner, TTopMan& man, stock::TLocation& location);

    // The stock-taking whose sheets the list admits.
    void SetStockTaking(int stockTaking) { stockTaking_ = stockTaking; }
    // Shows the list over a buffer of kDisplayLength bytes: a choice leaves
    // the count record at its start.
    void Execute(void* buffer);

private:
    bool Admit(TLstd* sender, uint8_t phase);

    TTopMan& man_;
    stock::TLocation& location_;
    int stockTaking_ = 0;
};

} // namespace stocktaking
