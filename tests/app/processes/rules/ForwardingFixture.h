// A company with process boxes, registry items and users, and the boxes of
// the user's process tree as the process manager loads it.
#pragma once

#include "app/processes/ProcessTree.h"
#include "app/processes/rules/ItemRecords.h"
#include "app/records/users/TUsersNames.h"
#include "app/vouchers/ProcessFiling.h"
#include "base/core/CodePage.h"
#include "base/core/TPrgIni.h"
#include "base/tables/TTopMan.h"
#include "schema/records/PROFEJ.h"
#include "schema/records/PROTET.h"
#include "schema/records/USERSNAM.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <vector>

namespace forwardtest {

// Rights are stored per user at index user - 1 for users 1 to 127, so this number has to stay in
// that range. SetUp makes it the program's current user.
constexpr int kUser = 5;
// See, forward and change statuses.
constexpr int32_t kAllRights = (1 << 3) | (1 << 5) | (1 << 6);

// SetUp creates these and adds USERSNAM.DAT itself, so a comparison of copies taken with this list
// covers the process files alone.
inline const QStringList kProcessTables{QStringLiteral("PROFEJ.BDT"), QStringLiteral("PROTET.BDT"),
                                        QStringLiteral("PROLOG.BDT")};

// Writes a length byte and then the text in code page 1250, with the rest of the field zeroed. The
// length is taken after the conversion: "Számla" is 7 bytes in UTF-8 but 6 here, so field[0] is 6.
// The converted text may take at most N - 1 bytes.
template <size_t N>
void SetShortString(uint8_t (&field)[N], const char* text)
{
    const QByteArray bytes = ToCp1250(QString::fromUtf8(text));
    std::memset(field, 0, N);
    field[0] = uint8_t(bytes.size());
    std::memcpy(field + 1, bytes.constData(), size_t(bytes.size()));
}

// Left at its defaults, a box is at the top level, has kind 1, gives all three rights, forwards
// nowhere and neither numbers nor notifies. Designated initializers have to follow the declaration
// order, so a field moved here breaks the tests that name it.
struct TBoxSpec {
    int32_t id = 0;
    const char* name = "";
    std::vector<int32_t> forwardsTo;
    bool numbers = false;
    int32_t parent = 0;
    int32_t rights = kAllRights;
    uint8_t kind = 1;
    int32_t notifies = 0;
};

inline void AddBox(TTopFile* profej, const TBoxSpec& spec)
{
    auto box = Zero<schema::PROFEJ_Record>();
    box.szulo = spec.parent;
    box.azon = spec.id;
    box.allapot = spec.kind;
    SetShortString(box.nev, spec.name);
    box.autoszam = spec.numbers ? 1 : 0;
    // Every user number gets the same rights, so a box cannot be hidden from one user and shown to
    // another through its spec.
    for (int user = 1; user <= 127; ++user)
        box.jogok[user - 1] = spec.rights;
    for (size_t i = 0; i < spec.forwardsTo.size(); ++i)
        box.postazo[i] = spec.forwardsTo[i];
    // The flag and the user to notify are set together; with 0 both stay zero.
    if (spec.notifies != 0) {
        box.mail = 1;
        box.ertesit = spec.notifies;
    }
    InsertRecord(profej, box);
}

// A from other than 0 makes the item a copy of the item with that id; it is stored in tovabb,
// which the tests read to tell copies from originals.
struct TItemSpec {
    int32_t id = 0;
    int32_t box = 0;
    uint16_t kind = vouchers::kDocumentItem;
    uint8_t status = 0;
    int32_t from = 0;
    int32_t number = 0;
    const char* title = "Számla";
    uint8_t userStatus = 0;
};

inline void AddItem(TTopFile* protet, const TItemSpec& spec)
{
    // One zeroed buffer of a document item's size serves every kind; the kind then decides how
    // much of it is stored.
    std::vector<uint8_t> bytes(sizeof(vouchers::TDocumentItem), 0);
    auto& head = *reinterpret_cast<schema::PROTET_Record*>(bytes.data());
    head.folyamat = spec.box;
    head.tipus = spec.kind;
    head.azon = spec.id;
    head.jelzo = spec.status;
    head.datum[0] = 7;
    head.datum[1] = 3;
    head.datum[2] = 15;
    head.tovabb = spec.from;
    head.iktszam = spec.number;
    head.fhstat = spec.userStatus;
    uint16_t length = 0;
    if (spec.kind == vouchers::kVoucherItem) {
        auto& voucher = *reinterpret_cast<vouchers::TVoucherItem*>(bytes.data());
        SetShortString(voucher.bszam, spec.title);
        SetShortString(voucher.filename, "szamla.pdf");
        length = sizeof voucher;
    } else if (spec.kind == vouchers::kDocumentItem) {
        auto& document = *reinterpret_cast<vouchers::TDocumentItem*>(bytes.data());
        SetShortString(document.tema, spec.title);
        SetShortString(document.filenev, "level.txt");
        length = sizeof document;
    } else {
        length = vouchers::kFilingEntryLength;
    }
    uint8_t key[255] = {};
    // The insert call takes no length argument, so the record's length has to be set on the file
    // object beforehand.
    protet->DataLen = length;
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(protet->btrv(engine::op::kInsert, bytes.data(), 0, key)) << protet->Status;
}

inline void AddUser(TTopMan& man, int32_t id, const char* name, const char* email)
{
    auto user = Zero<schema::USERSNAM_Record>();
    user.id = id;
    // Text fields of this record are padded with blanks and have no length byte. An empty email
    // therefore leaves the field all blank, which is how a test makes a user without an address.
    std::memset(user.nev, ' ', sizeof user.nev);
    std::memset(user.hosszunev, ' ', sizeof user.hosszunev);
    const QByteArray longName = ToCp1250(QString::fromUtf8(name));
    std::memcpy(user.hosszunev, longName.constData(), size_t(longName.size()));
    std::memset(user.email, ' ', sizeof user.email);
    std::memcpy(user.email, email, std::strlen(email));
    InsertRecord(man.Usersnam(), user);
    FreeUsersNames();
}

// Deletes every record of the file.
inline void EmptyFile(TTopFile* file)
{
    std::vector<uint8_t> record(307 + 16384);
    uint8_t key[255] = {};
    // Each delete makes the next record the first one, so asking for the first again walks the
    // whole file until none is found.
    while (QuietOp(*file, engine::op::kGetFirst, record.data(), uint16_t(record.size()), 0, key))
        ASSERT_TRUE(QuietOp(*file, engine::op::kDelete, record.data(), uint16_t(record.size()), 0, key));
}

// The boxes of the user's tree, loaded as the process manager loads it.
inline processes::TTreeBoxes LoadedTree(TTopFile* profej, int userNumber)
{
    // Qt widgets need an application object before the first of them is made.
    TestApplication();
    QTreeWidget tree;
    processes::LoadProcessTree(tree, profej, 0, false, userNumber, 0);
    return processes::TreeBoxes(tree);
}

// Every item as stored, by id.
inline std::vector<processes::TItemImage> StoredItems(TTopFile* protet)
{
    std::vector<processes::TItemImage> items;
    // Ids are probed one by one and gaps skipped, so the result is in ascending order and an item
    // with an id above 2000 is left out.
    for (int32_t id = 1; id <= 2000; ++id) {
        processes::TItemImage item;
        if (processes::ReadItem(protet, id, item))
            items.push_back(item);
    }
    return items;
}

class ForwardingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        InstallDictionary(installation_);
        CreateCompanyTables(installation_, QStringLiteral("07"), kProcessTables + QStringList{QStringLiteral("USERSNAM.DAT")});
        FreeUsersNames();
        PrgIni().UserNumber = kUser;
    }
    void TearDown() override
    {
        PrgIni().UserNumber = 0;
        FreeUsersNames();
    }
    void Boxes(std::initializer_list<TBoxSpec> boxes)
    {
        for (const TBoxSpec& box : boxes)
            AddBox(man_.Profej(), box);
    }
    void Items(std::initializer_list<TItemSpec> items)
    {
        for (const TItemSpec& item : items)
            AddItem(man_.Protet(), item);
    }
    // Loads the tree anew at each call, so it has to be called after Boxes; a tree a test keeps
    // does not show boxes added later.
    processes::TTreeBoxes Tree() { return LoadedTree(man_.Profej(), kUser); }

    // Members are destroyed in reverse order, so man_ goes before the installation whose tables it
    // uses.
    TTestInstallation installation_;
    TTopMan man_;
};

} // namespace forwardtest
