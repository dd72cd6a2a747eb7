// The word index of the articles (CINDEX). An article is found by the words
// of its code, name, user-defined fields, technical text and the names its
// supplier and customer lines give it; a void article is never a result.
#pragma once

#include "app/search/TCustomIndex.h"
#include "schema/records/CTORZS.h"

// The result row of an article, as the article list's search page shows it.
#pragma pack(push, 1)
struct TCikkIndexRow {
    char Code[8];
    char ForeignCode[15];   // ikod
    char Description[50];   // the technical text of CTKIEG; zeros without one
    char SupplierCode[15];  // szkod of the main supplier line; blanks without one
    char SupplierName[50];  // sznev of the main supplier line
};
#pragma pack(pop)
static_assert(sizeof(TCikkIndexRow) == 138);

class TCikkIndex : public TCustomIndex {
public:
    explicit TCikkIndex(QObject* owner);

    TTopFile* BCTorzs() const { return MasterFile(); }
    void SetBCTorzs(TTopFile* file);
    TTopFile* BSzalit = nullptr;  // supplier lines
    TTopFile* BVevokx = nullptr;  // customer lines

    // A missing article raises "Nem található cikk (%s)".
    bool GetListRow(const QString& code, QByteArray& row, QString& caption) override;
    // BKieg, BSzalit and BVevokx must be set.
    void IndexCurrent() override;

    static const TCikkIndexRow& Row(const TIndexResult& result);

private:
    // The 50-character text of the article's CTKIEG record; false without one.
    bool ReadDescription(const char* code, char* text);
    // The side-line names (sznev) of the article's lines in file.
    void AddLineNames(TTopFile* file, const QString& code, const char* articleCode);

    schema::CTORZS_Record article_{};
};
