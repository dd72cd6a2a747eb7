// The word search indexes of articles, partners and vouchers. Each is a
// per-year record file with one record per pair of code and word (the word
// in lower case, blank-padded to 50 characters; key 0 the word, key 1 code
// and word). The cards re-index a record after they save it (ReindexCode),
// the day closing rebuilds a fresh file with IndexAll, and the pick lists
// search through FindText, FindAllTerms or SearchToListView.
//
// The owner creates a kind, sets its master and side files (which stay the
// owner's), and searches or takes records in again; the index keeps its own
// table manager with its index file.
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

class TCtkiegx;
class TMemTable;
class TTopFile;
class TTopMan;
class TXListView;
struct TXListDataItem;

// A found record: the caption shown for it and the kind's row bytes.
struct TIndexResult {
    QString Caption;
    QByteArray Row;
};

class TCustomIndex : public QObject {
public:
    static constexpr int WordLength = 50;

    ~TCustomIndex() override;

    TTopFile* IndexFile() const { return index_; }
    TTopMan& TableManager() const { return *topMan_; }
    TTopFile* MasterFile() const { return master_; }
    const QList<TIndexResult>& Results() const { return results_; }

    // The extension file of the master records; the field reader is made
    // anew over it.
    TTopFile* BKieg() const { return bKieg_; }
    void SetBKieg(TTopFile* file);

    // The code's and the text's words, then the user-defined field values of
    // the code's extension record (a date field stays one word).
    virtual void IndexKiegFields(const QString& code, const QString& text);
    // The result row of a code; false leaves the record out of the results.
    virtual bool GetListRow(const QString& code, QByteArray& row, QString& caption) = 0;
    // Splits the text into words at blanks, ",", ";", "." and "-" (the
    // point kept when keepDots) and stores each for the code.
    virtual void AddWords(const QString& code, const QString& text, bool keepDots);
    // Takes in the words of the record standing in the master buffer.
    virtual void IndexCurrent() = 0;
    // The code text of the index record read last.
    virtual QString GetCurrentCode() const;
    // Deletes every index record of the code.
    virtual void DeleteCode(const QString& code);
    virtual const uint8_t* MapValue(const uint8_t* record) const;
    // Takes one master record in again after a change; a code whose master
    // record is gone keeps its index records.
    virtual void ReindexCode(const QString& code);
    // Takes in every master record, without emptying the index first.
    void IndexAll();

    // The records of one word ("*" at its end: every word beginning so)
    // into target, each code once, as GetListRow accepts it.
    void SearchWord(QList<TIndexResult>& target, const QString& word);
    void FindText(const QString& text);
    // The results of the first term that every further term finds too.
    void FindAllTerms(const QStringList& terms);
    // Each blank of the text starts a term; the view (virtual) shows the
    // results, also after a search that raised.
    void SearchToListView(TXListView* view, const QString& text);
    // The first result from start on, wrapping to the top, whose caption
    // begins with text (case-insensitive); -1 when none.
    int FindResult(const QString& text, int start) const;

protected:
    TCustomIndex(QObject* owner, TTopFile* (TTopMan::*indexTable)(), int codeWidth);

    // The master file and the buffer its records are read into.
    void SetMaster(TTopFile* file, void* buffer, int bufferSize);
    void* MasterBuffer() const { return masterBuffer_; }
    TCtkiegx* Kiegx() const { return kiegx_.get(); }
    int CodeWidth() const { return codeWidth_; }
    // A code text as the key bytes of the code's width.
    virtual QByteArray CodeBytes(const QString& code) const;
    virtual QString CodeText(const uint8_t* code) const;
    // Each field of the extension record of the key, in definition order.
    void AddExtensionFields(const QString& code, const QByteArray& extensionKey);

private:
    void Insert(const QByteArray& code, const QByteArray& word);
    std::vector<uint8_t> indexRecord_;
    std::unique_ptr<TTopMan> topMan_;
    TTopFile* index_ = nullptr;
    TTopFile* master_ = nullptr;
    void* masterBuffer_ = nullptr;
    int masterBufferSize_ = 0;
    TTopFile* bKieg_ = nullptr;
    std::unique_ptr<TCtkiegx> kiegx_;
    std::unique_ptr<TMemTable> taken_;
    QList<TIndexResult> results_;
    int codeWidth_;
};
