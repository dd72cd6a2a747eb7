// The owner name of the record files as the 8 bytes the record engine's open
// takes: the installation's setting (RecordOwnerName), in Windows-1250, cut
// to 8 bytes and filled with zero bytes. Every program that shares the data
// gets the same value from the same setting.
#pragma once

constexpr int OwnerNameLength = 8;

void GetRecordFileOwnerName(char (&buffer)[OwnerNameLength]);
