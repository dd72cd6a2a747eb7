// Finding a record of a record file by typing the values of one of its keys
// (captions from "mezo.fil"), with an optional way to the filter dialog
// "Szűrők megadása", whose text becomes the file's Where and is remembered
// in the user's registry store.
#pragma once

#include <QObject>

#include <cstdint>

class TSzuroForm;
class TTopFile;
class QWidget;

class TTopFileSearch : public QObject {
    Q_OBJECT
public:
    static constexpr uint8_t OfferFilter = 1;

    // owner: the window that holds the search (it names the remembered filter).
    explicit TTopFileSearch(QWidget* owner);

    TTopFile* File = nullptr;
    uint8_t Options = 0;
    uint8_t KeyNum = 0;

    // OK positions the file on the first record at or after the typed key
    // (through its filter) and gives its position; true also when nothing
    // was found, so the caller tests the record. The filter button and
    // cancel give false.
    bool Search(void* record, int32_t& position);
    // The filter dialog; OK sets the file's Where and remembers it.
    void Execute();
    QString FilterValueName() const;
    TSzuroForm* FilterForm() const { return form_; }

private:
    QWidget* owner_;
    TSzuroForm* form_ = nullptr;
};
