// Small helpers the ledger's master-data rules share: fixed text fields in
// the records' code page, the change stamp (user and date) and the record
// operations by key with the engine's status codes.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

class TTopFile;

namespace ledger {

// Status of a failed get: the key was not found.
constexpr int kKeyNotFound = 4;
constexpr int kEndOfFile = 9;
constexpr int kDuplicateKey = 5;

// The text in the records' code page, blank-padded (or cut) to length.
void PutText(char* field, int length, const QString& text);
// The field's text, trimmed, converted from the records' code page.
QString GetText(const char* field, int length);
// The bytes of a text in the records' code page, blank-padded to length.
QByteArray FieldBytes(const QString& text, int length);

// The logged-in user's number and today's three-byte date.
void StampChange(uint8_t& user, uint8_t (&date)[3]);
// A three-byte change date as windows show it ("2026.12.29").
QString ChangeDateText(const uint8_t (&date)[3]);

// The three texts of a master record's status bar.
QString ValidPanelText(int value);
QString ModifierPanelText(int user);
QString ModifiedPanelText(const uint8_t (&date)[3]);

} // namespace ledger

namespace ledger {
// Shows the record file's text for a failed step, unless the file has shown
// its own error box already.
void ReportFailure(TTopFile& file);
// Shows text (with detail) as an error box; false, for the caller to return.
bool Refuse(const QString& text, const QString& detail = QString());
// Reports the file's failed step (ReportFailure); false, for the caller to return.
bool Failed(TTopFile& file);
} // namespace ledger
