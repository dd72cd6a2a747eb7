// "MList": the quality-assurance records in article order, each shown with
// its article's name, "igen" or "nem " for the reservation and the name of
// its process node (the list's columns: "Metodfej lista").
#pragma once

#include "app/picklists/common/TRecordPickForm.h"

#include <array>
#include <functional>

class TTopFile;

class TMList : public TRecordPickForm {
    Q_OBJECT
public:
    static constexpr int RecordSize = 133;
    static constexpr int NameOffset = 133;   // 40 characters
    static constexpr int ReservationOffset = 173;  // 4 characters
    static constexpr int NodeOffset = 177;   // 80 characters
    static constexpr int DisplaySize = 257;

    TMList(QWidget* parent, TTopFile* metodfej, TTopFile* profej, TTopFile* ctorzs);

    // Shows the list from the record; a choice calls OnChosen with it.
    void Execute(const void* start);
    std::function<void(const void* record)> OnChosen;

    // The display fields of the record standing in the buffer.
    void FillDisplay(char* buffer) const;

private:
    TTopFile* profej_;
    TTopFile* ctorzs_;
    std::array<char, DisplaySize> work_{};
};
