// The fixture table of the engine tests: a composite unique key, a float
// key with duplicates, a descending text key and a signed-integer key.
#pragma once

#include "EngineTestKit.h"

namespace enginetest {

#pragma pack(push, 1)
struct Rec {
    char code[4];
    int32_t num;
    double amount;
    char name[8];
    uint16_t flags;
    char pad[6];
};
#pragma pack(pop)
static_assert(sizeof(Rec) == 32);

enum FixtureKey : int8_t { kCodeNum = 0, kAmount = 1, kNameDesc = 2, kNum = 3 };

inline engine::FileSpec FixtureSpec() {
    engine::FileSpec spec;
    spec.recordLength = sizeof(Rec);
    spec.keys.push_back(Key(engine::kKeyModifiable, {Seg(1, 4, 'c'), Seg(5, 4, 'l')}));
    spec.keys.push_back(Key(engine::kKeyModifiable | engine::kKeyDuplicates, {Seg(9, 8, 'd')}));
    spec.keys.push_back(Key(engine::kKeyModifiable | engine::kKeyDuplicates, {Seg(17, 8, 'c', true)}));
    spec.keys.push_back(Key(engine::kKeyModifiable | engine::kKeyDuplicates, {Seg(5, 4, 'l')}));
    return spec;
}

inline Rec MakeRec(const char* code, int32_t num, double amount, const char* name) {
    Rec r{};
    std::memset(&r, ' ', sizeof r);
    std::memcpy(r.code, code, std::min<size_t>(4, std::strlen(code)));
    r.num = num;
    r.amount = amount;
    std::memcpy(r.name, name, std::min<size_t>(8, std::strlen(name)));
    r.flags = 0;
    return r;
}

// A record file in a fresh folder, created and opened: on the server made
// by the owner role and opened as a workstation's.
struct FixtureFile : ::testing::Test {
    TempFolder folder{TempFolder::Workstation};
    std::string path = folder.path + "/FIX.BDT";
    File file;
    void SetUp() override {
        ASSERT_EQ(Create(path, FixtureSpec()), 0);
        ASSERT_EQ(file.Open(path), 0);
    }
};

} // namespace enginetest
