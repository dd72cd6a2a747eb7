// The own-company record: the company's name, addresses, bank, tax numbers
// and business-year bounds, kept in SYSCFG.BDT of the company folder. Every
// save adds a version; readers take the newest one or the version a voucher
// refers to. The process keeps one copy of the newest record, which start-up
// fills and everything else reads.
#pragma once

#include "schema/records/SYSCFG.h"

#include <QString>

using TOwnCompanyRecord = schema::SYSCFG_Record;

// The process-wide newest record.
TOwnCompanyRecord& OwnCompanyRecord();
// The own country code (2 characters) of the system parameters: the first
// two characters of the EU tax number, set whenever the record is read.
QString OwnCountryCode();

// Reads version `version` (-1 the newest) into rec. Does nothing without a
// data folder. A version that is not stored reads as the nearest older one;
// with none older EBorvikaException is raised. Only a file that holds no
// record at all (or does not exist yet) gets the default record, stored as
// version 0; a failed open or read raises and stores nothing.
void ReadOwnCompanyRecord(TOwnCompanyRecord& rec, int version);

// Stores rec as the newest version: its version number, user, time and (when
// it has none) company identifier are set in rec.
void InsertOwnCompanyRecord(TOwnCompanyRecord& rec);
