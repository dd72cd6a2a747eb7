// The process-wide other-language names file (ALTNEVyy): the business
// controls open it when the system parameters name a second language. Its
// key 0 is kind (1 byte), code (30 bytes, zero after the code's own bytes)
// and language code (3 characters); the name follows at offset 34. Worker
// threads read through it too, so every lookup runs under one lock.
#pragma once

#include <QByteArray>

#include <cstdint>
#include <memory>

class TTopFile;

// Opens ALTNEV of the business year from the data folder, read-only, as the
// names file when the system parameters name a first other language
// (altlan1); with a blank one nothing is opened. A failed open raises as the
// record file does.
void OpenAltNevFile();

// Takes the names file over; nullptr closes it.
void SetAltNamesFile(std::unique_ptr<TTopFile> file);
bool AltNamesFileOpen();

// Closes the names file while it lives and opens the same file again after
// it, when it was open: a restore replaces the company's files under it.
class TAltNamesClosed {
public:
    TAltNamesClosed();
    ~TAltNamesClosed();
    TAltNamesClosed(const TAltNamesClosed&) = delete;
    TAltNamesClosed& operator=(const TAltNamesClosed&) = delete;

private:
    std::unique_ptr<TTopFile> file_;
};

// The 40-byte name of the code in the language, or an empty array when the
// file is closed or holds no such name.
QByteArray LookupAltName(uint8_t kind, const uint8_t* code, int codeLength, const QByteArray& language3);
