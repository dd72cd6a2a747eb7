// The paged list over one record file, in the order of one of its keys: the
// scroll bar by the engine's percentage positions, the order chosen from
// "index.fil", the search by the current key's segments ("mezo.fil") and the
// filter dialog, whose text becomes the file's Where and is remembered in
// the user's registry store for the next open.
#pragma once

#include "base/lists/TLstd.h"
#include "base/records/TTopFile.h"

#include <array>
#include <memory>

class QComboBox;
class TSzuroForm;

class TBlstd : public TLstd {
    Q_OBJECT
public:
    explicit TBlstd(QWidget* parent = nullptr);
    ~TBlstd() override;

    QString FileName;  // as the forms give it, for index.fil and mezo.fil
    QString BflName;
    uint8_t KeyNumber = 0;
    QPointer<QComboBox> BoxSorrend;
    std::function<void(TBlstd* sender)> OnNotIdenticalFound;

    TTopFile* RecordFile() const { return file_.data(); }
    std::array<uint8_t, 257> KeyBuffer{};

    // Binds the record file (not owned); an empty Where takes the remembered filter.
    void AssignTopFile(TTopFile* file);
    void Loaded() override;
    void Execute(void* buffer) override;

    int GetMaxRecords() override;
    uint8_t GetRecDat(int mode, int32_t pos) override;
    int32_t GetPos() override;
    bool GetDirect(int32_t& pos) override;
    int GetScrollPos(int row) override;
    int32_t SetByPercent(int value) override;
    void Rendben(QObject* sender) override;
    void Keres(QWidget* form, QChar ch) override;
    void Sorrend(QObject* sender) override;
    void Szuro(QObject* sender) override;
    int RecordLength() const override;

    // Walks for other windows: the first record at or after the key (filtered),
    // the last at or before it (unfiltered), and the next or previous after
    // CurrentPos through the file's filter and the given callback.
    bool b_First(void* buffer, void* keyBuffer);
    bool b_Last(void* buffer, void* keyBuffer);
    bool b_next(void* buffer, const TFilterEvent& filter);
    bool b_prev(void* buffer, const TFilterEvent& filter);
    // Where a list opens at a typed key: the first record of file (bound or
    // not) at or after the key in the order of keyNumber, unfiltered, read
    // quietly into record. Found, the list starts on it; else the start stays
    // and the answer is false.
    bool PositionAt(TTopFile& file, uint8_t keyNumber, const uint8_t* key, int keyLength, void* record,
                    uint16_t recordLength);

    void sorrendfill(QComboBox* box);
    void BSorrendChange(int index);
    // Where the remembered filter is kept in the user's registry store.
    QString FilterValueName() const;
    // The filter dialog, made on first use.
    TSzuroForm* FilterForm();

protected:
    uint8_t PlacementByte() const override { return KeyNumber; }
    void SetPlacementByte(uint8_t value) override { KeyNumber = value; }

private:
    bool Step(uint16_t op, void* buffer, const TFilterEvent& filter);
    void SelectFiltered();

    QPointer<TTopFile> file_;  // a file closed before the list is let go
    TSzuroForm* filterForm_ = nullptr;
    bool boxSynchronised_ = false;
};
