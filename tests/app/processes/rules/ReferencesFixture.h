// Registry items with references between them and memos, over the boxes
// of the forwarding fixture.
#pragma once

#include "base/records/TTopFile.h"
#include "schema/records/PROHIV.h"
#include "tests/app/processes/rules/ForwardingFixture.h"

#include <memory>

namespace forwardtest {

// The mail book of the fixture.
constexpr int32_t kMailBook = 9;

// Builds a small graph of items whose edges are PROHIV records, one per Reference call, running
// from the item a reference was made on to the item it names. SetUp creates the table in the base
// fixture's installation, then sets up prohiv_, the boxes, the items and last the references, so
// tests start from a filled graph. Memo adds text to an item by inserting a separate record and
// storing its id in the item.
class ReferencesTest : public ForwardingTest {
protected:
    void SetUp() override
    {
        ForwardingTest::SetUp();
        CreateCompanyTables(installation_, QStringLiteral("07"), {QStringLiteral("PROHIV.BDT")});
        prohiv_ = std::make_unique<TTopFile>();
        prohiv_->Date = false;
        prohiv_->PrepareOpen(QStringLiteral("adat"), QStringLiteral("PROHIV.BDT"), 0, QStringLiteral("PROHIV.BDT"));
        Boxes({{.id = 1, .name = "Bejövő"}, {.id = 2, .name = "Titkárság", .parent = 1}, {.id = kMailBook, .name = "Posta"}});
        // 2 is a copy of 1; 4 lies in the mail book; 7 is a stock alert.
        Items({{.id = 1, .box = 1, .title = "Ajánlat"}, {.id = 2, .box = 2, .from = 1, .number = 4},
               {.id = 3, .box = 2, .kind = vouchers::kVoucherItem, .status = 2, .title = "Számla 7"},
               {.id = 4, .box = kMailBook, .title = "Postai levél"}, {.id = 5, .box = 1, .title = "Válasz"},
               {.id = 6, .box = 1, .title = "Távoli"}, {.id = 7, .box = 1, .kind = vouchers::kStockAlertItem}});
        // The pairs hold a cycle, 1 to 3 to 5 and back to 1, and a chain 1, 3, 4, 6 that passes
        // through the mail book. Item 5 also refers to 99, which is no item of the list above, and
        // to the stock alert 7.
        for (const auto& [made, referenced] : {std::pair{1, 3}, {5, 1}, {3, 4}, {4, 6}, {3, 5}, {5, 99}, {5, 7}})
            Reference(made, referenced);
    }

    void Reference(int32_t madeOn, int32_t referenced)
    {
        auto record = Zero<schema::PROHIV_Record>();
        record.egyik = madeOn;
        record.masik = referenced;
        InsertRecord(prohiv_.get(), record);
    }

    // Gives the item a memo record (id memoId) holding the text.
    void Memo(int32_t itemId, int32_t memoId, const QByteArray& text)
    {
        std::vector<uint8_t> bytes(vouchers::kFixedFilingLength + size_t(text.size()), 0);
        auto& head = *reinterpret_cast<schema::PROTET_Record*>(bytes.data());
        head.folyamat = 1;
        head.tipus = vouchers::kMemoItem;
        head.azon = memoId;
        std::memcpy(bytes.data() + vouchers::kFixedFilingLength, text.constData(), size_t(text.size()));
        uint8_t key[255] = {};
        // The length covers head and text together and is cut to 16 bits, so the text must leave
        // the sum below 65536.
        man_.Protet()->DataLen = uint16_t(bytes.size());
        ASSERT_TRUE(man_.Protet()->btrv(engine::op::kInsert, bytes.data(), 0, key)) << man_.Protet()->Status;
        // The item is read only after the insert, so the update that links the memo follows a read
        // of the item itself.
        processes::TItemImage item;
        ASSERT_TRUE(processes::ReadItem(man_.Protet(), itemId, item));
        item.Head().memo = memoId;
        processes::UpdateItem(man_.Protet(), item);
    }

    std::unique_ptr<TTopFile> prohiv_;
};

} // namespace forwardtest
