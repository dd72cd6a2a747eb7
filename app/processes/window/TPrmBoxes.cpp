/*
 * Adds, saves and moves box records, each operation in a transaction of its own that BeginBoxWrite
 * checks before anything is read or written. Records are found by box id through one key. AddBox
 * and SaveBox share WriteBox, while MoveBox changes the parent in the stored record directly.
 */
#include "app/processes/window/TPrmBoxes.h"

#include "app/processes/ProcessTree.h"
#include "app/vouchers/ProcessFiling.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TRst.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"

#include <algorithm>
#include <cstring>

namespace processes {
namespace {

constexpr uint8_t kBoxNumberKey = 1;
constexpr int kBoxNameLength = 80;

void BeginBoxWrite(const TRecordTransaction& transaction)
{
    if (!transaction.Started())
        throw ETranException(Tr(QStringLiteral("rsTranError=A tranzakció nem indítható")));
}

// Looks the id up first: a stored box is updated, an unknown one inserted. The look-up also
// positions the file on the record that the update then replaces, so nothing may come between the
// two. The caller must have started a transaction.
void WriteBox(TTopFile* profej, const schema::PROFEJ_Record& box)
{
    schema::PROFEJ_Record stored{};
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, &box.azon, sizeof box.azon);
    const bool found = QuietOp(*profej, engine::op::kGetEqual, &stored, sizeof stored, kBoxNumberKey, key);
    // The record operation takes a writable buffer, so it gets a copy and the caller's record
    // stays untouched.
    schema::PROFEJ_Record written = box;
    if (!QuietOp(*profej, found ? engine::op::kUpdate : engine::op::kInsert, &written, sizeof written,
                 kBoxNumberKey, key))
        throw ETranException(profej->StatusText());
}

} // namespace

QString MainProjectName() { return QStringLiteral("Új főproject"); }

schema::PROFEJ_Record AddBox(TTopFile* profej, uint8_t kind, const QString& name,
                             const schema::PROFEJ_Record* parent, bool registryBooks)
{
    TRecordTransaction transaction(true);
    BeginBoxWrite(transaction);
    schema::PROFEJ_Record box{};
    box.azon = vouchers::NewAzon(profej);
    box.allapot = kind == kMainProjectKind ? 0 : kind;
    // The limit is applied after the conversion and counts bytes. The first byte of nev holds the
    // length and the text follows without a terminator: "Iroda" is stored as 5 and five bytes.
    const QByteArray bytes = ToCp1250(name).left(kBoxNameLength);
    box.nev[0] = uint8_t(bytes.size());
    std::memcpy(box.nev + 1, bytes.constData(), size_t(bytes.size()));
    // A box the user makes files no voucher until its conditions are set.
    box.lezart = 1;
    // A main project is put at the top level even if a parent is passed in.
    if (kind == kMainProjectKind || !parent) {
        box.szulo = 0;
        if (registryBooks)
            for (int32_t& rights : box.jogok)
                rights |= 1 << kSeeRight;
    } else {
        box.szulo = parent->azon;
        // The rights are copied once; a later change to the parent does not reach the new box
        // through this.
        std::memcpy(box.jogok, parent->jogok, sizeof box.jogok);
    }
    WriteBox(profej, box);
    transaction.Commit();
    return box;
}

void SaveBox(TTopFile* profej, const schema::PROFEJ_Record& box)
{
    TRecordTransaction transaction(true);
    BeginBoxWrite(transaction);
    WriteBox(profej, box);
    transaction.Commit();
}

// Returns false when the box cannot be read, and throws when the update fails. Only the parent id
// changes; sub-boxes move along because they refer to this box by its id.
bool MoveBox(TTopFile* profej, int32_t box, int32_t newParent)
{
    TRecordTransaction transaction(true);
    BeginBoxWrite(transaction);
    schema::PROFEJ_Record record{};
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, &box, sizeof box);
    if (!QuietOp(*profej, engine::op::kGetEqual, &record, sizeof record, kBoxNumberKey, key))
        return false;
    record.szulo = newParent;
    if (!QuietOp(*profej, engine::op::kUpdate, &record, sizeof record, kBoxNumberKey, key))
        throw ETranException(profej->StatusText());
    return transaction.Commit();
}

} // namespace processes
