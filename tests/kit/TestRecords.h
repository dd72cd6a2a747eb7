// Record files of a test installation: the generated data dictionary in the
// program folder and empty record files made from the Null templates.
#pragma once

#include "base/records/TTopFile.h"
#include "engine/btrcall.h"

#include <QString>

#include <gtest/gtest.h>

#include <cstring>

class TTestInstallation;

// A field of a packed record by value: gtest's comparisons bind references,
// which a misaligned field cannot take.
template <typename T>
T Unpacked(T value)
{
    return value;
}

// Copies the generated dictionary into the installation's program folder and
// empties the process's dictionary cache, so the next open reads it.
void InstallDictionary(const TTestInstallation& installation);

// Makes an empty record file in folder from the template of its table
// (a per-year name such as "BIZFEJ07.BDT" uses the "BIZFEJ.BDT" template);
// fails the test when the engine refuses.
void CreateRecordFile(const QString& folder, const QString& fileName);

// The build's folder of empty record-file templates (what an installation's
// "Null" folder holds).
QString NullTemplateFolder();

// A record image of zero bytes.
template <typename Record>
Record Zero()
{
    Record record;
    std::memset(&record, 0, sizeof record);
    return record;
}

// Inserts the record into the file by its own size; fails the test when the
// engine refuses.
template <typename Record>
void InsertRecord(TTopFile* file, Record& record)
{
    uint8_t key[engine::kMaxKeyLength] = {};
    file->DataLen = sizeof record;
    ASSERT_TRUE(file->btrv(engine::op::kInsert, &record, 0, key)) << file->Status;
}
