// Field definitions of user-defined fields written as short specifications,
// for the tests of the user fields and of the windows that show them.
#pragma once

#include "base/core/CodePage.h"
#include "base/records/TTopFile.h"
#include "base/userfields/FieldDefinitions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

struct TDefSpec {
    const char* Table = "CTORZS";
    int Index = 0;
    const char* Code = "AAA";
    char Type = 's';
    int Max = 10;
    const char* Sheet = "Adatok";
    const char* Caption = "Mező";
    int TabOrder = 0;
    int X = 0;
    int Y = 0;
    int Dec = 0;
    const char* Mask = "";
    const char* PostScript = "";
};

inline TFieldDef MakeFieldDef(const TDefSpec& spec)
{
    auto fixed = [](char* field, int width, const char* text) {
        const QByteArray bytes = ToCp1250(QString::fromUtf8(text));
        std::memset(field, ' ', static_cast<size_t>(width));
        std::memcpy(field, bytes.constData(), static_cast<size_t>(std::min<qsizetype>(width, bytes.size())));
    };
    TFieldDef def{};
    fixed(def.Filename, sizeof def.Filename, spec.Table);
    def.Index = static_cast<uint8_t>(spec.Index);
    SetShortBytes(def.Caption, sizeof def.Caption, ToCp1250(QString::fromUtf8(spec.Caption)));
    SetShortBytes(def.Ps, sizeof def.Ps, ToCp1250(QString::fromUtf8(spec.PostScript)));
    def.Cw = 80;
    def.Psw = 30;
    def.Ew = 100;
    def.X = static_cast<uint16_t>(spec.X);
    def.Y = static_cast<uint16_t>(spec.Y);
    def.Max = static_cast<uint16_t>(spec.Max);
    fixed(def.Azon, sizeof def.Azon, spec.Code);
    def.Tip = spec.Type;
    def.Dec = static_cast<uint8_t>(spec.Dec);
    def.TabOrder = static_cast<int16_t>(spec.TabOrder);
    fixed(def.Sheet, sizeof def.Sheet, spec.Sheet);
    fixed(def.Mask, sizeof def.Mask, spec.Mask);
    return def;
}

// Adds the definitions to FIELDEF.BDT of the data folder, each in place of
// a definition of the same table and number the company holds already (the
// demo's own article fields).
inline void InsertFieldDefs(const std::vector<TDefSpec>& specs)
{
    TTopFile file(QStringLiteral("adat"), QStringLiteral("FIELDEF.BDT"), 0, nullptr);
    uint8_t key[255] = {};
    for (const TDefSpec& spec : specs) {
        TFieldDef record = MakeFieldDef(spec);
        TFieldDef held{};
        std::memcpy(key, record.Filename, sizeof record.Filename);
        key[sizeof record.Filename] = record.Index;
        file.DataLen = sizeof held;
        file.ErrorMsg = false;
        if (file.btrv(5, &held, 0, key)) {
            ASSERT_TRUE(file.btrv(4, &held, 0, key)) << file.Status << " " << spec.Code;
        }
        file.ErrorMsg = true;
        std::memset(key, 0, sizeof key);
        file.DataLen = sizeof record;
        ASSERT_TRUE(file.btrv(2, &record, 0, key)) << file.Status << " " << spec.Code;
    }
}
